// Fuzzes UTF-8 decoding into UTFString and the operations on what it decodes. The first eight
// bytes choose a code point, a position and a count; the rest is the text. Whatever decodes must
// come back unchanged through each of the three views, and search, insert and erase must keep
// the string consistent at any position, inside or outside the text.
#include "ZorvaneBase/Util/QorUTFString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

using qor::UTFString;

namespace
{

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned char head[8] = {};
    const size_t headSize = size < 8 ? size : 8;
    std::memcpy(head, data, headSize);
    const std::string text(reinterpret_cast<const char*>(data) + headSize, size - headSize);
    unsigned int cp;
    std::memcpy(&cp, head, 4);
    cp &= 0x1FFFFF;  // mostly Unicode-sized values, some beyond 0x10FFFF
    const size_t pos = head[4] | size_t(head[5]) << 8;
    const size_t num = head[6] % 8;
    const bool beyondEnd = (head[7] & 1) != 0;

    UTFString s;
    try
    {
        s.assign(text);
    }
    catch (const UTFString::invalid_data&)
    {
        // A text refused by verification leaves the string empty here; one stopped by a stray
        // byte leaves what came before it. Either way carry on with what is held.
    }

    // Every view reads back to the same units.
    const UTFString units(s);
    check(UTFString(s.asUTF8()) == units);
    check(std::strlen(s.asUTF8_c_str()) <= s.asUTF8().size());
    check(UTFString(s.asWStr()) == units);
    const UTFString::utf32_string& utf32 = s.asUTF32();
    check(utf32.size() == s.length_Characters());
    UTFString rebuilt;
    for (unsigned int c : utf32)
        rebuilt.push_back(c);
    check(rebuilt == units);

    // A hit of a code point holds its unit, or begins with its pair (values wrap above 0x10FFFF).
    const size_t at = s.find(cp, pos % (s.size() + 2));
    if (at != UTFString::npos && cp != 0)
    {
        if (cp > 0xFFFF)
            check(s.getChar(at) == ((cp - 0x10000) & 0xFFFFF) + 0x10000);
        else
            check(s[at] == cp);
    }
    const size_t last = s.rfind(cp);
    check(at == UTFString::npos || cp == 0 || last >= at);
    const size_t firstOf = s.find_first_of(s.substr(0, 3), pos);
    check(firstOf == UTFString::npos || firstOf < s.size());
    const size_t lastNotOf = s.find_last_not_of(units, pos, num);
    check(lastNotOf == UTFString::npos);

    // Insert and erase at a position inside the text or just beyond it.
    const size_t index = beyondEnd ? s.size() + 1 + pos % 4 : pos % (s.size() + 1);
    const size_t before = s.size();
    try
    {
        s.insert(index, num, cp);
        check(index <= before);
        check(s.size() == before + num * UTFString::_utf16_char_length(cp));
        s.erase(index, num * UTFString::_utf16_char_length(cp));
        check(s == units);
        UTFString::_fwd_iterator i = s.insert(s.begin() + static_cast<std::ptrdiff_t>(index),
                                              static_cast<unsigned short>(cp));
        check(*i == static_cast<unsigned short>(cp));
        s.erase(i);
        check(s == units);
        s.erase(index, num);
        check(s.size() == before - (num < before - index ? num : before - index));
        if (!s.empty())
            s.setChar(s.size() - 1, cp);
    }
    catch (const std::out_of_range&)
    {
        check(index > before);
        check(s == units);
    }
    return 0;
}
