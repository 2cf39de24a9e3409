#include "ZorvanePoco/AArchiveZipReaderImpl.h"

#include "ZorvanePoco/ZipStreamIo.h"

#include <minizip/unzip.h>
#include <zlib.h>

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
// The local header before each entry's data: a signature, then fixed fields up to the lengths
// of the name and of the extra field.
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::size_t LocalHeaderSize = 30;
// Bit 3 of the general-purpose flags: CRC and sizes follow the data, the local header has none.
constexpr std::uint32_t DataDescriptorFlag = 8;
// The compression methods read directly: stored and deflated.
constexpr std::uint32_t StoredMethod = 0;
constexpr std::uint32_t DeflatedMethod = 8;
// Compressed data is read in pieces of at most this size.
constexpr std::size_t InputPieceSize = 64 * 1024;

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

// Where an entry's record lies in the central directory, and what it declares. Entries listed
// from records without 64-bit fields, stored or deflated, are read directly from their local
// header on; the others through the zip library.
struct EntryInfo
{
    unz64_file_pos position;
    std::uint64_t size;
    std::uint64_t stored;
    uLong flags;
    bool direct = false;
    std::uint32_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t nameLength = 0;
    std::uint64_t localHeader = 0;  // in the stream
};

struct AArchiveZipReaderImpl::Archive
{
    explicit Archive(std::istream& stream) : input(stream), functions(input.Functions()) {}

    ~Archive()
    {
        if (file != nullptr)
            unzClose(file);
        if (inflating)
            inflateEnd(&inflater);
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
    // a byte at a time. The library has opened the zip, so the end record is consistent. Each
    // record is checked here for its signature and for lying inside the directory; an entry
    // read through the library is checked by it again. Records with 64-bit fields are left to
    // the library.
    Listing ListDirectory(const EndRecord& end)
    {
        std::vector<char> directory(end.directorySize);
        if (end.position < end.directorySize ||
            !input.Seek(static_cast<std::int64_t>(end.position - end.directorySize), ZLIB_FILEFUNC_SEEK_SET) ||
            input.Read(directory.data(), directory.size()) != directory.size())
            return Listing::Broken;
        if (end.position - end.directorySize < end.directoryOffset)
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
            EntryInfo info{position, size, stored, Field(record + 8, 2)};
            info.method = Field(record + 10, 2);
            info.direct = info.method == StoredMethod || info.method == DeflatedMethod;
            info.crc = Field(record + 16, 4);
            info.nameLength = static_cast<std::uint32_t>(nameLength);
            // Offsets count from the start of the zip, which other bytes may precede.
            info.localHeader = end.position - end.directorySize - end.directoryOffset + Field(record + 42, 4);
            // emplace keeps the first entry of a name listed twice.
            entries.emplace(std::string(record + DirectoryRecordSize, nameLength), info);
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

    // The current entry's data through the zip library, exactly as long as declared (the
    // library never inflates past that size); false on any shortfall or CRC mismatch.
    bool ReadCurrent(std::uint64_t declared, std::uint64_t stored, std::vector<char>& out)
    {
        if (unzOpenCurrentFile(file) != UNZ_OK)
            return false;
        std::vector<char> data;
        const bool ok = ReadUpTo(declared, stored, data, [this](char* to, std::size_t room) {
            return unzReadCurrentFile(file, to, static_cast<unsigned>(std::min<std::size_t>(room, UINT_MAX / 2)));
        });
        // Closing checks the CRC once the declared size has been read in full.
        if (unzCloseCurrentFile(file) != UNZ_OK || !ok)
            return false;
        out.swap(data);
        return true;
    }

    // Fills data with exactly declared bytes from read (which gives the count it put in the
    // room, 0 or less when nothing more comes); false on a shortfall.
    template <class Read>
    bool ReadUpTo(std::uint64_t declared, std::uint64_t stored, std::vector<char>& data, Read read)
    {
        const std::uint64_t plausible = std::min(stored, streamSize) * UpFrontRatio + FirstReadSize;
        data.resize(static_cast<std::size_t>(std::min(declared, plausible)));
        std::size_t have = 0;
        while (have < declared)
        {
            if (have == data.size())
            {
                const std::uint64_t grown = std::max(FirstReadSize, std::uint64_t(data.size()) * 2);
                data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(grown, declared)));
            }
            const int got = read(data.data() + have, data.size() - have);
            if (got <= 0)
                return false;
            have += static_cast<std::size_t>(got);
        }
        data.resize(have);
        return true;
    }

