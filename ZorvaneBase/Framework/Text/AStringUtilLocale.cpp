// AStringUtil: the conversions between the user's ANSI encoding and wide or UTF-8 text.
//
// The user's default locale comes from the environment. When it names no locale, or one that
// is not installed, the C library would fall back to plain ASCII; C.UTF-8 stands in instead, so
// that no character is refused only because the environment is bare.
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <boost/locale/encoding.hpp>
#include <boost/locale/generator.hpp>
#include <boost/locale/info.hpp>
#include <boost/locale/util.hpp>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Zorvane
{

namespace
{

const char* const kFallbackLocale = "C.UTF-8";

bool IsPlainC(const char* name)
{
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// Sets the category of the process locale to the user's default locale.
void SetUserLocale(int category)
{
    const char* name = std::setlocale(category, "");
    if (name == nullptr || IsPlainC(name))
        std::setlocale(category, kFallbackLocale);
}

bool IsInstalled(const std::string& name)
{
    locale_t loc = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t(0));
    if (loc == locale_t(0))
        return false;
    freelocale(loc);
    return true;
}

// The encoding of the system locale for Boost.Locale, worked out once per locale name.
std::string SystemEncoding()
{
    static std::mutex mutex;
    static std::map<std::string, std::string> encodings;

    const std::string name = boost::locale::util::get_system_locale(false);
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = encodings.find(name);
    if (found != encodings.end())
        return found->second;
    const std::string effective =
        name.empty() || IsPlainC(name.c_str()) || !IsInstalled(name) ? kFallbackLocale : name;
    boost::locale::generator generator;
    const std::locale locale = generator(effective);
    const std::string encoding = std::use_facet<boost::locale::info>(locale).encoding();
    encodings.emplace(name, encoding);
    return encoding;
}

[[noreturn]] void ThrowTooLong()
{
    throw std::length_error("string too long");
}

}  // namespace

// ANSI <-> wide

std::wstring AStringUtil::ANSI2Unicode(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    SetUserLocale(LC_CTYPE);
    const std::size_t count = std::mbstowcs(nullptr, text.c_str(), 0);
    if (count == std::size_t(-1))
        ThrowTooLong();
    if (count == 0)
        return std::wstring();
    std::wstring chars(count, L'\0');
    std::mbstowcs(&chars[0], text.c_str(), count);
    if (sizeof(wchar_t) == 2)
        return chars;
    // The C library gives whole code points; characters beyond U+FFFF become surrogate pairs.
    std::wstring units;
    units.reserve(count);
    for (const wchar_t w : chars)
    {
        auto cp = static_cast<std::uint32_t>(w);
        if (cp > 0xFFFF)
        {
            cp -= 0x10000;
            units += wchar_t(0xD800 + (cp >> 10));
            units += wchar_t(0xDC00 + (cp & 0x3FF));
        }
        else
            units += w;
    }
    return units;
}

std::string AStringUtil::Unicode2ANSI(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    SetUserLocale(LC_ALL);
    // Surrogate pairs are joined into the code points the C library expects; a lone surrogate
    // cannot be converted. The text ends at its first zero character.
    std::wstring chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size() && text[i] != L'\0'; ++i)
    {
        const auto unit = static_cast<std::uint32_t>(text[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
            static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00 &&
            static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFF)
        {
            const auto low = static_cast<std::uint32_t>(text[++i]);
            chars += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            ThrowTooLong();
        else
            chars += text[i];
    }
    const std::size_t count = std::wcstombs(nullptr, chars.c_str(), 0);
    if (count == std::size_t(-1))
        ThrowTooLong();
    if (count == 0)
        return std::string();
    std::string ansi(count, '\0');
    std::wcstombs(&ansi[0], chars.c_str(), count);
    return ansi;
}

// ANSI <-> UTF-8

std::string AStringUtil::ANSI2Utf8(const std::string& text)
{
    return boost::locale::conv::to_utf<char>(text, SystemEncoding(), boost::locale::conv::skip);
}

std::string AStringUtil::Utf8ToANSI(const std::string& text)
{
    return boost::locale::conv::from_utf<char>(text, SystemEncoding(), boost::locale::conv::skip);
}

}  // namespace Zorvane
