#include "ZorvanePoco/AArchiveZipReaderImpl.h"

#include "ZorvaneBase/Util/internal/QorKeyedHash.h"
#include "ZorvanePoco/internal/ZipFormat.h"
#include "ZorvanePoco/internal/ZipStreamIo.h"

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

// Deflate gives at most 1032 bytes for each compressed byte (a match of 258 bytes in 2 bits):
// an entry declared larger than that for its compressed bytes cannot be read.
constexpr std::uint64_t MaxInflateRatio = 1032;
// Compressed data is read in pieces of at most this size, and an entry filled in pieces of at
// most this size (zlib counts in 32 bits).
constexpr std::size_t InputPieceSize = 64 * 1024;
constexpr std::size_t OutputPieceSize = std::size_t(1) << 20;

// Names are hashed under a key drawn once per process, so that a zip cannot choose names that
// all fall into one bucket.
struct NameHash
{
    std::size_t operator()(const std::string& name) const noexcept
    {
        return static_cast<std::size_t>(qor::keyedHash(name.data(), name.size()));
    }
};

// What the end records tell of the central directory.
struct Directory
{
    std::uint64_t end = 0;  // where the directory ends in the stream: at the (64-bit) end record
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;  // where the zip says the directory begins, from the zip's start
    bool zip64 = false;
};

// The read of n bytes at position into to.
bool ReadAt(ZipInputWindows& input, std::uint64_t position, char* to, std::size_t n)
{
    return position <= std::uint64_t(INT64_MAX) &&
           input.Seek(static_cast<std::int64_t>(position), ZLIB_FILEFUNC_SEEK_SET) &&
           input.Read(to, n) == n;
}

// Finds the end record behind a comment of up to the longest length. When a locator stands in front of it, the 64-bit end record's values count.
bool FindDirectory(ZipInputWindows& input, std::uint64_t size, Directory& directory)
{
    const std::uint64_t tail =
        std::min<std::uint64_t>(size, ZipEndRecord::Size + ZipEndRecord::MaxCommentLength);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    if (tail < ZipEndRecord::Size || !ReadAt(input, size - tail, &bytes[0], bytes.size()))
        return false;
    const std::size_t at = FindZipEndRecord(bytes.data(), bytes.size());
    if (at == bytes.size())
        return false;
    const char* record = bytes.data() + at;
    const std::uint64_t position = size - tail + at;
    directory.end = position;
    directory.entries = ZipField(record + ZipEndRecord::Entries, 2);
    directory.size = ZipField(record + ZipEndRecord::DirectorySize, 4);
    directory.offset = ZipField(record + ZipEndRecord::DirectoryOffset, 4);

    char locator[Zip64Locator::Size];
    if (position < Zip64Locator::Size ||
        !ReadAt(input, position - Zip64Locator::Size, locator, sizeof locator) ||
        ZipField(locator, 4) != Zip64Locator::Signature)
        return true;
    // The 64-bit end record is taken from right in front of the locator (so bytes before the
    // zip move it along), else from where the locator says.
    char end64[Zip64EndRecord::Size];
    const std::uint64_t before = position - Zip64Locator::Size;
    std::uint64_t at64 =
        before >= Zip64EndRecord::Size ? before - Zip64EndRecord::Size : UINT64_MAX;
    if (at64 == UINT64_MAX || !ReadAt(input, at64, end64, sizeof end64) ||
        ZipField(end64, 4) != Zip64EndRecord::Signature)
    {
        at64 = ZipField(locator + Zip64Locator::EndRecordOffset, 8);
        if (at64 > before || before - at64 < Zip64EndRecord::Size ||
            !ReadAt(input, at64, end64, sizeof end64) ||
            ZipField(end64, 4) != Zip64EndRecord::Signature)
            return false;
    }
    directory.end = at64;
    directory.entries = ZipField(end64 + Zip64EndRecord::Entries, 8);
    directory.size = ZipField(end64 + Zip64EndRecord::DirectorySize, 8);
    directory.offset = ZipField(end64 + Zip64EndRecord::DirectoryOffset, 8);
    directory.zip64 = true;
    return true;
}

}  // namespace

