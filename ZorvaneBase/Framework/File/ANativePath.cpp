// Strict UTF-8 check of path text and the conversion to the system's separator.
#include "ZorvaneBase/Framework/File/ANativePath.h"

#include "ZorvaneBase/Util/internal/QorUTFCore.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace Zorvane
{

namespace
{

// True when the n bytes at s are well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF).
bool IsWellFormedUtf8(const unsigned char* s, std::size_t n)
{
    return qor::utf::decodeUTF8<qor::utf::StrictRules>(s, n, static_cast<std::uint16_t*>(nullptr))
               .fault == qor::utf::UTF8Fault::None;
}

// The number of UTF-16 units the well-formed text decodes to: one per sequence, two for the
// four-byte sequences.
std::size_t Utf16Length(const unsigned char* s, std::size_t n)
{
    return qor::utf::decodeUTF8<qor::utf::StrictRules>(s, n, static_cast<std::uint16_t*>(nullptr))
        .units;
}

}  // namespace

void CheckPathText(const std::string& text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    if (!IsWellFormedUtf8(s, text.size()))
        throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence),
                                "path text is not valid UTF-8");
    // Fewer bytes than the limit can never decode to more units than it.
    if (text.size() > std::size_t(INT_MAX) && Utf16Length(s, text.size()) > std::size_t(INT_MAX))
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "path text too long");
}

std::string ToNativePath(const std::string& text)
{
    CheckPathText(text);
    // The system reads a path up to its first zero byte: a path with one inside would name
    // another file than the one its text describes ("evil.exe\0.txt" is not a ".txt").
    if (text.find('\0') != std::string::npos)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "path text holds a zero byte");
    std::string native(text);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

bool TryNativePath(const std::string& text, std::string& native)
{
    try
    {
        native = ToNativePath(text);
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

}  // namespace Zorvane
