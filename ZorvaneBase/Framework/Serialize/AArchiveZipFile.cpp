#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"
#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvanePoco/AArchiveZipReaderImpl.h"
#include "ZorvanePoco/AArchiveZipWriterImpl.h"

#include <ext/stdio_filebuf.h>
#include <istream>
#include <ostream>

#include <fcntl.h>

namespace Zorvane
{

namespace
{

// Failed assertions name this file and the line of each check as the framework has always
// reported them.
const char* const AssertFile = "Serialize\\AArchiveZipFile";
const int AssertLineWriterCreate = 22;
const int AssertLineWriterInvalid = 50;
const int AssertLineReaderCreate = 76;
const int AssertLineReaderInvalid = 106;

}  // namespace

// Writer

struct AArchiveZipWriter::File
{
    // The stream writes through a duplicate of the temporary file's descriptor, which the
    // stream closes; the replacement keeps its own to complete the file.
    explicit File(const std::string& native)
        : target(native),
          buffer(target.IsOpen() ? ::fcntl(target.Descriptor(), F_DUPFD_CLOEXEC, 0) : -1,
                 std::ios::out | std::ios::binary),
          stream(&buffer)
    {
    }

    AFileReplacement target;
    __gnu_cxx::stdio_filebuf<char> buffer;
    std::ostream stream;
};

AArchiveZipWriter::AArchiveZipWriter() = default;

AArchiveZipWriter::~AArchiveZipWriter()
{
    Destroy();
}

bool AArchiveZipWriter::Create(const APath& path)
{
    if (IsValid())
    {
        AAssert::Assert(false, "Destroy it before call create!", AssertFile,
                        AssertLineWriterCreate);
        return false;
    }
    std::string native;
    if (m_pFile || !TryNativePath(path.GetString(), native))
        return false;
    auto file = std::make_unique<File>(native);
    if (!file->target.IsOpen() || !file->buffer.is_open())
        return false;
    m_pFile = std::move(file);
    m_pImpl = std::make_unique<AArchiveZipWriterImpl>(m_pFile->stream);
    return true;
}

void AArchiveZipWriter::Destroy()
{
    const bool written = m_pImpl != nullptr && m_pImpl->IsValid();
    // The implementation writes the zip's directory as it goes; a failure shows on the stream.
    m_pImpl.reset();
    if (!m_pFile)
        return;
    const bool complete = written && m_pFile->stream.flush() && m_pFile->buffer.close() != nullptr;
    if (complete)
        m_pFile->target.Commit();
    else
        m_pFile->target.Abandon();
    m_pFile.reset();
}

bool AArchiveZipWriter::IsValid() const
{
    return m_pImpl != nullptr && m_pImpl->IsValid();
}

bool AArchiveZipWriter::Write(std::vector<char>& bytes, const std::string& entry)
{
    return m_pImpl != nullptr && m_pImpl->Write(bytes, entry);
}

bool AArchiveZipWriter::Write(AArchiveXMLWriter& writer, const std::string& entry)
{
    if (!IsValid())
    {
        AAssert::Assert(false, "Invalid zip writer", AssertFile, AssertLineWriterInvalid);
        return false;
    }
    m_Buffer.clear();
    writer.WriteMemory(m_Buffer);
    return m_pImpl->Write(m_Buffer, entry);
}

// Reader

struct AArchiveZipReader::File
{
    // Takes ownership of fd when the buffer opens on it.
    explicit File(int fd) : buffer(fd, std::ios::in | std::ios::binary), stream(&buffer) {}

    __gnu_cxx::stdio_filebuf<char> buffer;
    std::istream stream;
};

AArchiveZipReader::AArchiveZipReader() = default;

AArchiveZipReader::~AArchiveZipReader()
{
    Destroy();
}

bool AArchiveZipReader::Create(const APath& path)
{
    if (IsValid())
    {
        AAssert::Assert(false, "Destroy it before create the Archive!", AssertFile,
                        AssertLineReaderCreate);
        return false;
    }
    std::string native;
    if (m_pFile || !TryNativePath(path.GetString(), native))
        return false;
    // Only a regular file has an end to find the zip's directory from; the opened file itself
    // tells, so neither a FIFO nor one swapped in for the file can block here.
    AFileDescriptor opened = OpenRegularFile(native);
    if (!opened.IsOpen())
        return false;
    auto file = std::make_unique<File>(opened.Get());
    if (!file->buffer.is_open())
        return false;
    opened.Release();
    m_pFile = std::move(file);
    m_pImpl = std::make_unique<AArchiveZipReaderImpl>(m_pFile->stream);
    return true;
}

void AArchiveZipReader::Destroy()
{
    m_pImpl.reset();
    m_pFile.reset();
}

bool AArchiveZipReader::IsValid() const
{
    return m_pImpl != nullptr && m_pImpl->IsValid();
}

bool AArchiveZipReader::Read(std::vector<char>& bytes, const std::string& entry)
{
    if (!IsValid())
    {
        AAssert::Assert(false, "Invalid zip reader", AssertFile, AssertLineReaderInvalid);
        return false;
    }
    return m_pImpl->Read(bytes, entry);
}

bool AArchiveZipReader::Read(AArchiveXMLReader& reader, const std::string& entry)
{
    m_Buffer.clear();
    if (!Read(m_Buffer, entry) || m_Buffer.empty())
        return false;
    // The XML reader parses the text in place and needs it zero-terminated.
    if (m_Buffer.back() != '\0')
        m_Buffer.push_back('\0');
    return reader.ReadMemory(m_Buffer);
}

}  // namespace Zorvane