// What the central directory declares of an entry, and the first position after its bytes that
// belongs to something else (the next entry or the directory).
struct EntryInfo
{
    std::uint64_t size = 0;
    std::uint64_t stored = 0;
    std::uint64_t localHeader = 0;  // in the stream
    std::uint64_t limit = 0;
    std::uint32_t flags = 0;
    std::uint32_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t nameLength = 0;
};

struct AArchiveZipReaderImpl::Archive
{
    explicit Archive(std::istream& stream) : input(stream) {}

    ~Archive()
    {
        if (inflating)
            inflateEnd(&inflater);
    }

    // Lists the central directory once, so that a read goes straight to its entry. Any error on
    // the way leaves the archive invalid.
    void Open()
    {
        if (!input.Seek(0, ZLIB_FILEFUNC_SEEK_END))
            return;
        streamSize = input.Tell();
        Directory directory;
        if (!FindDirectory(input, streamSize, directory))
            return;
        valid = ListDirectory(directory) && NoEntriesOverlap(directory.end - directory.size);
        if (!valid)
        {
            entries.clear();
            names.clear();
        }
    }

    // Walks the central directory, read in one piece. Each record must lie inside the directory
    // and carry its signature; its 64-bit values are taken from its extra field.
    bool ListDirectory(const Directory& end)
    {
        // A zip of no entries is valid whatever its end record says the directory's offset is.
        if (end.entries == 0 && end.size == 0)
            return true;
        // The directory ends where the end record begins; offsets count from the start of the
        // zip, which other bytes may precede.
        if (end.size > end.end || end.end - end.size < end.offset)
            return false;
        const std::uint64_t start = end.end - end.size;
        const std::uint64_t prefix = start - end.offset;
        std::vector<char> bytes(static_cast<std::size_t>(end.size));
        if (!bytes.empty() && !ReadAt(input, start, bytes.data(), bytes.size()))
            return false;
        entries.reserve(static_cast<std::size_t>(
            std::min<std::uint64_t>(end.entries, end.size / ZipDirectoryRecord::Size)));
        // A full count field without a 64-bit end record (as some writers leave a zip of more
        // entries than the field holds) does not say how many records there are: then the
        // records must fill the directory exactly.
        const bool countBeyondField = !end.zip64 && end.entries == ZipValue::Marker16;
        std::size_t at = 0;
        std::uint64_t i = 0;
        for (; countBeyondField ? at < bytes.size() : i < end.entries; ++i)
        {
            if (bytes.size() - at < ZipDirectoryRecord::Size)
                return false;
            const char* record = bytes.data() + at;
            if (ZipField(record, 4) != ZipDirectoryRecord::Signature)
                return false;
            const std::size_t nameLength = ZipField(record + ZipDirectoryRecord::NameLength, 2);
            const std::size_t extraLength = ZipField(record + ZipDirectoryRecord::ExtraLength, 2);
            const std::size_t recordSize = ZipDirectoryRecord::Size + nameLength + extraLength +
                                           ZipField(record + ZipDirectoryRecord::CommentLength, 2);
            if (bytes.size() - at < recordSize)
                return false;
            EntryInfo info;
            info.size = ZipField(record + ZipDirectoryRecord::UncompressedSize, 4);
            info.stored = ZipField(record + ZipDirectoryRecord::CompressedSize, 4);
            std::uint64_t offset = ZipField(record + ZipDirectoryRecord::LocalHeaderOffset, 4);
            if (!Read64BitValues(record + ZipDirectoryRecord::Size + nameLength, extraLength,
                                 info.size, info.stored, offset))
                return false;
            if (offset > streamSize - prefix)
                return false;
            info.localHeader = prefix + offset;
            info.flags =
                static_cast<std::uint32_t>(ZipField(record + ZipDirectoryRecord::Flags, 2));
            info.method =
                static_cast<std::uint32_t>(ZipField(record + ZipDirectoryRecord::Method, 2));
            info.crc = static_cast<std::uint32_t>(ZipField(record + ZipDirectoryRecord::Crc, 4));
            info.nameLength = static_cast<std::uint32_t>(nameLength);
            entries.push_back(info);
            // emplace keeps the first entry of a name listed twice.
            names.emplace(std::string(record + ZipDirectoryRecord::Size, nameLength),
                          entries.size() - 1);
            at += recordSize;
        }
        return !countBeyondField || i >= end.entries;
    }

