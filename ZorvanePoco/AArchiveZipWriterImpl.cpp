#include "ZorvanePoco/AArchiveZipWriterImpl.h"

#include "ZorvanePoco/internal/ZipFormat.h"
#include "ZorvanePoco/internal/ZipStreamIo.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <unordered_set>

namespace Zorvane
{

namespace
{

// Sizes from here on need the 64-bit values of the entry headers.
constexpr std::uint64_t Zip64Size = ZipValue::Marker32;
// The largest piece handed to the compressor at once (its length parameter is 32-bit).
constexpr std::size_t MaxPiece = std::size_t(1) << 30;

// Every entry carries the same time stamp, the earliest a zip can hold: 1980-01-01 00:00:00.
zip_fileinfo FixedEntryInfo()
{
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    return info;
}

// The zip library writes the 64-bit end record only for a directory beyond 4 GiB; a zip of more
// entries than the end record can count gets it here, with its locator, in front of the end
// record that closes the held tail of the zip (the directory and the end records, no comment).
void AddZip64EndRecord(std::vector<char>& tail, std::uint64_t tailStart, std::uint64_t entries)
{
    if (entries < ZipValue::Marker16 || tail.size() < ZipEndRecord::Size)
        return;
    const std::size_t end = tail.size() - ZipEndRecord::Size;
    if (ZipField(tail.data() + end, 4) != ZipEndRecord::Signature ||
        (end >= Zip64Locator::Size &&
         ZipField(tail.data() + end - Zip64Locator::Size, 4) == Zip64Locator::Signature))
        return;
    char records[Zip64EndRecord::Size + Zip64Locator::Size] = {};
    char* record = records;
    SetZipField(record, 4, Zip64EndRecord::Signature);
    SetZipField(record + Zip64EndRecord::RecordSize, 8, Zip64EndRecord::Size - 12);
    SetZipField(record + Zip64EndRecord::VersionMadeBy, 2, ZipValue::Zip64Version);
    SetZipField(record + Zip64EndRecord::VersionNeeded, 2, ZipValue::Zip64Version);
    SetZipField(record + Zip64EndRecord::DiskEntries, 8, entries);
    SetZipField(record + Zip64EndRecord::Entries, 8, entries);
    SetZipField(record + Zip64EndRecord::DirectorySize, 8,
                ZipField(tail.data() + end + ZipEndRecord::DirectorySize, 4));
    SetZipField(record + Zip64EndRecord::DirectoryOffset, 8,
                ZipField(tail.data() + end + ZipEndRecord::DirectoryOffset, 4));
    char* locator = records + Zip64EndRecord::Size;
    SetZipField(locator, 4, Zip64Locator::Signature);
    SetZipField(locator + Zip64Locator::EndRecordOffset, 8, tailStart + end);
    SetZipField(locator + Zip64Locator::Disks, 4, 1);
    tail.insert(tail.begin() + static_cast<std::ptrdiff_t>(end), records, records + sizeof records);
}

}  // namespace

struct AArchiveZipWriterImpl::Archive
{
    explicit Archive(std::ostream& stream) : output(stream), functions(output.Functions()) {}

    ~Archive()
    {
        // Writes the central directory; a failure leaves the stream in its failure state.
        if (file == nullptr)
            return;
        output.Hold();
        const bool closed = zipClose(file, nullptr) == ZIP_OK;
        if (closed)
            AddZip64EndRecord(output.Held(), output.HeldStart(), names.size());
        if (!output.Release() || !closed)
            output.Fail();
    }

    bool WriteEntry(const std::vector<char>& bytes, const std::string& entry)
    {
        const zip_fileinfo info = FixedEntryInfo();
        // The local header gets room for 64-bit sizes when the deflated data could outgrow the
        // 32-bit field, even where the entry itself does not.
        const int zip64 = compressBound(static_cast<uLong>(bytes.size())) >= Zip64Size ? 1 : 0;
        if (zipOpenNewFileInZip3_64(file, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, zip64) != ZIP_OK)
            return false;
        bool ok = true;
        for (std::size_t done = 0; ok && done < bytes.size();)
        {
            const std::size_t piece = std::min(bytes.size() - done, MaxPiece);
            ok = zipWriteInFileInZip(file, bytes.data() + done, static_cast<unsigned>(piece)) ==
                 ZIP_OK;
            done += piece;
        }
        // Closing completes the entry's header with its CRC and sizes; then the entry goes to
        // the stream, so that a failing stream shows at the entry it fails in.
        const bool closed = zipCloseFileInZip(file) == ZIP_OK;
        return ok && closed && output.Flush();
    }

    ZipOutputBuffer output;
    zlib_filefunc64_def functions;
    zipFile file = nullptr;
    bool failed = false;
    std::unordered_set<std::string> names;
};

AArchiveZipWriterImpl::AArchiveZipWriterImpl(std::ostream& stream) : m_pArchive(new Archive(stream))
{
    try
    {
        if (stream.good())
            m_pArchive->file =
                zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &m_pArchive->functions);
    }
    catch (...)
    {
        m_pArchive->file = nullptr;
    }
}

AArchiveZipWriterImpl::~AArchiveZipWriterImpl()
{
    try
    {
        m_pArchive.reset();
    }
    catch (...)
    {
        // Completing the zip reports its failure through the stream only.
    }
}

bool AArchiveZipWriterImpl::IsValid() const
{
    return m_pArchive->file != nullptr && !m_pArchive->failed;
}

bool AArchiveZipWriterImpl::Write(std::vector<char>& bytes, const std::string& entry)
{
    if (!IsValid() || entry.size() > ZipValue::MaxNameLength ||
        entry.find('\0') != std::string::npos)
        return false;
    try
    {
        if (!m_pArchive->names.insert(entry).second)
            return false;
        if (!m_pArchive->WriteEntry(bytes, entry))
            m_pArchive->failed = true;
    }
    catch (...)
    {
        m_pArchive->failed = true;
    }
    return !m_pArchive->failed;
}

}  // namespace Zorvane
