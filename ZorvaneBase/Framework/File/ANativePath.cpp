// Strict UTF-8 check of path text and the conversion to the system's separator.
#include "ZorvaneBase/Framework/File/ANativePath.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace Zorvane
{

namespace
{

inline bool IsTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

// True when the n bytes at s are well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF). Runs of ASCII are skipped eight bytes at a time.
bool IsWellFormedUtf8(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n)
    {
        while (i + 8 <= n)
        {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i == n)
            break;
        const unsigned char c = s[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if (c < 0xC2) // a continuation byte, or the lead of an overlong two-byte form
            return false;
        if (c < 0xE0)
        {
            if (n - i < 2 || !IsTrail(s[i + 1]))
                return false;
            i += 2;
            continue;
        }
        if (c < 0xF0)
        {
            if (n - i < 3 || !IsTrail(s[i + 1]) || !IsTrail(s[i + 2]))
                return false;
            if (c == 0xE0 && s[i + 1] < 0xA0) // overlong
                return false;
            if (c == 0xED && s[i + 1] >= 0xA0) // U+D800 ... U+DFFF
                return false;
            i += 3;
            continue;
        }
        if (c < 0xF5)
        {
            if (n - i < 4 || !IsTrail(s[i + 1]) || !IsTrail(s[i + 2]) || !IsTrail(s[i + 3]))
                return false;
            if (c == 0xF0 && s[i + 1] < 0x90) // overlong
                return false;
            if (c == 0xF4 && s[i + 1] >= 0x90) // above U+10FFFF
                return false;
            i += 4;
            continue;
        }
        return false;
    }
    return true;
}

// The number of UTF-16 units the well-formed text decodes to: one per sequence, two for the
// four-byte sequences.
std::size_t Utf16Length(const unsigned char* s, std::size_t n)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < n; ++i)
        units += (IsTrail(s[i]) ? 0 : 1) + (s[i] >= 0xF0 ? 1 : 0);
    return units;
}

} // namespace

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

} // namespace Zorvane
