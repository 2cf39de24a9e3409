#include "ZorvaneBase/Framework/Serialize/AArchive.h"

#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/ALocalScope.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Zorvane
{

namespace
{

// The user's default locale, or the classic locale when the environment names one that cannot
// be built.
std::locale UserDefaultLocale()
{
    try
    {
        return std::locale("");
    }
    catch (const std::runtime_error&)
    {
        return std::locale::classic();
    }
}

// The double rounded to the nearest float; beyond the float range that is ±infinity.
float NarrowToFloat(double value)
{
    // Half a unit in the last place above the largest float: from there on, values round up
    // out of range.
    const double overflow = 0x1.ffffffp127;
    if (value >= overflow)
        return std::numeric_limits<float>::infinity();
    if (value <= -overflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

AArchive::~AArchive() = default;

// Overloads through the virtual ones

bool AArchive::Serialize(const std::string& name, APath& value)
{
    std::string text = value.GetString();
    const bool result = Serialize(name, text);
    value = APath(text, APath::CODE_TYPE_ANSI);
    return result;
}

bool AArchive::Serialize(const std::string& name, AElementId& value)
{
    int id = value.AsInt();
    const bool result = Serialize(name, id);
    value = AElementId(id);
    return result;
}

bool AArchive::Serialize(const std::string& name, float& value)
{
    double wide = value;
    const bool result = Serialize(name, wide);
    value = NarrowToFloat(wide);
    return result;
}

bool AArchive::Serialize(const std::string& name, bool& value)
{
    int number = value ? 1 : 0;
    const bool result = Serialize(name, number);
    value = number != 0;
    return result;
}

bool AArchive::Serialize(const std::string& name, std::wstring& value)
{
    if (GetType() == ST_WRITE)
    {
        std::string text = AStringUtil::W2Utf8(value);
        return Serialize(name, text);
    }
    std::string text;
    const bool result = Serialize(name, text);
    value = AStringUtil::Utf82W(text);
    return result;
}

// Whole files

bool AArchive::ReadBufferFromFile(const APath& path, std::vector<char>& buffer)
{
    ALocalScope scope(UserDefaultLocale());
    std::string native;
    if (!TryNativePath(path.GetString(), native))
        return false;
    // Only a regular file has a size to read in full: a pipe or a device would block or give no
    // size, and a directory opens as a stream here.
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error))
        return false;
    std::ifstream file(native, std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size < 0 || !file)
        return false;

    std::vector<char> bytes(static_cast<std::size_t>(size) + 1);
    file.read(bytes.data(), size);
    if (file.gcount() != size)
        return false;
    bytes.back() = '\0';
    buffer.swap(bytes);
    return true;
}

bool AArchive::WriteBufferToFile(const APath& path, const std::vector<char>& buffer)
{
    ALocalScope scope(UserDefaultLocale());
    std::string native;
    if (!TryNativePath(path.GetString(), native))
        return false;
    std::ofstream file(native, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.close();
    return !file.fail();
}

} // namespace Zorvane
