#include "ZorvaneBase/Framework/Serialize/AArchiveFile.h"

#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

namespace Zorvane
{

AArchiveFile::AArchiveFile() = default;

AArchiveFile::AArchiveFile(const AArchiveFile& other) = default;

AArchiveFile& AArchiveFile::operator=(const AArchiveFile& other) = default;

AArchiveFile::~AArchiveFile() = default;

bool AArchiveFile::Read(AArchiveXMLReader& reader, const APath& path)
{
    return AArchive::ReadBufferFromFile(path, m_Buffer) && reader.ReadMemory(m_Buffer);
}

bool AArchiveFile::Write(AArchiveXMLWriter& writer, const APath& path)
{
    m_Buffer.clear();
    writer.WriteMemory(m_Buffer);
    return AArchive::WriteBufferToFile(path, m_Buffer);
}

}  // namespace Zorvane
