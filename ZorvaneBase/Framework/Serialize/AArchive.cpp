#include "ZorvaneBase/Framework/Serialize/AArchive.h"

#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"
#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/ALocalScope.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"
#include "ZorvaneBase/Util/internal/QorFloatNarrowing.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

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

}  // namespace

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
    value = qor::narrowToFloat(wide);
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
    // Only a regular file is read; what the path names is told by the opened descriptor, so
    // neither a FIFO nor one swapped in for the file can block the call.
    AFileDescriptor file = OpenRegularFile(native);
    if (!file.IsOpen())
        return false;
    try
    {
        std::vector<char> bytes;
        if (!ReadToEnd(file.Get(), bytes))
            return false;
        bytes.push_back('\0');
        buffer.swap(bytes);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

bool AArchive::WriteBufferToFile(const APath& path, const std::vector<char>& buffer)
{
    ALocalScope scope(UserDefaultLocale());
    std::string native;
    if (!TryNativePath(path.GetString(), native))
        return false;
    AFileReplacement file(native);
    return file.IsOpen() && file.Write(buffer.data(), buffer.size()) && file.Commit();
}

}  // namespace Zorvane