    // Replaces each value whose 32-bit field holds the marker by its 64-bit value from the
    // extra field; a marker without its value stands for itself. False for an extra field whose
    // 64-bit values run past it.
    static bool Read64BitValues(const char* extra, std::size_t length, std::uint64_t& size,
                                std::uint64_t& stored, std::uint64_t& offset)
    {
        for (std::size_t at = 0; length - at >= ZipExtraField::HeaderSize;)
        {
            const char* field = extra + at;
            const std::size_t fieldLength = ZipField(field + ZipExtraField::Length, 2);
            const char* value = field + ZipExtraField::HeaderSize;
            const char* valueEnd =
                value + std::min(fieldLength, length - at - ZipExtraField::HeaderSize);
            if (ZipField(field + ZipExtraField::Id, 2) == ZipExtraField::Zip64Id)
            {
                for (std::uint64_t* target : {&size, &stored, &offset})
                {
                    if (*target != ZipValue::Marker32)
                        continue;
                    if (valueEnd - value < 8)
                        return false;
                    *target = ZipField(value, 8);
                    value += 8;
                }
                return true;
            }
            at += ZipExtraField::HeaderSize + fieldLength;
            if (at > length)
                break;
        }
        return true;
    }

    // The bytes of the entries (each at least its local header, its name and its compressed
    // data) and the directory from its start to the end of the stream must not overlap: a zip
    // whose entries share bytes is refused. Each entry learns where the next thing begins, so
    // that a read can check the exact end of its data.
    bool NoEntriesOverlap(std::uint64_t directoryStart)
    {
        std::vector<std::size_t> order(entries.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return entries[a].localHeader < entries[b].localHeader;
        });
        for (std::size_t k = 0; k < order.size(); ++k)
        {
            EntryInfo& info = entries[order[k]];
            info.limit = k + 1 < order.size() ? entries[order[k + 1]].localHeader : directoryStart;
            if (info.localHeader > info.limit ||
                info.limit - info.localHeader < ZipLocalHeader::Size + info.nameLength ||
                info.limit - info.localHeader - ZipLocalHeader::Size - info.nameLength <
                    info.stored)
                return false;
        }
        return true;
    }

    // The entry's data read straight from its local header on: the header's signature, method
    // and name length agree with the directory, and so do its CRC and sizes unless they follow
    // the data; the data lies before the next entry; the declared size is one its compressed
    // bytes can give; the data gives exactly that size, and its CRC is the declared one.
    bool ReadEntry(const EntryInfo& info, std::vector<char>& out)
    {
        if ((info.flags & ZipValue::EncryptedFlag) != 0 ||
            (info.method != ZipValue::StoredMethod && info.method != ZipValue::DeflatedMethod) ||
            info.size > std::uint64_t(PTRDIFF_MAX) ||
            info.size > (info.method == ZipValue::StoredMethod ? info.stored
                                                               : info.stored * MaxInflateRatio))
            return false;
        char header[ZipLocalHeader::Size];
        if (!ReadAt(input, info.localHeader, header, sizeof header))
            return false;
        const std::uint32_t flags =
            static_cast<std::uint32_t>(ZipField(header + ZipLocalHeader::Flags, 2));
        const bool described = (flags & ZipValue::DataDescriptorFlag) == 0;
        const std::uint64_t stored = ZipField(header + ZipLocalHeader::CompressedSize, 4);
        const std::uint64_t size = ZipField(header + ZipLocalHeader::UncompressedSize, 4);
        if (ZipField(header, 4) != ZipLocalHeader::Signature ||
            ZipField(header + ZipLocalHeader::Method, 2) != info.method ||
            (described && (ZipField(header + ZipLocalHeader::Crc, 4) != info.crc ||
                           (stored != ZipValue::Marker32 && stored != info.stored) ||
                           (size != ZipValue::Marker32 && size != info.size))) ||
            ZipField(header + ZipLocalHeader::NameLength, 2) != info.nameLength)
            return false;
        const std::uint64_t data = info.localHeader + ZipLocalHeader::Size + info.nameLength +
                                   ZipField(header + ZipLocalHeader::ExtraLength, 2);
        if (data > info.limit || info.limit - data < info.stored ||
            !input.Seek(static_cast<std::int64_t>(data), ZLIB_FILEFUNC_SEEK_SET))
            return false;

        // One buffer of the declared size, taken at once and filled in place; its pages are
        // touched only as the data arrives, so a declared size the data does not fill costs
        // address space, not memory.
        std::vector<char> bytes;
        bytes.reserve(static_cast<std::size_t>(info.size));
        const bool ok = info.method == ZipValue::StoredMethod
                            ? ReadStored(bytes, static_cast<std::size_t>(info.size))
                            : Inflate(info.stored, bytes, static_cast<std::size_t>(info.size));
        // out is replaced only when the CRC agrees.
        if (!ok || Crc(bytes) != info.crc)
            return false;
        out.swap(bytes);
        return true;
    }

    static std::uint32_t Crc(const std::vector<char>& bytes)
    {
        return static_cast<std::uint32_t>(crc32_z(
            crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    }

    // Appends size bytes of the stream from the current position to bytes, whose capacity
    // holds them; false when the stream ends first.
    bool ReadStored(std::vector<char>& bytes, std::size_t size)
    {
        while (bytes.size() < size)
        {
            const std::size_t have = bytes.size();
            const std::size_t piece = std::min(size - have, OutputPieceSize);
            bytes.resize(have + piece);
            if (input.Read(bytes.data() + have, piece) != piece)
                return false;
        }
        return true;
    }

    // Inflates stored compressed bytes from the current position onto bytes, whose capacity
    // holds size bytes, until it holds them; false when the data is broken or ends first.
    bool Inflate(std::uint64_t stored, std::vector<char>& bytes, std::size_t size)
    {
        if (!inflating)
        {
            if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK)
                return false;
            inflating = true;
        }
        else if (inflateReset(&inflater) != Z_OK)
            return false;
        compressed.resize(InputPieceSize);
        inflater.avail_in = 0;
        std::uint64_t unread = stored;
        while (bytes.size() < size)
        {
            if (inflater.avail_in == 0)
            {
                const std::size_t want =
                    static_cast<std::size_t>(std::min<std::uint64_t>(unread, InputPieceSize));
                if (want == 0 || input.Read(compressed.data(), want) != want)
                    return false;  // the stored bytes are used up, or the stream ends inside them
                unread -= want;
                inflater.next_in = reinterpret_cast<Bytef*>(compressed.data());
                inflater.avail_in = static_cast<uInt>(want);
            }
            const std::size_t have = bytes.size();
            bytes.resize(have + std::min(size - have, OutputPieceSize));
            inflater.next_out = reinterpret_cast<Bytef*>(bytes.data() + have);
            inflater.avail_out = static_cast<uInt>(bytes.size() - have);
            const int status = inflate(&inflater, Z_SYNC_FLUSH);
            bytes.resize(static_cast<std::size_t>(reinterpret_cast<char*>(inflater.next_out) -
                                                  bytes.data()));
            if (status == Z_STREAM_END)
                break;
            if (status != Z_OK && !(status == Z_BUF_ERROR && inflater.avail_in == 0))
                return false;
        }
        return bytes.size() == size;
    }

    ZipInputWindows input;
    std::uint64_t streamSize = 0;
    bool valid = false;
    std::vector<EntryInfo> entries;
    std::unordered_map<std::string, std::size_t, NameHash> names;
    // The inflater and input piece of the reads, kept from entry to entry.
    z_stream inflater{};
    bool inflating = false;
    std::vector<char> compressed;
};

AArchiveZipReaderImpl::AArchiveZipReaderImpl(std::istream& stream)
{
    try
    {
        m_pArchive.reset(new Archive(stream));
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
    return m_pArchive != nullptr && m_pArchive->valid;
}

bool AArchiveZipReaderImpl::Read(std::vector<char>& bytes, const std::string& entry)
{
    if (!IsValid())
        return false;
    try
    {
        const auto found = m_pArchive->names.find(entry);
        return found != m_pArchive->names.end() &&
               m_pArchive->ReadEntry(m_pArchive->entries[found->second], bytes);
    }
    catch (...)
    {
        // An allocation failure or a stream that throws.
        return false;
    }
}

}  // namespace Zorvane
