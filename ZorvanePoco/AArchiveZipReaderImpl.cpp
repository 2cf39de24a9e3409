#include "ZorvanePoco/AArchiveZipReaderImpl.h"

#include "ZorvanePoco/ZipStreamIo.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <istream>
#include <unordered_map>

namespace Zorvane
{

namespace
{

// The longest name a zip can hold: its length is a 16-bit field.
constexpr std::size_t MaxNameLength = 0xFFFF;
// Bit 0 of the general-purpose flags: the entry is encrypted.
constexpr uLong EncryptedFlag = 1;
// Output is allocated up front for what ordinary data inflates to (a few times the stored
// bytes) and beyond that only as it arrives, doubling; so a declared size far beyond what the
// data gives never takes memory it does not fill.
constexpr std::uint64_t UpFrontRatio = 8;
constexpr std::uint64_t FirstReadSize = 64 * 1024;
// The end-of-central-directory record: a signature, 18 bytes of fields, then a comment of up
// to 65535 bytes.
constexpr std::size_t EndRecordSize = 22;
constexpr std::size_t MaxCommentLength = 0xFFFF;

// Signatures of the central-directory records and of the locator of the 64-bit end record.
constexpr std::uint32_t DirectoryRecordSignature = 0x02014b50;
constexpr std::size_t DirectoryRecordSize = 46;
// The entry count of an end record for a zip of that many entries or more.
constexpr std::size_t CountBeyondField = 0xFFFF;
const char* const Zip64LocatorSignature = "PK\x06\x07";
// A 32-bit size or offset field with this value defers to a 64-bit extension.
constexpr std::uint32_t Zip64Marker = 0xFFFFFFFF;

std::uint32_t Field(const char* bytes, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// What the end-of-central-directory record tells.
struct EndRecord
{
    std::uint64_t position = 0;  // where the record begins in the stream
    std::size_t entries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
    bool zip64 = false;  // the zip has 64-bit records, which the library reads
};

// Whether the stream ends in a whole end-of-central-directory record. The zip library takes
// the last signature it finds near the end, even when the stream stops inside the record's
// fields; such a stream holds no usable zip.
bool FindEndRecord(ZipInputWindows& input, std::uint64_t size, EndRecord& end)
{
    const std::uint64_t tail = std::min<std::uint64_t>(size, EndRecordSize + MaxCommentLength);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    if (!input.Seek(static_cast<std::int64_t>(size - tail), ZLIB_FILEFUNC_SEEK_SET) ||
        input.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    const std::size_t at = bytes.rfind("PK\x05\x06");
    if (at == std::string::npos || at + EndRecordSize > bytes.size())
        return false;
    const char* record = bytes.data() + at;
    end.position = size - tail + at;
    end.entries = Field(record + 10, 2);
    end.directorySize = Field(record + 12, 4);
    end.directoryOffset = Field(record + 16, 4);
    end.zip64 = bytes.find(Zip64LocatorSignature) != std::string::npos;
    return at + EndRecordSize + Field(record + 20, 2) <= bytes.size();
}

} // namespace

// Where an entry's record lies in the central directory, and what it declares.
struct EntryInfo
{
    unz64_file_pos position;
    std::uint64_t size;
    std::uint64_t stored;
    uLong flags;
};

struct AArchiveZipReaderImpl::Archive
{
    explicit Archive(std::istream& stream) : input(stream), functions(input.Functions()) {}

    ~Archive()
    {
        if (file != nullptr)
            unzClose(file);
    }

    // Opens the zip and lists its central directory once, so that a read goes straight to its
    // entry. Any error on the way leaves the archive closed, which makes the object invalid.
    void Open()
    {
        if (!input.Seek(0, ZLIB_FILEFUNC_SEEK_END))
            return;
        streamSize = input.Tell();
        EndRecord end;
        if (!FindEndRecord(input, streamSize, end))
            return;
        // The zip library cannot open a zip that is nothing but its end record; such a zip is
        // valid and empty.
        if (end.entries == 0 && !end.zip64)
        {
            empty = true;
            return;
        }
        file = unzOpen2_64("", &functions);
        if (file == nullptr)
            return;
        const Listing listing = end.zip64 ? Listing::NeedsLibrary : ListDirectory(end);
        if (listing == Listing::NeedsLibrary)
            ListThroughLibrary();
        else if (listing == Listing::Broken)
            Close();
    }

    enum class Listing { Done, NeedsLibrary, Broken };

    // Walks the central directory read in one piece: the library would read each record twice,
    // a byte at a time. The library has opened the zip, so the end record is consistent; it
    // checks each record again when its entry is read. Records with 64-bit fields are left to
    // the library.
    Listing ListDirectory(const EndRecord& end)
    {
        std::vector<char> directory(end.directorySize);
        if (end.position < end.directorySize ||
            !input.Seek(static_cast<std::int64_t>(end.position - end.directorySize), ZLIB_FILEFUNC_SEEK_SET) ||
            input.Read(directory.data(), directory.size()) != directory.size())
            return Listing::Broken;
        entries.reserve(end.entries);
        // A full count field without a 64-bit end record (as the writer leaves a zip of more
        // entries than the field holds) does not say how many records there are: then the
        // records must fill the directory exactly.
        const bool countBeyondField = end.entries == CountBeyondField;
        std::size_t at = 0;
        std::size_t i = 0;
        for (; countBeyondField ? at < directory.size() : i < end.entries; ++i)
        {
            if (directory.size() - at < DirectoryRecordSize)
                return Listing::Broken;
            const char* record = directory.data() + at;
            if (Field(record, 4) != DirectoryRecordSignature)
                return Listing::Broken;
            const std::size_t nameLength = Field(record + 28, 2);
            const std::size_t recordSize =
                DirectoryRecordSize + nameLength + Field(record + 30, 2) + Field(record + 32, 2);
            if (directory.size() - at < recordSize)
                return Listing::Broken;
            const std::uint32_t stored = Field(record + 20, 4);
            const std::uint32_t size = Field(record + 24, 4);
            if (stored == Zip64Marker || size == Zip64Marker || Field(record + 42, 4) == Zip64Marker)
            {
                entries.clear();
                return Listing::NeedsLibrary;
            }
            unz64_file_pos position;
            position.pos_in_zip_directory = std::uint64_t(end.directoryOffset) + at;
            position.num_of_file = i;
            // emplace keeps the first entry of a name listed twice.
            entries.emplace(std::string(record + DirectoryRecordSize, nameLength),
                            EntryInfo{position, size, stored, Field(record + 8, 2)});
            at += recordSize;
        }
        if (countBeyondField && i < end.entries)
            return Listing::Broken;
        return Listing::Done;
    }

    // The library's own listing, which reads 64-bit records.
    void ListThroughLibrary()
    {
        std::string name(MaxNameLength + 1, '\0');
        int status = unzGoToFirstFile(file);
        while (status == UNZ_OK)
        {
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(file, &info, &name[0], static_cast<uLong>(name.size()), nullptr,
                                        0, nullptr, 0) != UNZ_OK)
                break;
            unz64_file_pos position;
            if (unzGetFilePos64(file, &position) != UNZ_OK)
                break;
            // emplace keeps the first entry of a name listed twice.
            entries.emplace(std::string(name.data(), std::min<std::size_t>(info.size_filename, MaxNameLength)),
                            EntryInfo{position, info.uncompressed_size, info.compressed_size, info.flag});
            status = unzGoToNextFile(file);
        }
        if (status != UNZ_END_OF_LIST_OF_FILE)
            Close();
    }

    void Close()
    {
        unzClose(file);
        file = nullptr;
        entries.clear();
    }

    // The current entry's data, exactly as long as declared (the library never inflates past
    // that size); false on any shortfall or CRC mismatch.
    bool ReadCurrent(std::uint64_t declared, std::uint64_t stored, std::vector<char>& out)
    {
        if (unzOpenCurrentFile(file) != UNZ_OK)
            return false;
        std::vector<char> data;
        const std::uint64_t plausible = std::min(stored, streamSize) * UpFrontRatio + FirstReadSize;
        data.resize(static_cast<std::size_t>(std::min(declared, plausible)));
        std::size_t have = 0;
        bool ok = true;
        while (have < declared)
        {
            if (have == data.size())
            {
                const std::uint64_t grown = std::max(FirstReadSize, std::uint64_t(data.size()) * 2);
                data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(grown, declared)));
            }
            const std::size_t room = std::min<std::size_t>(data.size() - have, UINT_MAX / 2);
            const int got = unzReadCurrentFile(file, data.data() + have, static_cast<unsigned>(room));
            if (got <= 0)
            {
                ok = false;
                break;
            }
            have += static_cast<std::size_t>(got);
        }
        // Closing checks the CRC once the declared size has been read in full.
        const int closed = unzCloseCurrentFile(file);
        if (!ok || closed != UNZ_OK)
            return false;
        data.resize(have);
        out.swap(data);
        return true;
    }

