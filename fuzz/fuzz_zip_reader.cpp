// Fuzz target of the zip entry reader: any bytes are taken as a zip file, then every name its
// central directory lists (as far as the directory can be walked) is read, and so are a few
// names it does not list. A read that fails must leave the bytes alone; one that succeeds must
// give exactly the size the directory declares for that name.
#include "FuzzCheck.h"

#include "ZorvanePoco/AArchiveZipReaderImpl.h"
#include "ZorvanePoco/internal/ZipFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Zorvane;

std::uint64_t Field(const std::string& bytes, std::size_t at, int width)
{
    return ZipField(bytes.data() + at, width);
}

constexpr std::uint64_t Unknown = UINT64_MAX;

// Every name of the central directory with the size declared for it (Unknown when the name is
// listed more than once, or when the zip has 64-bit records, which this walk does not read).
// The directory is taken to end where the end record begins, so bytes in front of the zip move
// it.
std::map<std::string, std::uint64_t> ListedNames(const std::string& bytes)
{
    std::map<std::string, std::uint64_t> names;
    const std::size_t tail =
        std::min(bytes.size(), ZipEndRecord::Size + ZipEndRecord::MaxCommentLength);
    const std::size_t found = FindZipEndRecord(bytes.data() + bytes.size() - tail, tail);
    if (found == tail)
        return names;
    const std::size_t end = bytes.size() - tail + found;
    const std::size_t directorySize = Field(bytes, end + ZipEndRecord::DirectorySize, 4);
    if (directorySize > end)
        return names;
    const bool zip64 = end >= Zip64Locator::Size &&
                       Field(bytes, end - Zip64Locator::Size, 4) == Zip64Locator::Signature;
    std::size_t at = end - directorySize;
    for (std::uint64_t i = 0, n = Field(bytes, end + ZipEndRecord::Entries, 2); i < n; ++i)
    {
        if (at + ZipDirectoryRecord::Size > bytes.size() ||
            Field(bytes, at, 4) != ZipDirectoryRecord::Signature)
            break;
        const std::size_t length = Field(bytes, at + ZipDirectoryRecord::NameLength, 2);
        if (at + ZipDirectoryRecord::Size + length > bytes.size())
            break;
        const std::uint64_t size = Field(bytes, at + ZipDirectoryRecord::UncompressedSize, 4);
        const auto added = names.emplace(bytes.substr(at + ZipDirectoryRecord::Size, length),
                                         zip64 || size == ZipValue::Marker32 ? Unknown : size);
        if (!added.second)
            added.first->second = Unknown;
        at += ZipDirectoryRecord::Size + length +
              Field(bytes, at + ZipDirectoryRecord::ExtraLength, 2) +
              Field(bytes, at + ZipDirectoryRecord::CommentLength, 2);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    Zorvane::AArchiveZipReaderImpl zip(in);
    const bool valid = zip.IsValid();
    std::map<std::string, std::uint64_t> names = ListedNames(bytes);
    for (const char* unlisted : {"", "a", "../x", "not listed"})
        names.emplace(unlisted, Unknown);
    const std::vector<char> sentinel = {'k', 'e', 'p', 't'};
    for (const auto& name : names)
    {
        std::vector<char> out = sentinel;
        if (zip.Read(out, name.first))
        {
            zfuzz::Require(valid);
            zfuzz::Require(name.second == Unknown || out.size() == name.second);
        }
        else
        {
            zfuzz::Require(out == sentinel);
        }
    }
    return 0;
}
