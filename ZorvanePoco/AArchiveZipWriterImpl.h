// AArchiveZipWriterImpl: a zip file written entry by entry to an open stream.
//
//     std::ofstream file(path, std::ios::binary | std::ios::trunc);
//     {
//         AArchiveZipWriterImpl zip(file);      // the stream must outlive the object
//         zip.Write(bytes, "scene.xml");
//     }                                         // the central directory is written here
// Entries are deflated and stamped 1980-01-01 00:00, so the same entries give the same file.
// 64-bit records are written only where a value outgrows its field: an entry of 4 GiB or more,
// a local header or directory beyond 4 GiB, 65535 entries or more.
// Names are stored as given, byte for byte; they are never read as paths. Each entry's header
// is completed after its data: in memory while the entry is small, on the stream otherwise, so
// a stream that cannot seek takes small entries only. The zip is complete once the object is
// destroyed; the destructor never throws.
#pragma once

#include "ZorvanePoco/ZorvanePocoExport.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Zorvane
{

class ZORVANEPOCO_EXPORT AArchiveZipWriterImpl
{
public:
    explicit AArchiveZipWriterImpl(std::ostream& stream);
    ~AArchiveZipWriterImpl();
    AArchiveZipWriterImpl(const AArchiveZipWriterImpl&) = delete;
    AArchiveZipWriterImpl& operator=(const AArchiveZipWriterImpl&) = delete;

    // False when nothing can be written: the zip could not be started on the stream, or an
    // earlier write failed on it (what was written after that point is lost).
    bool IsValid() const;

    // Adds an entry holding the bytes. False without writing anything when the writer is not
    // valid, when an entry of that name was written before (the first one stays), or when the
    // name cannot be stored (a zero byte in it, or longer than 65535 bytes); false as well when
    // writing fails, which makes the writer invalid.
    bool Write(std::vector<char>& bytes, const std::string& entry);

private:
    struct Archive;
    std::unique_ptr<Archive> m_pArchive;
};

}  // namespace Zorvane
