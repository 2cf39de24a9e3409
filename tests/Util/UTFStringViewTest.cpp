// The UTF-8, wide and UTF-32 views of UTFString: their content by the pairing rule, lone
// surrogates kept through every view, wide input with characters beyond 0xFFFF, and the life of
// the conversion buffer (reused per kind, rewritten on each request, never copied or swapped).
#include "UTFStringTestUtil.h"

#include <cwchar>

using qor::UTFString;
using namespace zorvane_test;

namespace
{

std::vector<unsigned int> UTF32Of(const UTFString& s)
{
    const UTFString::utf32_string& v = s.asUTF32();
    return std::vector<unsigned int>(v.begin(), v.end());
}

std::vector<unsigned int> WideOf(const UTFString& s)
{
    const std::wstring& w = s.asWStr();
    std::vector<unsigned int> out;
    for (wchar_t c : w)
        out.push_back(static_cast<unsigned int>(c));
    return out;
}

TEST(UTFStringViews, EveryViewByThePairingRule)
{
    const struct
    {
        Units units;
        std::string utf8;
        std::vector<unsigned int> utf32;
    } cases[] = {
        {{0x0041, 0x00E9, 0xD83D, 0xDE00},
         Bytes({0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}),
         {0x41, 0xE9, 0x1F600}},
        // Lone surrogates: a lead at the end, a trail first, a lead before a non-trail.
        {{0xD800}, Bytes({0xED, 0xA0, 0x80}), {0xD800}},
        {{0xDC00, 0x0041, 0xDBFF},
         Bytes({0xED, 0xB0, 0x80, 0x41, 0xED, 0xAF, 0xBF}),
         {0xDC00, 0x41, 0xDBFF}},
        {{0xD83D, 0x0041, 0xDE00, 0xD83D},
         Bytes({0xED, 0xA0, 0xBD, 0x41, 0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD}),
         {0xD83D, 0x41, 0xDE00, 0xD83D}},
        // A pair after a trail, units at the length boundaries, and an embedded zero.
        {{0xDE00, 0xDBFF, 0xDFFF, 0x07FF, 0x0800, 0xFFFF, 0x0000},
         Bytes({0xED, 0xB8, 0x80, 0xF4, 0x8F, 0xBF, 0xBF, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF,
                0xBF, 0x00}),
         {0xDE00, 0x10FFFF, 0x7FF, 0x800, 0xFFFF, 0}},
        {{}, "", {}},
    };
    for (const auto& c : cases)
    {
        const UTFString s = FromUnits(c.units);
        const std::string what = Hex(c.units);
        EXPECT_EQ(HexBytes(s.asUTF8()), HexBytes(c.utf8)) << what;
        EXPECT_EQ(std::string(s.asUTF8_c_str(), c.utf8.size() + 1), c.utf8 + '\0') << what;
        EXPECT_EQ(UTF32Of(s), c.utf32) << what;
        EXPECT_EQ(s.asUTF32_c_str()[c.utf32.size()], 0u) << what;
        EXPECT_EQ(WideOf(s), std::vector<unsigned int>(c.units.begin(), c.units.end())) << what;
        EXPECT_EQ(s.asWStr_c_str()[c.units.size()], L'\0') << what;
        EXPECT_EQ(s.length_Characters(), c.utf32.size()) << what;
        // Each view reads back to the same units.
        ExpectUnits(UTFString(s.asUTF8()), c.units, what + " from UTF-8");
        ExpectUnits(UTFString(s.asWStr()), c.units, what + " from wide");
    }
}

TEST(UTFStringViews, LongTextBeyondTheFastRuns)
{
    UTFString s;
    std::string utf8;
    for (int i = 0; i < 40; ++i)
    {
        s.append(UTFString("plain ascii run "));
        s.push_back(0x1F600u);
        s.push_back(static_cast<unsigned short>(0xDC00));  // lone trail after a pair
        s.push_back(0x4E2Du);
        utf8 += "plain ascii run " +
                Bytes({0xF0, 0x9F, 0x98, 0x80, 0xED, 0xB0, 0x80, 0xE4, 0xB8, 0xAD});
    }
    EXPECT_EQ(s.asUTF8(), utf8);
    EXPECT_EQ(s.asUTF32().size(), 40u * 19u);
    EXPECT_EQ(s.asUTF32()[16], 0x1F600u);
    EXPECT_EQ(s.asUTF32()[17], 0xDC00u);
}

TEST(UTFStringViews, WideCharactersBeyond0xFFFFBecomePairs)
{
    static_assert(sizeof(wchar_t) == 4, "the wide cases below need a 32-bit wchar_t");
    const wchar_t text[] = {L'a',
                            static_cast<wchar_t>(0xE9),
                            static_cast<wchar_t>(0x1F600),
                            static_cast<wchar_t>(0xD800),
                            static_cast<wchar_t>(0x110000),
                            0};
    const Units units = {0x0061, 0x00E9, 0xD83D, 0xDE00, 0xD800, 0xD800, 0xDC00};
    ExpectUnits(UTFString(text), units, "zero-terminated");
    ExpectUnits(UTFString(std::wstring(text)), units, "std::wstring");
    ExpectUnits(UTFString(text, 3), {0x0061, 0x00E9, 0xD83D, 0xDE00}, "first three");
    UTFString s;
    ExpectUnits(s.append(text, 3), {0x0061, 0x00E9, 0xD83D, 0xDE00}, "append");
    // The wide view gives one element per unit.
    EXPECT_EQ(WideOf(UTFString(text)), std::vector<unsigned int>(units.begin(), units.end()));
    // Single wide characters follow the same rule.
    s = static_cast<wchar_t>(0x1F600);
    ExpectUnits(s, {0xD83D, 0xDE00}, "operator=");
    s = static_cast<wchar_t>(0xE9);
    ExpectUnits(s, {0x00E9}, "operator= in the BMP");
    s.push_back(static_cast<wchar_t>(0x10437));
    s.append(2, static_cast<wchar_t>(0x41));
    ExpectUnits(s, {0x00E9, 0xD801, 0xDC37, 0x0041, 0x0041}, "push_back and append");
    EXPECT_EQ(s.compare(1, 2, text + 2, 1), -1);  // D801 DC37 sorts before D83D DE00
    EXPECT_EQ(s.compare(1, 2, std::wstring(1, static_cast<wchar_t>(0x10437)).c_str(), 1), 0);
}

TEST(UTFStringViews, BufferIsReusedPerKindAndRewrittenOnEachRequest)
{
    UTFString s("abc");
    const std::string& first = s.asUTF8();
    s.push_back(0xE9u);
    EXPECT_EQ(first, "abc");  // a view does not follow later changes
    const std::string& second = s.asUTF8();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, Bytes({'a', 'b', 'c', 0xC3, 0xA9}));
    EXPECT_EQ(static_cast<std::string>(s), first);
    // Another kind replaces the buffer object (first is no longer valid from here on).
    EXPECT_EQ(static_cast<std::wstring>(s), std::wstring(L"abc\u00e9"));
    EXPECT_EQ(s.asWStr(), std::wstring(L"abc\u00e9"));
    EXPECT_EQ(s.asUTF32().size(), 4u);

    // A copy starts without a buffer; assignment and swap leave each buffer where it was.
    const std::string& mine = s.asUTF8();
    UTFString copy(s);
    copy.assign(UTFString("xyz"));
    EXPECT_EQ(copy.asUTF8(), "xyz");
    EXPECT_EQ(mine, Bytes({'a', 'b', 'c', 0xC3, 0xA9}));
    UTFString other("q");
    const std::string& theirs = other.asUTF8();
    s.swap(other);
    EXPECT_EQ(mine, Bytes({'a', 'b', 'c', 0xC3, 0xA9}));
    EXPECT_EQ(theirs, "q");
    EXPECT_EQ(&s.asUTF8(), &mine);
    EXPECT_EQ(mine, "q");
    EXPECT_EQ(other.asUTF8(), Bytes({'a', 'b', 'c', 0xC3, 0xA9}));
    // A string assigned its own view decodes it back unchanged.
    other.assign(other.asUTF8());
    EXPECT_EQ(other.asUTF8(), Bytes({'a', 'b', 'c', 0xC3, 0xA9}));
}

}  // namespace
