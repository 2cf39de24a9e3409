// Fuzz target of the zip entry reader: any bytes are taken as a zip file, then every name its
// central directory lists (as far as the directory can be walked) is read, and so are a few
// names it does not list. A read that fails must leave the bytes alone; one that succeeds must
// give exactly the size the directory declares for that name.
#include "FuzzCheck.h"

#include "ZorvanePoco/AArchiveZipReaderImpl.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::uint32_t Field(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

constexpr std::uint32_t Unknown = 0xFFFFFFFF;

// Every name of the central directory with the size declared for it (Unknown when the name is
// listed more than once, or when the zip has 64-bit records, which this walk does not read).
// The directory is taken to end where the end record begins, as the reader takes it, so bytes
// in front of the zip move it.
std::map<std::string, std::uint32_t> ListedNames(const std::string& bytes)
{
    std::map<std::string, std::uint32_t> names;
    const std::size_t end = bytes.rfind("PK\x05\x06");
    if (end == std::string::npos || end + 22 > bytes.size())
        return names;
    const std::size_t directorySize = Field(bytes, end + 12, 4);
    if (directorySize > end)
        return names;
    const bool zip64 = end >= 20 && Field(bytes, end - 20, 4) == 0x07064b50;
    std::size_t at = end - directorySize;
    for (std::uint32_t i = 0, n = Field(bytes, end + 10, 2); i < n; ++i)
    {
        if (at + 46 > bytes.size() || Field(bytes, at, 4) != 0x02014b50)
            break;
        const std::size_t length = Field(bytes, at + 28, 2);
        if (at + 46 + length > bytes.size())
            break;
        const auto added = names.emplace(bytes.substr(at + 46, length), zip64 ? Unknown : Field(bytes, at + 24, 4));
        if (!added.second)
            added.first->second = Unknown;
        at += 46 + length + Field(bytes, at + 30, 2) + Field(bytes, at + 32, 2);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    Zorvane::AArchiveZipReaderImpl zip(in);
    const bool valid = zip.IsValid();
    std::map<std::string, std::uint32_t> names = ListedNames(bytes);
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
