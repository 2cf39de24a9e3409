#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvanePoco/AArchiveZipReaderImpl.h"
#include "ZorvanePoco/AArchiveZipWriterImpl.h"

#include <filesystem>
#include <system_error>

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

// Lets go of the implementation first: it uses the stream until it is gone.
template <class Impl, class Stream>
void DestroyOn(std::unique_ptr<Impl>& impl, Stream& stream)
{
    impl.reset();
    if (stream.is_open())
        stream.close();
}

} // namespace

// Writer

AArchiveZipWriter::AArchiveZipWriter() = default;

AArchiveZipWriter::~AArchiveZipWriter()
{
    Destroy();
}

bool AArchiveZipWriter::Create(const APath& path)
{
    if (IsValid())
    {
        AAssert::Assert(false, "Destroy it before call create!", AssertFile, AssertLineWriterCreate);
        return false;
    }
    std::string native;
    if (m_Stream.is_open() || !TryNativePath(path.GetString(), native))
        return false;
    m_Stream.open(native, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!m_Stream.is_open())
        return false;
    m_pImpl = std::make_unique<AArchiveZipWriterImpl>(m_Stream);
    return true;
}

void AArchiveZipWriter::Destroy()
{
    DestroyOn(m_pImpl, m_Stream);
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

AArchiveZipReader::AArchiveZipReader() = default;

AArchiveZipReader::~AArchiveZipReader()
{
    Destroy();
}

bool AArchiveZipReader::Create(const APath& path)
{
    if (IsValid())
    {
        AAssert::Assert(false, "Destroy it before create the Archive!", AssertFile, AssertLineReaderCreate);
        return false;
    }
    std::string native;
    if (m_Stream.is_open() || !TryNativePath(path.GetString(), native))
        return false;
    // A directory opens as a stream here, and a pipe or a device has no end to find the zip's
    // directory from.
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error))
        return false;
    m_Stream.open(native, std::ios::binary | std::ios::in);
    if (!m_Stream.is_open())
        return false;
    m_pImpl = std::make_unique<AArchiveZipReaderImpl>(m_Stream);
    return true;
}

void AArchiveZipReader::Destroy()
{
    DestroyOn(m_pImpl, m_Stream);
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

} // namespace Zorvane
