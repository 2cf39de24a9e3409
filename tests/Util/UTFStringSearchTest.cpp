// Searching a UTFString: unit sequences and code points from either end (pairs never split by the
// matching, whole needles even when they hold zero units), and the character-set searches that
// read a pair as one character.
#include "UTFStringTestUtil.h"

using qor::UTFString;
using namespace zorvane_test;

namespace
{

const size_t npos = UTFString::npos;
const Units kText = {0x0061, 0xD83D, 0xDE00, 0x0062};  // a, U+1F600, b

struct Hit
{
    const char* what;
    size_t got;
    size_t want;
};

// The searches run while the caller builds the list, so one that throws ends the test before any
// result is compared. A wrong result does not stop the loop, and its label tells which case
// failed.
void ExpectHits(std::initializer_list<Hit> hits)
{
    for (const Hit& h : hits)
        EXPECT_EQ(h.got, h.want) << h.what;
}

TEST(UTFStringSearch, UnitsAndCodePoints)
{
    const UTFString s = FromUnits(kText);
    // Where char is signed, the byte 0xE9 is -23, which widens to the unit 0xFFE9 and not to
    // 0x00E9.
    const UTFString signedByte = FromUnits({0x0041, 0xFFE9});
    // The argument's type picks the search: an unsigned short is one unit, an unsigned int a code
    // point, so 0x1F600u needs both units and is not found from 2. An empty needle matches at the
    // index itself up to the size, 4; find gives npos from 5, while rfind comes down to 4. For
    // rfind the index is the last start allowed. num counts converted units, not bytes: 2 keeps
    // the whole pair of the UTF-8 needle and drops c. The literals are split because b and c would
    // otherwise be read as part of the hex escape.
    ExpectHits({
        {"unit lead", s.find(static_cast<unsigned short>(0xD83D)), 1},
        {"unit trail from 3", s.find(static_cast<unsigned short>(0xDE00), 3), npos},
        {"code point", s.find(0x1F600u), 1},
        {"code point from 2", s.find(0x1F600u, 2), npos},
        {"code point as wchar_t", s.find(static_cast<wchar_t>(0x1F600)), 1},
        {"zero code point is empty", s.find(0u, 2), 2},
        {"zero code point at the end", s.find(0u, 4), 4},
        {"zero code point beyond", s.find(0u, 5), npos},
        {"char", s.find('b'), 3},
        {"char is sign-extended", signedByte.find(static_cast<char>(0xE9)), 1},
        {"unit at the end", s.find(static_cast<unsigned short>(0x62), 4), npos},
        {"rfind unit", s.rfind(static_cast<unsigned short>(0x61)), 0},
        {"rfind unit before index", s.rfind(static_cast<unsigned short>(0x62), 2), npos},
        {"rfind code point", s.rfind(0x1F600u), 1},
        {"rfind code point from 0", s.rfind(0x1F600u, 0), npos},
        {"rfind zero code point", s.rfind(0u, 2), 2},
        {"rfind zero code point beyond", s.rfind(0u), 4},
        {"rfind char", s.rfind('a', npos), 0},
        {"rfind on empty", UTFString().rfind(static_cast<unsigned short>(0)), npos},
        {"sequence", s.find(FromUnits({0xDE00, 0x62})), 2},
        {"empty sequence", s.find(UTFString(), 4), 4},
        {"empty sequence beyond", s.find(UTFString(), 5), npos},
        {"rfind empty sequence", s.rfind(UTFString(), 9), 4},
        {"rfind longer needle", s.rfind(FromUnits({0x61, 0xD83D, 0xDE00, 0x62, 0x63})), npos},
        {"UTF-8 needle",
         s.find("\xF0\x9F\x98\x80"
                "b"),
         1},
        {"UTF-8 needle cut by num",
         s.find("\xF0\x9F\x98\x80"
                "c",
                0, 2),
         1},
        {"rfind UTF-8 needle", s.rfind("b"), 3},
        {"wide needle", s.find(L"b"), 3},
        {"wide needle beyond 0xFFFF",
         s.rfind(std::wstring(1, static_cast<wchar_t>(0x1F600)).c_str()), 1},
    });
    // 0xE2 announces three bytes, but the terminating zero follows 0x82. In the next case 0x80 is
    // a continuation byte where a header must stand.
    ExpectInvalidData([&] { s.find("\xE2\x82"); }, "bad UTF-8 continuation byte");
    ExpectInvalidData([&] { s.rfind("\x80"); }, "invalid UTF-8 sequence header value");
}

TEST(UTFStringSearch, NeedleWithZeroUnitsMatchesAsAWhole)
{
    // Cut at its zero, the needle would be "a" and hit at 0 (find) or 3 (rfind).
    const UTFString hay = FromUnits({0x61, 0x00, 0x62, 0x61, 0x00, 0x63});
    const UTFString needle = FromUnits({0x61, 0x00, 0x63});
    EXPECT_EQ(hay.find(needle), 3u);
    EXPECT_EQ(hay.find(needle, 4), npos);
    // The whole needle fits only at 0; cut to "a" it would hit the last unit, 3.
    EXPECT_EQ(FromUnits({0x61, 0x00, 0x63, 0x61}).rfind(needle), 0u);
    EXPECT_EQ(hay.rfind(FromUnits({0x61, 0x00, 0x64})), npos);
    // Units given by pointer end at their first zero; num beyond the needle is cut to it.
    const Units b = {0x62, 0x00, 0x63};
    // The pointer form stops at the zero, so the needle is just 0x62, found at 2; all three units
    // together occur nowhere in hay. The zero inside b matters, since a vector adds no terminator
    // of its own.
    EXPECT_EQ(hay.find(b.data(), 0, 100), 2u);
    EXPECT_EQ(hay.rfind(b.data(), npos, 100), 2u);
    EXPECT_EQ(hay.find(needle.data(), 1, 3), 3u);
    EXPECT_EQ(hay.find("c", 0, 100), 5u);
    EXPECT_EQ(hay.rfind(L"ab", npos, 100), npos);
    // num 1 cuts the needle to "a", whose last place is 3; the full "ab" above is not in hay.
    EXPECT_EQ(hay.rfind(L"ab", npos, 1), 3u);
}

TEST(UTFStringSearch, CharacterSetsReadPairsAsOneCharacter)
{
    const UTFString s = FromUnits(kText);
    // This equals the trail at index 2 of s, so a scan by single units would wrongly report 2.
    const UTFString loneTrail = FromUnits({0xDE00});
    const UTFString b = FromUnits({0x62});
    const UTFString emoji = FromUnits({0xD83D, 0xDE00});
    // Here num limits the stretch of s that is scanned, not the set. Forward from 0, num 3 covers
    // units 0 to 2 and misses b at 3, while 4 reaches it. Backward from 3, num 1 covers only unit
    // 3, and 4 reaches a at 0. A hit on a pair is reported at its lead: the last character that is
    // not b is at 1, not 2. A start beyond the end gives npos, even at npos - 1, where adding to
    // the index could wrap around.
    ExpectHits({
        // At index 1 the pair reads as U+1F600, and the scan steps past its trail.
        {"lone trail in the set", s.find_first_of(loneTrail), npos},
        {"lone trail from the trail itself", s.find_first_of(loneTrail, 2), 2},
        {"pair in the set", s.find_first_of(emoji), 1},
        {"pair as a code point", s.find_first_of(0x1F600u), 1},
        {"pair as a wchar_t", s.find_first_of(static_cast<wchar_t>(0x1F600)), 1},
        {"within num", s.find_first_of(b, 0, 3), npos},
        {"num reaching it", s.find_first_of(b, 0, 4), 3},
        {"index at the end", s.find_first_of(b, 4), npos},
        {"index far beyond", s.find_first_of(b, npos - 1), npos},
        {"first not of a", s.find_first_not_of('a'), 1},
        {"first not of the pair", s.find_first_not_of(emoji, 1), 3},
        {"first not of everything", s.find_first_not_of(FromUnits({0x61, 0x62, 0xD83D, 0xDE00})),
         npos},
        {"unit set", s.find_first_of(static_cast<unsigned short>(0x62)), 3},
        {"last of b from npos", s.find_last_of(b), 3},
        {"last of b from size", s.find_last_of(b, 4), 3},
        {"last of b from 2", s.find_last_of(b, 2), npos},
        // From the trail the scan moves back to the lead.
        {"last of the pair from the trail", s.find_last_of(emoji, 2), 1},
        {"last of the code point", s.find_last_of(0x1F600u), 1},
        {"last of a lone trail", s.find_last_of(loneTrail), npos},
        {"last of with num 1", s.find_last_of(UTFString("a"), 3, 1), npos},
        {"last of with num 4", s.find_last_of(UTFString("a"), 3, 4), 0},
        {"last not of b", s.find_last_not_of(b), 1},
        {"last not of b and the pair", s.find_last_not_of(FromUnits({0x62, 0xD83D, 0xDE00})), 0},
        {"last not of char", s.find_last_not_of(static_cast<char>(0x62)), 1},
        {"last not of unit", s.find_last_not_of(static_cast<unsigned short>(0x62), 0), 0},
        {"last not of wchar_t", s.find_last_not_of(static_cast<wchar_t>(0x62), 3), 1},
        {"last on empty", UTFString().find_last_of(b), npos},
        {"last not on empty", UTFString().find_last_not_of(b), npos},
        {"first on empty", UTFString().find_first_not_of(b), npos},
    });
}

}  // namespace
