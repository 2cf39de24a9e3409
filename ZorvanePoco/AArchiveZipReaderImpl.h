// AArchiveZipReaderImpl: the named entries of a zip file, read from an open stream.
//
//     std::ifstream file(path, std::ios::binary);
//     AArchiveZipReaderImpl zip(file);          // the stream must outlive the object
//     std::vector<char> bytes;
//     if (zip.IsValid() && zip.Read(bytes, "scene.xml")) { ... }
// The constructor reads the end record (behind a comment of any length), the 64-bit end record
// where there is one, and the central directory; a stream without them (empty, unreadable, not a
// zip, or a directory that lies outside the stream) makes an invalid object, and so does a zip
// whose entries overlap one another or the directory. Entries are found by their stored names, compared byte for byte; names are
// never read as paths. The object reads from the stream whenever asked until it is destroyed.
// Nothing throws: a failure of the stream or of the zip structure is reported as false.
#pragma once

#include "ZorvanePoco/ZorvanePocoExport.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Zorvane
{

class ZORVANEPOCO_EXPORT AArchiveZipReaderImpl
{
public:
    explicit AArchiveZipReaderImpl(std::istream& stream);
    ~AArchiveZipReaderImpl();
    AArchiveZipReaderImpl(const AArchiveZipReaderImpl&) = delete;
    AArchiveZipReaderImpl& operator=(const AArchiveZipReaderImpl&) = delete;

    // Whether the stream holds a zip whose central directory could be read.
    bool IsValid() const;

    // The entry's bytes into bytes: true only when the entry exists, is not encrypted, is stored
    // or deflated, and its data gives exactly the size and CRC the central directory declares
    // (it is never inflated past that size, and a size its compressed bytes cannot give is
    // refused before any memory is taken for it). On false bytes is unchanged. Of two entries with the same name the first
    // one listed is read.
    bool Read(std::vector<char>& bytes, const std::string& entry);

private:
    struct Archive;
    std::unique_ptr<Archive> m_pArchive;
};

}  // namespace Zorvane
