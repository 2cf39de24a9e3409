// The tour's paths and encodings: Windows-style paths taken apart and rebuilt, a directory made
// and emptied in the tour's output folder, text between UTF-8 and wide, Base64 and a UUID.
#include "TourStep.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "ZorvaneBase/Framework/File/AFileUtil.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Text/AParameterParser.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

using Zorvane::AFileUtil;
using Zorvane::APath;
using Zorvane::AStringUtil;

static void paths()
{
    // The three inputs cover a drive path with two dots in the file name, a network share, and
    // forward slashes with a trailing separator, which leaves no file name.
    for (const char* text :
         {"C:\\models\\car.tar.gz", "\\\\server\\share\\scene.xml", "C:/data/sub/"})
    {
        const APath path(text);
        std::cout << text << ": directory \"" << path.GetDirectory() << "\", file \""
                  << path.GetFileName() << "\", extension \"" << path.GetExtension() << "\"\n";
    }
    const APath scene("C:\\models\\scene.xml");
    // ReplaceExtenstion leaves the const scene as it was, so the comparison at the end still sees
    // scene.xml.
    std::cout << "as PNG: " << scene.ReplaceExtenstion("png").GetString()
              << "; textures inside: " << (APath("C:\\models") + "textures\\wood.png").GetString()
              << "; same path in other case: " << (scene == APath("c:\\MODELS\\Scene.XML")) << "\n";

    // The file system sees "/" wherever the text says "\".
    const APath dir(tour::OutputDir() + "\\paths\\cache");
    // Must precede the write below: std::ofstream creates a missing file but never a missing
    // directory.
    APath::EnsurePath(dir);
    const std::string file = AFileUtil::GetUniqeFileName(dir.GetString() + "\\", "model_", "xml");
    // The name still has backslashes, which a POSIX system takes as ordinary characters, hence
    // ToNativePath. The temporary stream closes at the end of this statement, so the file is
    // written out before RemovePath runs.
    std::ofstream(Zorvane::ToNativePath(file)) << "<model/>\n";
    std::cout << "wrote " << APath(file).GetFileName() << "\n";
    APath::RemovePath(dir);
    std::cout << "after RemovePath the directory exists: " << dir.IsExist() << "\n";
}

static void encodings()
{
    // Written as escapes so that the bytes don't depend on the source file's encoding. The count
    // is 3 + 2 + 1 + 3 = 9 bytes for six characters, and each of these fits one UTF-16 unit, so
    // wide has 6.
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC";
    const std::wstring wide = AStringUtil::Utf82W(utf8);
    std::cout << "\"" << utf8 << "\": " << utf8.size() << " UTF-8 bytes, " << wide.size()
              << " UTF-16 units, back to UTF-8 equal: " << (AStringUtil::W2Utf8(wide) == utf8)
              << ", looks like UTF-8: " << AStringUtil::IsTextUTF8(utf8) << "\n";
    std::ostringstream base64;
    // Four bytes show the padding: the first three give "Wm9y", the lone 0xFF gives "/w==". The
    // last byte is negative where char is signed, so an encoder has to treat it as unsigned.
    AStringUtil::EncodeBase64(std::vector<char>{'Z', 'o', 'r', '\xFF'}, base64);
    std::cout << "Base64 of \"Zor\\xFF\": " << base64.str()
              << "; a UUID: " << AStringUtil::NewUUID() << "\n";

    Zorvane::AParameterParser options;
    // Mixes both separators on purpose, a semicolon and a space, within one string.
    options.Parse("quality=high;threads=4 debug=1");
    // GetBool delivers its result through the second argument; the initial false keeps the printed
    // value defined if the text can't be converted.
    bool debug = false;
    options.GetBool(options.GetValue("debug"), debug);
    std::cout << "options: quality " << options.GetValue("quality") << ", threads "
              << options.GetValue("threads") << ", debug " << debug << "\n";
}

ZORVANE_TOUR_STEP(600, "paths in the Windows grammar", paths);
ZORVANE_TOUR_STEP(610, "string encodings and parameters", encodings);
