// The tour's zip step: a document and a byte block stored as two entries of one zip file, then
// read back from it by name.
#include "TourStep.h"

#include <iostream>
#include <string>
#include <vector>

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

using namespace Zorvane;

static void zip()
{
    const APath path(tour::OutputDir() + "/scene.zip");

    // Writing: the zip is complete once the writer is destroyed.
    {
        AArchiveXMLWriter document;
        document.Begin("Scene");
        std::string title = "tour scene";
        int width = 640;
        document.Serialize("m_Title", title);
        document.Serialize("m_Width", width);
        std::vector<char> block = {'\x89', 'Z', 'R', 'V', '\0', '\x01', '\x02', '\x03'};

        AArchiveZipWriter zip;
        std::cout << "created: " << zip.Create(path) << "\n";
        std::cout << "document stored: " << zip.Write(document, "scene.xml") << "\n";
        std::cout << "block stored: " << zip.Write(block, "data/block.bin") << "\n";
        std::cout << "same name again: " << zip.Write(block, "data/block.bin") << "\n";
    }

    // Reading: the document lives in the zip reader's buffer while it is read.
    AArchiveZipReader zip;
    if (!zip.Create(path) || !zip.IsValid())
        return;
    AArchiveXMLReader reader;
    if (zip.Read(reader, "scene.xml") && reader.Begin("Scene"))
    {
        std::string title;
        int width = 0;
        reader.Serialize("m_Title", title);
        reader.Serialize("m_Width", width);
        std::cout << "read scene.xml: m_Title = " << title << ", m_Width = " << width << "\n";
    }
    std::vector<char> block;
    if (zip.Read(block, "data/block.bin"))
        std::cout << "read data/block.bin: " << block.size() << " bytes\n";
    std::cout << "read missing.bin: " << zip.Read(block, "missing.bin") << "\n";
}

ZORVANE_TOUR_STEP(800, "a document and a byte block as entries of a zip file", zip);
