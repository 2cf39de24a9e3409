// Every path query and building operation on arbitrary text. Malformed UTF-8 must be refused
// with std::system_error; well-formed text must give pieces of itself and well-formed results.
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include <utf8.h>

#include "FuzzCheck.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"

using zfuzz::Require;
using Zorvane::APath;

namespace
{

bool IsWellFormed(const std::string& text)
{
    try
    {
        Zorvane::CheckPathText(text);
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The second path of the binary operations: the text after its first zero byte, if any.
    const std::size_t cut = text.find('\0');
    // (never empty: an empty name leaves a path unconverted, which the first checks cover).
    std::string other = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    if (other.empty())
        other = "x";
    const APath path(text);

    (void)path.IsFullPath();
    Require(path == path);
    (void)(path != APath(other));
    Require(path.AppendFileName("").GetString() == text);
    (void)path.ToANSI();

    // utfcpp's validator is the independent judge of well-formed UTF-8.
    const bool wellFormed = IsWellFormed(text);
    Require(wellFormed == utf8::is_valid(text.begin(), text.end()));
    try
    {
        const std::string directory = path.GetDirectory();
        const std::string name = path.GetFileName();
        const std::string extension = path.GetExtension();
        Require(wellFormed);
        Require(text.compare(0, directory.size(), directory) == 0);
        Require(name.size() <= text.size() &&
                text.compare(text.size() - name.size(), name.size(), name) == 0);
        Require(extension.size() < name.size() || extension.empty());
        Require(name.find_first_of("\\/") == std::string::npos);

        const std::string results[] = {
            path.ReplaceExtenstion("png").GetString(),
            path.AppendFileName(other).GetString(),
            APath::CombinePath(text, other),
            path.Append(APath(other)).GetString(),
        };
        for (const std::string& result : results)
        {
            Require(IsWellFormed(result));
            Require(result.find('\\') == std::string::npos);
        }
        Require(path.ToUtf8() == text.substr(0, cut));
        // The system is given the text only when it holds no zero byte.
        try
        {
            const std::string native = Zorvane::ToNativePath(text);
            Require(cut == std::string::npos && native.find('\\') == std::string::npos);
        }
        catch (const std::system_error& e)
        {
            Require(cut != std::string::npos && e.code() == std::errc::invalid_argument);
        }
        APath normalized(text);
        normalized.Normalize();
        Require(normalized.GetString().size() + 1 >= text.size());
    }
    catch (const std::system_error&)
    {
        Require(!wellFormed || !IsWellFormed(other));
    }
    return 0;
}
