// A path holding a zero byte names no file: the system would read only the text before it
// («plug.so» for «plug.so\0.dll», whose extension reads "dll"). Every operation that hands a
// path to the system fails as it documents, and neither the file the text before the zero names
// nor anything else in its folder is opened, made, changed or removed.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Image/AImage.h"
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"
#include "ZorvaneBase/Framework/Plugin/ADLLObject.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"
#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvaneBase/Util/QorException.h"
#include "ZorvanePoco/ADLLObjectImpl.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

using namespace Zorvane;
using zorvane_test::ScratchDir;

namespace
{

// Every entry below the folder with its content ("<folder>" for a folder).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries[entry.path().string()] =
            entry.is_directory() ? "<folder>" : zorvane_test::ReadFileText(entry.path().string());
    return entries;
}

// True when call throws an exception of type E.
template <class E>
bool Throws(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const E&)
    {
        return true;
    }
    return false;
}

TEST(ZeroBytePaths, NoOperationReachesTheFileBeforeTheZero)
{
    ScratchDir dir;
    zorvane_test::RecordEvents events;
    ASSERT_TRUE(AImageInitializer::Initialize());
    // A loadable plug-in and a picture the text before the zero could name, and a name that is
    // free.
    const std::string plugin = zorvane_test::CopyRecordingPlugin(dir, "plug.so");
    AImage picture;
    unsigned char pixels[3 * 4] = {};
    ASSERT_TRUE(picture.LoadFromRawBits(pixels, 2, 2, 24));
    ASSERT_TRUE(picture.SaveImage(dir / "picture.png"));
    const std::string prefixes[] = {plugin, dir / "picture.png", dir / "free", dir.Path().string()};
    const std::string zero(1, '\0');
    const std::string suffixes[] = {zero + ".dll", zero, zero + "/x", zero + zero};

    const struct
    {
        const char* what;
        std::function<bool(const std::string&)> fails;  // true when the operation reports failure
    } operations[] = {
        {"ADLLObject::Load",
         [](const std::string& p) { return !ADLLObject(APluginItem("p", p, "")).Load(); }},
        {"ADLLObject mapping constructor",
         [](const std::string& p) { return !ADLLObject("p", APath(p), "").Load(); }},
        {"ADLLObjectImpl::Load",
         [](const std::string& p) {
             return Throws<std::runtime_error>([&] { ADLLObjectImpl().Load(p); });
         }},
        {"DynLib::load",
         [](const std::string& p) {
             return Throws<qor::InternalErrorException>([&] { qor::DynLib(p).load(); });
         }},
        {"APath::IsExist",
         [](const std::string& p) {
             return Throws<std::system_error>([&] { (void)APath(p).IsExist(); });
         }},
        {"APath::CreatePath",
         [](const std::string& p) {
             return Throws<std::system_error>([&] { APath(p).CreatePath(); });
         }},
        {"APath::EnsurePath",
         [](const std::string& p) {
             return Throws<std::system_error>([&] { APath::EnsurePath(APath(p)); });
         }},
        {"APath::RemovePath",
         [](const std::string& p) {
             APath::RemovePath(APath(p));
             return true;
         }},
        {"APath::copyFile from",
         [&](const std::string& p) { return !APath::copyFile(APath(p), APath(dir / "copy")); }},
        {"APath::copyFile to",
         [&](const std::string& p) { return !APath::copyFile(APath(plugin), APath(p)); }},
        {"AArchive::ReadBufferFromFile",
         [](const std::string& p) {
             std::vector<char> b;
             return !AArchive::ReadBufferFromFile(APath(p), b);
         }},
        {"AArchive::WriteBufferToFile",
         [](const std::string& p) { return !AArchive::WriteBufferToFile(APath(p), {'x'}); }},
        {"AArchiveZipReader::Create",
         [](const std::string& p) { return !AArchiveZipReader().Create(APath(p)); }},
        {"AArchiveZipWriter::Create",
         [](const std::string& p) { return !AArchiveZipWriter().Create(APath(p)); }},
        {"AImage::LoadImageA", [](const std::string& p) { return !AImage().LoadImageA(p); }},
        {"AImage::SaveImage", [&](const std::string& p) { return !picture.SaveImage(p); }},
    };

    const auto before = Snapshot(dir.Path());
    zorvane_test::TakeRecord();
    for (const auto& operation : operations)
        for (const std::string& prefix : prefixes)
            for (const std::string& suffix : suffixes)
            {
                const std::string path = prefix + suffix;
                EXPECT_TRUE(operation.fails(path))
                    << operation.what << " of «" << prefix << "» and a zero";
                EXPECT_EQ(Snapshot(dir.Path()), before)
                    << operation.what << " of «" << prefix << "» and a zero";
                for (const std::string& line : zorvane_test::TakeRecord())
                    EXPECT_EQ(line.compare(0, 4, "log "), 0) << operation.what << ": " << line;
            }
    AImageInitializer::Destroy();
}

}  // namespace