    ZipInputWindows input;
    zlib_filefunc64_def functions;
    std::uint64_t streamSize = 0;
    bool empty = false;
    unzFile file = nullptr;
    std::unordered_map<std::string, EntryInfo> entries;
};

AArchiveZipReaderImpl::AArchiveZipReaderImpl(std::istream& stream) : m_pArchive(new Archive(stream))
{
    try
    {
        m_pArchive->Open();
    }
    catch (...)
    {
        // A stream that throws, or an allocation failure: the object stays invalid.
        m_pArchive.reset();
    }
}

AArchiveZipReaderImpl::~AArchiveZipReaderImpl() = default;

bool AArchiveZipReaderImpl::IsValid() const
{
    return m_pArchive != nullptr && (m_pArchive->file != nullptr || m_pArchive->empty);
}

bool AArchiveZipReaderImpl::Read(std::vector<char>& bytes, const std::string& entry)
{
    if (!IsValid() || m_pArchive->empty)
        return false;
    const auto found = m_pArchive->entries.find(entry);
    if (found == m_pArchive->entries.end())
        return false;
    const EntryInfo& info = found->second;
    if ((info.flags & EncryptedFlag) != 0 || info.size > std::uint64_t(PTRDIFF_MAX))
        return false;
    unzFile file = m_pArchive->file;
    unz64_file_pos position = info.position;
    if (unzGoToFilePos64(file, &position) != UNZ_OK)
        return false;
    try
    {
        return m_pArchive->ReadCurrent(info.size, info.stored, bytes);
    }
    catch (...)
    {
        unzCloseCurrentFile(file);
        return false;
    }
}

} // namespace Zorvane
