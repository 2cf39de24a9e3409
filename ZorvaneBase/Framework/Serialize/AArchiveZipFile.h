// AArchiveZipWriter, AArchiveZipReader: named byte blocks and XML archive documents stored as
// the entries of one zip file.
//
//     AArchiveZipWriter zip;
//     zip.Create(path);
//     zip.Write(writer, "scene.xml");           // the writer's printed document
//     zip.Write(bytes, "thumbnail.png");
//     zip.Destroy();                            // the zip is complete from here on
//
//     AArchiveZipReader in;
//     AArchiveXMLReader reader;
//     if (in.Create(path) && in.IsValid() && in.Read(reader, "scene.xml")) { ... }
// Entry names are the host's own and are stored byte for byte; they are never taken as paths.
// The writer builds the zip in a temporary file beside the target and puts it in place of the
// target only when Destroy (or the destructor) has completed it and every write succeeded: a
// failed write leaves an earlier file exactly as it was. The reader opens only a regular file,
// told by the opened file itself, and never waits on a FIFO or device.
// A file that is not a zip still opens (Create is true) but leaves the object invalid. A reader
// filled by Read(reader, entry) points into this object's buffer: the zip reader must outlive
// every use of that document, and the next Read(reader, entry) replaces it.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvane
{

class AArchiveXMLReader;
class AArchiveXMLWriter;
class AArchiveZipReaderImpl;
class AArchiveZipWriterImpl;
class APath;

class ZORVANEBASE_EXPORT AArchiveZipWriter
{
public:
    AArchiveZipWriter();
    // As Destroy.
    ~AArchiveZipWriter();
    AArchiveZipWriter(const AArchiveZipWriter&) = delete;
    AArchiveZipWriter& operator=(const AArchiveZipWriter&) = delete;

    // Starts a zip that is to take the place of the file (the file itself is not touched until
    // Destroy). False when it cannot be written (a missing or read-only directory, a read-only
    // file, a directory), when the file of an earlier Create is still open, and (with a failed
    // assertion) while a valid zip is open. A device or FIFO is written in place.
    bool Create(const APath& path);
    // Completes the zip and closes the file; Create may follow. The zip replaces the file only
    // when every write to it succeeded, completing included. Once a write has failed (the
    // writer is then invalid) the whole zip is dropped, entries written before the failure
    // too, and the file stays as it was; an entry refused without writing (a name used before,
    // a name that cannot be stored) is no failure.
    void Destroy();
    bool IsValid() const;

    // Stores the bytes as the entry; false without a zip, for a name used before (the first
    // entry stays) and when writing fails.
    bool Write(std::vector<char>& bytes, const std::string& entry);
    // Stores the writer's printed document as the entry (with a failed assertion when the zip
    // is not valid).
    bool Write(AArchiveXMLWriter& writer, const std::string& entry);

private:
    struct File;  // the temporary file and the stream on it

    std::vector<char> m_Buffer;
    std::unique_ptr<File> m_pFile;
    std::unique_ptr<AArchiveZipWriterImpl> m_pImpl;  // uses m_pFile's stream until it is gone
};

class ZORVANEBASE_EXPORT AArchiveZipReader
{
public:
    AArchiveZipReader();
    ~AArchiveZipReader();
    AArchiveZipReader(const AArchiveZipReader&) = delete;
    AArchiveZipReader& operator=(const AArchiveZipReader&) = delete;

    // Opens the file for reading. False when it is no regular file or cannot be opened, when
    // the file of an earlier Create is still open, and (with a failed assertion) while a valid
    // zip is open. True for a file that is not a zip; IsValid() then answers false.
    bool Create(const APath& path);
    // Lets go of the zip and closes the file; Create may follow.
    void Destroy();
    bool IsValid() const;

    // The entry's bytes into bytes: false (bytes unchanged) for a missing entry or one whose
    // data fails its size or CRC check, and with a failed assertion when the zip is not valid.
    bool Read(std::vector<char>& bytes, const std::string& entry);
    // The entry parsed as an XML archive document into reader; false as above, for an empty
    // entry and for a document that does not parse.
    bool Read(AArchiveXMLReader& reader, const std::string& entry);

private:
    struct File;  // the opened file and the stream on it

    std::vector<char> m_Buffer;
    std::unique_ptr<File> m_pFile;
    std::unique_ptr<AArchiveZipReaderImpl> m_pImpl;  // uses m_pFile's stream until it is gone
};

}  // namespace Zorvane
