// AStringUtil: UTF-8 and wide text, the UTF-8 test, comparison, Base64, UUIDs, splitting and
// regular-expression replacement. The locale-bound ANSI conversions are in AStringUtilLocale.cpp.
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include "ZorvaneBase/Util/internal/QorUTFCore.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/regex.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <utf8.h>

#include <cctype>
#include <cstdint>
#include <ostream>

namespace Zorvane
{

namespace
{

const std::string s_Blank;

}  // namespace

// A reference bound to the one string of this file, so code that hands out Blank hands out the
// same object and copies nothing.
const std::string& AStringUtil::Blank = s_Blank;

// UTF-8 and wide text

std::wstring AStringUtil::Utf82W(const std::string& text)
{
    // A UTF-16 text never has more units than its UTF-8 form has bytes; the decoder stores
    // blocks of 16 and needs that much room beyond.
    std::wstring wide(text.size() + 16, L'\0');
    // The 16 spare elements also keep wide non-empty for an empty text, so there is an element to
    // point at.
    wchar_t* out = &wide[0];
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (;;)
    {
        // Well-formed text is decoded by the strict rules; a sequence they refuse goes to utfcpp,
        // which throws its own error for it.
        const qor::utf::UTF8Result r =
            qor::utf::decodeUTF8<qor::utf::StrictRules>(begin + i, text.size() - i, out);
        // Both positions move past the part already decoded before the fault is looked at, so that
        // i stands on the refused sequence.
        i += r.bytes;
        out += r.units;
        if (r.fault == qor::utf::UTF8Fault::None)
            break;
        const char* it = text.data() + i;
        // If utf8::next throws, the half-filled wide is simply discarded. If it accepts the
        // sequence, its character is stored below and the decoder resumes behind it.
        const std::uint32_t cp = utf8::next(it, text.data() + text.size());
        i = std::size_t(it - text.data());
        std::uint16_t lead, trail;
        // Computed for every cp but used only above 0xFFFF: U+1F600 becomes 0xD83D and 0xDE00.
        qor::utf::splitPair(cp, lead, trail);
        if (cp > 0xFFFF)
        {
            *out++ = wchar_t(lead);
            *out++ = wchar_t(trail);
        }
        else
            *out++ = wchar_t(cp);
    }
    // Cuts off the unused room; without this the result would end in zero characters.
    wide.resize(std::size_t(out - wide.data()));
    return wide;
}

std::string AStringUtil::W2Utf8(const std::wstring& text)
{
    // A result equal to the size means that no element was refused. Testing first means nothing is
    // encoded from a text that will throw.
    const std::size_t bad = qor::utf::firstOutsideBMP(text.data(), text.size());
    if (bad < text.size())
        throw utf8::invalid_code_point(static_cast<std::uint32_t>(text[bad]));
    // Three bytes are the most a character up to 0xFFFF needs: U+20AC takes E2 82 AC, while "A"
    // takes one. The resize then trims to the count written.
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(
        qor::utf::encodeUTF8(text.data(), text.size(), reinterpret_cast<unsigned char*>(&utf8[0])));
    return utf8;
}

// Tests and comparison

int AStringUtil::CompareNoCase(const std::string& a, const std::string& b)
{
    // Read as unsigned because std::tolower is undefined for negative values other than EOF, which
    // bytes above 0x7F could give as plain char.
    const auto* x = reinterpret_cast<const unsigned char*>(a.c_str());
    const auto* y = reinterpret_cast<const unsigned char*>(b.c_str());
    for (;; ++x, ++y)
    {
        const int cx = std::tolower(*x);
        const int cy = std::tolower(*y);
        // Equal zeros mean both texts ended together. If one ends first its zero differs: "ab"
        // against "abc" gives 0 - 'c', which is negative. ParseBool relies on the zero result for
        // "TRUE" and "true".
        if (cx != cy || cx == 0)
            return cx - cy;
    }
}

bool AStringUtil::IsTextUTF8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const qor::utf::UTF8Result r = qor::utf::decodeUTF8<qor::utf::StructuralRules>(
        p, text.size(), static_cast<std::uint16_t*>(nullptr));
    // An ASCII prefix as long as the text means there is no non-ASCII byte; for empty text both
    // are 0, hence false.
    return r.fault == qor::utf::UTF8Fault::None &&
           qor::utf::asciiPrefix(p, text.size()) != text.size();
}

// Base64

void AStringUtil::EncodeBase64(const std::vector<char>& bytes, std::ostream& out)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Indexed by the byte count modulo 3: one left-over byte needs two signs, two need one.
    static const char* const padding[3] = {"", "==", "="};

    // Characters are gathered in a small buffer and written as they fill it.
    char buffer[4096];
    std::size_t used = 0;
    auto flush = [&]() {
        out.write(buffer, std::streamsize(used));
        used = 0;
    };
    const std::size_t n = bytes.size();
    // Unsigned, so that a byte above 0x7F does not spread sign bits over its neighbours in the
    // group.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3)
    {
        if (used + 4 > sizeof buffer)
            flush();
        // Three bytes form 24 bits, read as four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        const std::uint32_t group = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8) |
                                    std::uint32_t(in[i + 2]);
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
        buffer[used++] = alphabet[(group >> 6) & 0x3F];
        buffer[used++] = alphabet[group & 0x3F];
    }
    // The tail with its padding takes at most four characters, so one check covers both branches
    // and the padding loop.
    if (used + 4 > sizeof buffer)
        flush();
    if (n - i == 1)
    {
        // The missing low bits count as zero: "M" gives 19 and 16, so "TQ" and then "==".
        const std::uint32_t group = std::uint32_t(in[i]) << 16;
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
    }
    else if (n - i == 2)
    {
        const std::uint32_t group = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8);
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
        buffer[used++] = alphabet[(group >> 6) & 0x3F];
    }
    const char* pad = padding[n % 3];
    while (*pad)
        buffer[used++] = *pad++;
    if (used > 0)
        flush();
}

// UUIDs

std::string AStringUtil::NewUUID()
{
    // A generator per call: each draws its bytes from the system's random source.
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

// Splitting and replacing

void AStringUtil::Split(const std::string& text, const std::string& delimiters,
                        std::vector<std::string>& out, bool compress)
{
    // Compression does not remove empty pieces at the ends: "a=1; b=2;" cut at " ;,&" gives "a=1",
    // "b=2" and "". ParseParameter drops the last for lack of "=".
    boost::algorithm::split(out, text, boost::is_any_of(delimiters),
                            compress ? boost::algorithm::token_compress_on
                                     : boost::algorithm::token_compress_off);
}

std::string AStringUtil::regex_replace(const std::string& text, const std::string& pattern,
                                       const std::function<std::string(const std::string&)>& fn)
{
    // Compiled on each call, so a bad pattern throws before fn is called.
    const boost::regex expression(pattern);
    std::string result;
    // Marks the end of the text already handled; what lies between it and the next match is copied
    // unchanged.
    auto last = text.begin();
    for (boost::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
    {
        const boost::smatch& match = *it;
        result.append(last, match[0].first);
        // Matches are sought in text, not in result, so what fn returns is never searched again.
        // With "[0-9]+" and an fn that adds brackets, "a1b22" becomes "a[1]b[22]".
        result += fn(match.str(0));
        last = match[0].second;
    }
    // Copies the rest after the last match, or the whole text when nothing matched.
    result.append(last, text.end());
    return result;
}

}  // namespace Zorvane
