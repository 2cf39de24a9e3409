// The records of a zip file, named once: their signatures, sizes and field offsets, and the
// little-endian field reader and writer every piece of zip code uses.
//
//     const std::uint32_t method = ZipField(record + ZipDirectoryRecord::Method, 2);
// A zip is a run of entries (each a local header, its name and extra field, its data and perhaps
// a data descriptor with the CRC and sizes), then the central directory (one record per entry), then, for a zip whose
// values outgrow the 32-bit fields, the 64-bit end record and its locator, and last the end
// record with the archive comment. A 32-bit field holding 0xFFFFFFFF (a 16-bit count holding
// 0xFFFF) defers to the 64-bit value of the extra field or of the 64-bit end record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorvane
{

// A little-endian field of width bytes (1 to 8) at bytes.
inline std::uint64_t ZipField(const char* bytes, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Stores value as a little-endian field of width bytes at bytes.
inline void SetZipField(char* bytes, int width, std::uint64_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes[i] = static_cast<char>(value & 0xFF);
}

// The header in front of each entry's data; the name and the extra field follow it.
namespace ZipLocalHeader
{
constexpr std::uint32_t Signature = 0x04034b50;
constexpr std::size_t Size = 30;
constexpr std::size_t VersionNeeded = 4, Flags = 6, Method = 8, Time = 10, Date = 12, Crc = 14,
                      CompressedSize = 18, UncompressedSize = 22, NameLength = 26, ExtraLength = 28;
}  // namespace ZipLocalHeader

// One record of the central directory; the name, the extra field and the comment follow it.
namespace ZipDirectoryRecord
{
constexpr std::uint32_t Signature = 0x02014b50;
constexpr std::size_t Size = 46;
constexpr std::size_t VersionMadeBy = 4, VersionNeeded = 6, Flags = 8, Method = 10, Time = 12,
                      Date = 14, Crc = 16, CompressedSize = 20, UncompressedSize = 24,
                      NameLength = 28, ExtraLength = 30, CommentLength = 32, DiskStart = 34,
                      InternalAttributes = 36, ExternalAttributes = 38, LocalHeaderOffset = 42;
}  // namespace ZipDirectoryRecord

// The end record, the last record of a zip but for the comment that may follow it.
namespace ZipEndRecord
{
constexpr std::uint32_t Signature = 0x06054b50;
constexpr std::size_t Size = 22;
constexpr std::size_t Disk = 4, DirectoryDisk = 6, DiskEntries = 8, Entries = 10,
                      DirectorySize = 12, DirectoryOffset = 16, CommentLength = 20;
constexpr std::size_t MaxCommentLength = 0xFFFF;
}  // namespace ZipEndRecord

// The end record among the last bytes of a stream (tail holds size bytes up to the stream's
// end, the longest comment and the record at most): the one whose comment ends the stream, else
// (bytes may follow a zip) the last one whose comment ends inside it; size when there is none.
inline std::size_t FindZipEndRecord(const char* tail, std::size_t size)
{
    std::size_t found = size;
    for (std::size_t at = size < ZipEndRecord::Size ? 0 : size - ZipEndRecord::Size + 1; at-- > 0;)
    {
        if (ZipField(tail + at, 4) != ZipEndRecord::Signature)
            continue;
        const std::size_t end =
            at + ZipEndRecord::Size + ZipField(tail + at + ZipEndRecord::CommentLength, 2);
        if (end == size)
            return at;
        if (end < size && found == size)
            found = at;
    }
    return found;
}

// The 64-bit end record, written after the central directory when a count, size or offset of the
// end record does not fit its field.
namespace Zip64EndRecord
{
constexpr std::uint32_t Signature = 0x06064b50;
constexpr std::size_t Size = 56;
// The record's own size field counts the bytes after it: all but the first 12.
constexpr std::size_t RecordSize = 4, VersionMadeBy = 12, VersionNeeded = 14, Disk = 16,
                      DirectoryDisk = 20, DiskEntries = 24, Entries = 32, DirectorySize = 40,
                      DirectoryOffset = 48;
}  // namespace Zip64EndRecord

// The locator of the 64-bit end record, right in front of the end record.
namespace Zip64Locator
{
constexpr std::uint32_t Signature = 0x07064b50;
constexpr std::size_t Size = 20;
constexpr std::size_t Disk = 4, EndRecordOffset = 8, Disks = 16;
}  // namespace Zip64Locator

// The extra fields of headers and records: a 2-byte id and a 2-byte length before each.
namespace ZipExtraField
{
constexpr std::size_t HeaderSize = 4;
constexpr std::size_t Id = 0, Length = 2;
// The 64-bit values, in this order, of those 32-bit fields that hold the marker: uncompressed
// size, compressed size, local header offset (then the 32-bit disk number).
constexpr std::uint16_t Zip64Id = 0x0001;
}  // namespace ZipExtraField

// Values of the fields.
namespace ZipValue
{
constexpr std::uint32_t Marker32 = 0xFFFFFFFF;
constexpr std::uint32_t Marker16 = 0xFFFF;
// Flag bits: the entry is encrypted; its CRC and sizes follow the data.
constexpr std::uint32_t EncryptedFlag = 1, DataDescriptorFlag = 8;
constexpr std::uint32_t StoredMethod = 0, DeflatedMethod = 8;
// The version needed to read an entry with 64-bit values.
constexpr std::uint32_t Zip64Version = 45;
constexpr std::size_t MaxNameLength = 0xFFFF;
}  // namespace ZipValue

}  // namespace Zorvane
