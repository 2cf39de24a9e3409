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
// Deflate expands its input at most about 1032 times; output beyond that bound of the stored
// bytes is only allocated as it arrives (doubling), so a declared size far beyond what the data
// can give never takes memory up front.
constexpr std::uint64_t MaxInflateRatio = 1032;
constexpr std::uint64_t FirstReadSize = 64 * 1024;
// The end-of-central-directory record: a signature, 18 bytes of fields, then a comment of up
// to 65535 bytes.
constexpr std::size_t EndRecordSize = 22;
constexpr std::size_t MaxCommentLength = 0xFFFF;

// The entry count of an end record that holds more entries than its 16-bit field can say
// (with a zip64 record beside it, or without one, as some writers leave it).
constexpr std::size_t CountBeyondField = 0xFFFF;
// A central directory record: 46 bytes of fields, then the name, the extra field and the comment.
constexpr std::uint64_t DirectoryRecordSize = 46;

// Whether the stream ends in a whole end-of-central-directory record, the number of entries it
// counts and the size of the central directory it gives. The zip library takes the last
// signature it finds near the end, even when the stream stops inside the record's fields; such a
// stream holds no usable zip.
bool HasEndRecord(ZipInputWindows& input, std::uint64_t size, std::size_t& entries, std::uint64_t& directorySize)
{
    const std::uint64_t tail = std::min<std::uint64_t>(size, EndRecordSize + MaxCommentLength);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    if (!input.Seek(static_cast<std::int64_t>(size - tail), ZLIB_FILEFUNC_SEEK_SET) ||
        input.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    const std::size_t at = bytes.rfind("PK\x05\x06");
    if (at == std::string::npos || at + EndRecordSize > bytes.size())
        return false;
    const auto field = [&](std::size_t offset) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + offset])) |
               (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + offset + 1])) << 8);
    };
    entries = field(10);
    directorySize = field(12) | (std::uint64_t(field(14)) << 16);
    return at + EndRecordSize + field(20) <= bytes.size();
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
        std::size_t count = 0;
        std::uint64_t directorySize = 0;
        if (!HasEndRecord(input, streamSize, count, directorySize))
            return;
        // The zip library cannot open a zip that is nothing but its end record; such a zip is
        // valid and empty.
        if (count == 0)
        {
            empty = true;
            return;
        }
        file = unzOpen2_64("", &functions);
        if (file == nullptr)
            return;
        std::string name(MaxNameLength + 1, '\0');
        std::size_t listed = 0;
        std::uint64_t listedBytes = 0;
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
            ++listed;
            listedBytes += DirectoryRecordSize + info.size_filename + info.size_file_extra + info.size_file_comment;
            status = unzGoToNextFile(file);
        }
        // Without a zip64 record a full count field does not say where the list ends, and the
        // zip library reads on past it; a list that fills the central directory exactly is whole.
        if (status != UNZ_END_OF_LIST_OF_FILE && count == CountBeyondField && listed >= CountBeyondField &&
            listedBytes == directorySize)
            status = UNZ_END_OF_LIST_OF_FILE;
        if (status != UNZ_END_OF_LIST_OF_FILE)
        {
            unzClose(file);
            file = nullptr;
            entries.clear();
        }
    }

    // The current entry's data, exactly as long as declared; false on any shortfall, excess
    // or CRC mismatch.
    bool ReadCurrent(std::uint64_t declared, std::uint64_t stored, std::vector<char>& out)
    {
        if (unzOpenCurrentFile(file) != UNZ_OK)
            return false;
        std::vector<char> data;
        const std::uint64_t plausible = std::min(stored, streamSize) * MaxInflateRatio + FirstReadSize;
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
