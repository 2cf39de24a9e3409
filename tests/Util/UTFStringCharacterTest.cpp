// Character-level access of UTFString: reading across surrogate pairs, replacing a character
// (the change of length it reports, the index check before anything is read), and single values
// of each kind as units: a char by sign extension, a code point as one unit or a pair.
#include "UTFStringTestUtil.h"

using qor::UTFString;
using namespace zorvane_test;

namespace
{

const Units kMixed = {0x0041, 0x00E9, 0xD83D, 0xDE00};  // A, é, U+1F600

TEST(UTFStringCharacters, ReadingAcrossPairs)
{
    const UTFString s = FromUnits(kMixed);
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.length_Characters(), 3u);
    EXPECT_EQ(s.getChar(1), 0xE9u);
    EXPECT_EQ(s.getChar(2), 0x1F600u);
    EXPECT_EQ(s.getChar(3), 0xDE00u);  // a trail on its own
    EXPECT_TRUE(s.inString(0x1F600u));
    EXPECT_FALSE(s.inString(0xDE00u));  // only inside the pair
    EXPECT_FALSE(s.inString(0xD83Du));
    const UTFString lone = FromUnits({0xDE00, 0xD83D});
    EXPECT_TRUE(lone.inString(0xDE00u));
    EXPECT_TRUE(lone.inString(0xD83Du));
    EXPECT_EQ(lone.length_Characters(), 2u);
}

TEST(UTFStringCharacters, SetCharReportsTheChangeOfLength)
{
    const struct
    {
        Units before;
        size_t index;
        unsigned int cp;
        int result;
        Units after;
    } cases[] = {
        {{0x0061, 0xD83D, 0xDE00}, 1, 0x42, -1, {0x0061, 0x0042}},
        {{0x0061, 0xD83D, 0xDE00}, 1, 0x1F601, 0, {0x0061, 0xD83D, 0xDE01}},
        {{0x0061, 0x0062}, 0, 0x1F600, 1, {0xD83D, 0xDE00, 0x0062}},
        {{0x0061, 0x0062}, 1, 0x63, 0, {0x0061, 0x0063}},
        {{0x0061, 0xD83D, 0xDE00}, 2, 0x43, 0, {0x0061, 0xD83D, 0x0043}},  // the trail alone
        {{0x0061, 0xD83D, 0xDE00}, 2, 0x10437, 1, {0x0061, 0xD83D, 0xD801, 0xDC37}},
        {{0xD83D}, 0, 0x110000, 1, {0xD800, 0xDC00}},  // a lone lead is one unit; the value wraps
        {{0xD83D, 0xDE00, 0x0062}, 0, 0xD800, -1, {0xD800, 0x0062}},
    };
    for (const auto& c : cases)
    {
        UTFString s = FromUnits(c.before);
        const std::string what = Hex(c.before) + " @" + std::to_string(c.index);
        EXPECT_EQ(s.setChar(c.index, c.cp), c.result) << what;
        ExpectUnits(s, c.after, what);
    }
}

TEST(UTFStringCharacters, SetCharBeyondTheEndChangesNothing)
{
    UTFString s = FromUnits({0x0061, 0xD83D});
    s.reserve(2);
    for (size_t index : {size_t(2), size_t(3), UTFString::npos})
    {
        EXPECT_THROW(s.setChar(index, 0x1F600u), std::out_of_range) << index;
        ExpectUnits(s, {0x0061, 0xD83D});
    }
    UTFString empty;
    EXPECT_THROW(empty.setChar(0, 0x41u), std::out_of_range);
    EXPECT_TRUE(empty.empty());
}

TEST(UTFStringCharacters, SingleValuesOfEachKind)
{
    UTFString s;
    s = static_cast<char>(0xE9);
    ExpectUnits(s, {0xFFE9}, "char is sign-extended");
    s = 'A';
    ExpectUnits(s, {0x0041}, "ASCII char");
    s = static_cast<unsigned short>(0xD800);
    ExpectUnits(s, {0xD800}, "unit");
    s = 0x1F600u;
    ExpectUnits(s, {0xD83D, 0xDE00}, "code point");
    s = 0xFFFFu;
    ExpectUnits(s, {0xFFFF}, "code point in the BMP");

    s.clear();
    s.push_back(static_cast<char>(0x80));
    s.push_back(static_cast<unsigned short>(0xDE00));
    s.push_back(0x1F600u);
    s.push_back(0x110000u);
    s.push_back(0x41u);
    ExpectUnits(s, {0xFF80, 0xDE00, 0xD83D, 0xDE00, 0xD800, 0xDC00, 0x0041}, "push_back");

    s.clear();
    s.append(2, static_cast<char>(0xFF));
    s.append(2, static_cast<unsigned short>(0x62));
    s.append(2, 0x10437u);
    s.append(0, 0x10437u);
    ExpectUnits(s, {0xFFFF, 0xFFFF, 0x0062, 0x0062, 0xD801, 0xDC37, 0xD801, 0xDC37},
                "append copies");
    EXPECT_THROW(s.append(UTFString::npos / 2 + 1, 0x10437u), std::length_error);
    EXPECT_EQ(s.size(), 8u);
}

}  // namespace
