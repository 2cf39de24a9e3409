// Ordering of UTFString by unit value (pairs sort before U+E000-U+FFFF), the sub-range forms of
// compare with converted text, and the container basics: copies of a range, bounds of at and [],
// resizing and the size limits.
#include "UTFStringTestUtil.h"

using qor::UTFString;
using namespace zorvane_test;

namespace
{

TEST(UTFStringCompare, OrderByUnitValue)
{
    // The first differing unit decides, and a text that is a prefix of the other sorts first. A
    // zero is a unit like any other: 61 00 62 and 61 00 61 differ in the third place.
    const struct
    {
        Units a, b;
        // Compared for equality, so compare has to return exactly -1, 0 or 1 and not just a value
        // of the right sign.
        int result;
    } cases[] = {
        {{0x61, 0x62}, {0x61, 0x62, 0x63}, -1},
        {{0x61, 0x62, 0x63}, {0x61, 0x62}, 1},
        {{0x61, 0x62}, {0x61, 0x62}, 0},
        {{}, {}, 0},
        {{}, {0x00}, -1},
        {{0xE000}, {0xD83D, 0xDE00}, 1},  // U+E000 after U+1F600
        {{0xFFFF}, {0x0001}, 1},          // units compare unsigned
        {{0x61, 0x00, 0x62}, {0x61, 0x00, 0x61}, 1},
    };
    for (const auto& c : cases)
    {
        const UTFString a = FromUnits(c.a), b = FromUnits(c.b);
        const std::string what = Hex(c.a) + " vs " + Hex(c.b);
        EXPECT_EQ(a.compare(b), c.result) << what;
        // The six operators must agree with the one result, so that sorting and equality cannot
        // drift apart.
        EXPECT_EQ(a == b, c.result == 0) << what;
        EXPECT_EQ(a != b, c.result != 0) << what;
        EXPECT_EQ(a < b, c.result < 0) << what;
        EXPECT_EQ(a <= b, c.result <= 0) << what;
        EXPECT_EQ(a > b, c.result > 0) << what;
        EXPECT_EQ(a >= b, c.result >= 0) << what;
        // npos is cut to the length of a. The explicit size keeps zeros inside b in the
        // comparison.
        EXPECT_EQ(a.compare(0, UTFString::npos, b.data(), b.size()), c.result) << what;
    }
    // The pointer form reads up to the first zero unit.
    const Units zeroed = {0x61, 0x00, 0x62, 0x00};
    // Of the four units just the first is read, so "a" is equal and "ab" is longer.
    EXPECT_EQ(UTFString("a").compare(zeroed.data()), 0);
    EXPECT_EQ(UTFString("ab").compare(zeroed.data()), 1);
}

TEST(UTFStringCompare, SubRangesOfEitherSide)
{
    const UTFString s("xabcx");
    EXPECT_EQ(s.compare(1, 3, UTFString("abc")), 0);
    // The string has five units; 99 from index 1 is cut to the four that remain.
    EXPECT_EQ(s.compare(1, 99, UTFString("abcx")), 0);
    // An index equal to the size is allowed and gives an empty range; 6 below is past it and
    // throws.
    EXPECT_EQ(s.compare(5, 1, UTFString()), 0);
    EXPECT_EQ(s.compare(1, 3, UTFString("--abc--"), 2, 3), 0);
    EXPECT_EQ(s.compare(1, 3, UTFString("--abd--"), 2, 3), -1);
    // A single number after the other string is where its range starts, here reading "ab" to the
    // end, so "abc" is the longer one.
    EXPECT_EQ(s.compare(1, 3, UTFString("--ab"), 2), 1);
    EXPECT_EQ(s.compare(1, 3, "abcdef", 3), 0);
    EXPECT_EQ(s.compare(0, 1, L"xyz", 1), 0);
    EXPECT_THROW(s.compare(6, 1, UTFString("a")), std::out_of_range);
    // The second string's index is checked as well: 2 is past the size of "a".
    EXPECT_THROW(s.compare(0, 1, UTFString("a"), 2, 1), std::out_of_range);
    EXPECT_THROW(s.compare(6, 1, L"a", 1), std::out_of_range);
    // Text in UTF-8 is decoded first: its error comes before the index check.
    ExpectInvalidData([&] { s.compare(6, 1, "\xC0\x80", 2); }, "overlong UTF-8 sequence");
    // The same index with valid text, which shows that the range check is reached once decoding
    // succeeds.
    EXPECT_THROW(s.compare(6, 1, "ab", 2), std::out_of_range);
}

TEST(UTFStringContainer, RangesAndBounds)
{
    const UTFString four = FromUnits({0x61, 0x62, 0x63, 0x64});
    // Index 5 is past the four units and throws, while index 4 is the end and gives an empty
    // string.
    EXPECT_THROW(UTFString(four, 5, 1), std::out_of_range);
    EXPECT_TRUE(UTFString(four, 4, 1).empty());
    ExpectUnits(UTFString(four, 1, 2), {0x62, 0x63});
    ExpectUnits(UTFString(four, 2), {0x63, 0x64});
    ExpectUnits(four.substr(3, 99), {0x64});
    ExpectUnits(four.substr(), {0x61, 0x62, 0x63, 0x64});
    EXPECT_THROW(four.substr(5), std::out_of_range);

    UTFString s;
    ExpectUnits(s.assign(four, 1, 2), {0x62, 0x63}, "assign range");
    // Five units are asked for from index 3, but one is left to append.
    ExpectUnits(s.append(four, 3, 5), {0x62, 0x63, 0x64}, "append range");
    EXPECT_THROW(s.append(four, 5, 1), std::out_of_range);
    EXPECT_THROW(s.assign(four, 5, 1), std::out_of_range);
    // The two failed calls above must not have changed the string.
    ExpectUnits(s, {0x62, 0x63, 0x64});

    EXPECT_EQ(four.at(3), 0x64);
    EXPECT_EQ(four[0], 0x61);
    EXPECT_THROW(four.at(4), std::out_of_range);
    // Unlike std::basic_string, the index operator checks its bound too and does not hand out the
    // terminator at size().
    EXPECT_THROW(four[4], std::out_of_range);
    // Writes are plain unit writes with no check of surrogates, so a pair can be put together one
    // half at a time.
    s[0] = 0xD800;
    s.at(1) = 0xDC00;
    ExpectUnits(s, {0xD800, 0xDC00, 0x64}, "writes through at and []");
    EXPECT_THROW(s[3] = 1, std::out_of_range);
}

TEST(UTFStringContainer, SizesAndCapacity)
{
    // The cast makes the fill value a unit.
    UTFString s(3, static_cast<unsigned short>(0x7A));
    ExpectUnits(s, {0x7A, 0x7A, 0x7A});
    s.resize(5, 0xD800);
    ExpectUnits(s, {0x7A, 0x7A, 0x7A, 0xD800, 0xD800}, "grown");
    s.resize(1);
    ExpectUnits(s, {0x7A}, "cut");
    s.resize(2);
    ExpectUnits(s, {0x7A, 0x00}, "grown with zeros");
    EXPECT_EQ(s.length(), 2u);
    s.reserve(100);
    EXPECT_GE(s.capacity(), 100u);
    // This is 2^63 - 2, a value that needs a 64-bit size_t.
    EXPECT_EQ(s.max_size(), 9223372036854775806u);
    // Sizes beyond the limit are refused with length_error, and the string keeps its two units.
    EXPECT_THROW(s.reserve(s.max_size() + 1), std::length_error);
    EXPECT_THROW(s.resize(UTFString::npos), std::length_error);
    ExpectUnits(s, {0x7A, 0x00});
    s.clear();
    EXPECT_TRUE(s.empty());
    // An empty string still has a terminator to read.
    EXPECT_EQ(s.c_str()[0], 0u);
    const Units withZero = {0x61, 0x00, 0x62, 0x00};
    EXPECT_EQ(UTFString(withZero.data()).size(), 1u);
    EXPECT_EQ(UTFString(withZero.data(), 3).size(), 3u);
    // Builds 61, then 62 from the third unit up to its zero, then two counted units whose zero is
    // kept.
    s.assign(withZero.data());
    s.append(withZero.data() + 2);
    s.append(withZero.data(), 2);
    ExpectUnits(s, {0x61, 0x62, 0x61, 0x00});
    UTFString self("abc");
    const UTFString& alias = self;
    // Source and target are the same object, so the content must not be released before it is
    // copied.
    self = alias;
    ExpectUnits(self, {0x61, 0x62, 0x63}, "self-assignment");
}

}  // namespace
