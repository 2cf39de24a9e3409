// AArchiveFile: an XML archive document stored in a file.
//
//     AArchiveXMLWriter writer;  ...  AArchiveFile().Write(writer, path);
//     AArchiveFile file;
//     AArchiveXMLReader reader;
//     if (file.Read(reader, path)) { reader.Begin("Plugins"); ... }
// The object keeps the bytes of the last document read or written. A reader filled by Read
// points into those bytes: the file object must outlive every use of that reader, and must not
// read or write another document meanwhile.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <vector>

namespace Zorvane
{

class AArchiveXMLReader;
class AArchiveXMLWriter;
class APath;

class ZORVANEBASE_EXPORT AArchiveFile
{
public:
    AArchiveFile();
    AArchiveFile(const AArchiveFile& other);
    AArchiveFile& operator=(const AArchiveFile& other);
    ~AArchiveFile();

    // The file's bytes parsed by reader: false when the file cannot be read or parsed.
    bool Read(AArchiveXMLReader& reader, const APath& path);
    // The writer's document stored in the file: false when it cannot be written, and then an
    // earlier file is left as it was (see AArchive::WriteBufferToFile).
    bool Write(AArchiveXMLWriter& writer, const APath& path);

private:
    std::vector<char> m_Buffer;
};

}  // namespace Zorvane