    // The entry's data read straight from its local header on, with the checks the library
    // makes: the header's signature, method and name length agree with the directory, and so
    // do its CRC and sizes unless they follow the data; the data gives the declared size from
    // no more than the stored bytes, and its CRC is the declared one.
    bool ReadDirect(const EntryInfo& info, std::vector<char>& out)
    {
        char header[LocalHeaderSize];
        if (!input.Seek(static_cast<std::int64_t>(info.localHeader), ZLIB_FILEFUNC_SEEK_SET) ||
            input.Read(header, sizeof header) != sizeof header)
            return false;
        const bool described = (Field(header + 6, 2) & DataDescriptorFlag) == 0;
        const std::uint32_t stored = Field(header + 18, 4);
        const std::uint32_t size = Field(header + 22, 4);
        if (Field(header, 4) != LocalHeaderSignature || Field(header + 8, 2) != info.method ||
            (described && (Field(header + 14, 4) != info.crc || (stored != Zip64Marker && stored != info.stored) ||
                           (size != Zip64Marker && size != info.size))) ||
            Field(header + 26, 2) != info.nameLength)
            return false;
        const std::uint64_t data = info.localHeader + LocalHeaderSize + info.nameLength + Field(header + 28, 2);
        if (!input.Seek(static_cast<std::int64_t>(data), ZLIB_FILEFUNC_SEEK_SET))
            return false;

        std::uint64_t unread = info.stored;  // compressed bytes not read yet
        uLong crc = crc32(0, nullptr, 0);
        std::vector<char> bytes;
        bool ok;
        if (info.method == StoredMethod)
        {
            ok = ReadUpTo(info.size, info.stored, bytes, [&](char* to, std::size_t room) {
                const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>({room, unread, InputPieceSize}));
                const std::size_t got = want == 0 ? 0 : input.Read(to, want);
                if (got != want)
                    return 0;  // the stream ends inside the data
                unread -= got;
                crc = crc32_z(crc, reinterpret_cast<const Bytef*>(to), got);
                return static_cast<int>(got);
            });
        }
        else
        {
            if (!inflating)
            {
                if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK)
                    return false;
                inflating = true;
            }
            else if (inflateReset(&inflater) != Z_OK)
                return false;
            inflater.avail_in = 0;
            ok = ReadUpTo(info.size, info.stored, bytes, [&](char* to, std::size_t room) {
                inflater.next_out = reinterpret_cast<Bytef*>(to);
                inflater.avail_out = static_cast<uInt>(std::min<std::size_t>(room, UINT_MAX / 2));
                while (inflater.avail_out != 0)
                {
                    if (inflater.avail_in == 0)
                    {
                        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(unread, InputPieceSize));
                        if (want == 0)
                            break;  // the stored bytes are used up
                        compressed.resize(InputPieceSize);
                        if (input.Read(compressed.data(), want) != want)
                            return -1;  // the stream ends inside the data
                        unread -= want;
                        inflater.next_in = reinterpret_cast<Bytef*>(compressed.data());
                        inflater.avail_in = static_cast<uInt>(want);
                    }
                    const int status = inflate(&inflater, Z_SYNC_FLUSH);
                    if (status == Z_STREAM_END)
                        break;
                    if (status != Z_OK)
                        return -1;
                }
                const std::size_t got = static_cast<std::size_t>(reinterpret_cast<char*>(inflater.next_out) - to);
                crc = crc32_z(crc, reinterpret_cast<const Bytef*>(to), got);
                return static_cast<int>(got);
            });
        }
        // out is replaced only when the CRC agrees.
        if (!ok || crc != info.crc)
            return false;
        out.swap(bytes);
        return true;
    }

    ZipInputWindows input;
    zlib_filefunc64_def functions;
    std::uint64_t streamSize = 0;
    bool empty = false;
    unzFile file = nullptr;
    std::unordered_map<std::string, EntryInfo> entries;
    // The inflater and input piece of the direct reads, kept from entry to entry.
    z_stream inflater{};
    bool inflating = false;
    std::vector<char> compressed;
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
    if (info.direct)
    {
        try
        {
            return m_pArchive->ReadDirect(info, bytes);
        }
        catch (...)
        {
            return false;
        }
    }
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
