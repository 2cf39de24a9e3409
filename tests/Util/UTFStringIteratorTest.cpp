// UTFString's iterators: unit steps and random access in both directions, character steps over
// surrogate pairs, reading and replacing characters through an iterator, comparisons across the
// const and non-const kinds, and use with standard algorithms.
#include "UTFStringTestUtil.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

using qor::UTFString;
using namespace zorvane_test;

namespace
{

// Unit 0 is a, 1 the lead, 2 the trail and 3 b: four units but three characters. The offsets
// expected below rest on this layout.
const Units kText = {0x0061, 0xD83D, 0xDE00, 0x0062};  // a, U+1F600, b

// is_same wants the tag itself, so a tag derived from random_access_iterator_tag would fail too.
template <class It>
constexpr bool IsRandomAccess()
{
    return std::is_same<typename std::iterator_traits<It>::iterator_category,
                        std::random_access_iterator_tag>::value;
}
static_assert(IsRandomAccess<UTFString::_fwd_iterator>(), "forward iterator category");
static_assert(IsRandomAccess<UTFString::_const_rev_iterator>(), "reverse iterator category");
static_assert(std::is_same<std::iterator_traits<UTFString::_const_fwd_iterator>::reference,
                           const unsigned short&>::value,
              "const iterators give read-only units");
static_assert(
    std::is_same<std::iterator_traits<UTFString::_rev_iterator>::value_type, unsigned short>::value,
    "units");

TEST(UTFStringIterators, UnitStepsAndRandomAccess)
{
    UTFString s = FromUnits(kText);
    UTFString::_fwd_iterator i = s.begin();
    ++i;
    ++i;
    EXPECT_EQ(*i++, 0xDE00);  // ++ enters the middle of the pair
    EXPECT_EQ(*i, 0x62);
    EXPECT_EQ(*--i, 0xDE00);
    EXPECT_EQ(*i--, 0xDE00);
    EXPECT_EQ(*i, 0xD83D);
    EXPECT_EQ(i[2], 0x62);
    EXPECT_EQ(*(i + 2), 0x62);
    EXPECT_EQ(*(2 + s.begin()), 0xDE00);
    EXPECT_EQ(*(s.end() - 1), 0x62);
    i += 2;
    i -= 3;
    EXPECT_TRUE(i == s.begin());
    *i = 0x41;
    i[3] = 0x42;
    ExpectUnits(s, {0x41, 0xD83D, 0xDE00, 0x42});
    EXPECT_EQ(s.end() - s.begin(), 4);

    // Const and non-const kinds compare and subtract with each other.
    const UTFString& cs = s;
    // begin() of the non-const s gives the non-const kind, so this line also needs its conversion
    // to the const kind.
    UTFString::_const_fwd_iterator c = s.begin() + 1;
    EXPECT_TRUE(c == s.begin() + 1);
    EXPECT_TRUE(s.begin() + 1 == c);
    EXPECT_TRUE(c != s.begin());
    EXPECT_TRUE(s.begin() < c && c < cs.end() && c <= c && cs.end() > c && c >= s.begin());
    // c stands at 1, so the distances are 4 - 1 = 3 and 1 - 4 = -3: left minus right.
    EXPECT_EQ(cs.end() - c, 3);
    EXPECT_EQ(c - s.end(), -3);
    EXPECT_EQ(c[0], 0xD83D);
    // Value-initialized iterators of one type must compare equal, as the standard asks of forward
    // iterators.
    EXPECT_TRUE(UTFString::_fwd_iterator() == UTFString::_fwd_iterator());
}

TEST(UTFStringIterators, ReverseKindsReferToTheUnitBefore)
{
    UTFString s = FromUnits(kText);
    EXPECT_EQ(*s.rbegin(), 0x62);
    EXPECT_EQ(s.rbegin()[1], 0xDE00);
    EXPECT_EQ(*(s.rbegin() + 1), 0xDE00);
    EXPECT_EQ(*(1 + s.rbegin()), 0xDE00);
    EXPECT_EQ(*(s.rend() - 1), 0x61);
    EXPECT_EQ(s.rend() - s.rbegin(), 4);
    Units backwards;
    for (UTFString::_rev_iterator r = s.rbegin(); r != s.rend(); r++)
        backwards.push_back(*r);
    EXPECT_EQ(Hex(backwards), Hex(Units{0x62, 0xDE00, 0xD83D, 0x61}));

    const UTFString& cs = s;
    UTFString::_const_rev_iterator c = s.rbegin();
    EXPECT_TRUE(c == cs.rbegin());
    // Order follows the direction of travel: rbegin() is less than rend(), although it refers to a
    // later unit of the text.
    EXPECT_TRUE(c < cs.rend() && s.rend() > c && c <= s.rbegin() && cs.rend() >= c);
    // One step and then two lead from unit 3 to unit 0; the three single steps back below undo
    // them.
    ++c;
    c += 2;
    EXPECT_EQ(*c, 0x61);
    c--;
    --c;
    c -= 1;
    EXPECT_TRUE(c == s.rbegin());
    EXPECT_EQ(c[3], 0x61);
    UTFString::_rev_iterator r = s.rbegin();
    *r = 0x7A;
    r[3] = 0x79;
    ExpectUnits(s, {0x79, 0xD83D, 0xDE00, 0x7A});
}

TEST(UTFStringIterators, CharacterStepsOverPairs)
{
    UTFString s = FromUnits(kText);
    UTFString::_fwd_iterator i = s.begin();
    // The chained call works on i itself: 0 to 1 over a, then 1 to 3 over the pair. If moveNext()
    // returned a copy, i would stop at 1.
    i.moveNext().moveNext();
    EXPECT_EQ(i - s.begin(), 3);
    EXPECT_TRUE(i.moveNext() == s.end());
    i = s.end();
    i.movePrev();
    EXPECT_EQ(i - s.begin(), 3);
    i.movePrev();
    EXPECT_EQ(i - s.begin(), 1);  // the lead
    i.movePrev();
    EXPECT_TRUE(i == s.begin());

    // Lone surrogates are characters of one unit.
    const UTFString lone = FromUnits({0xDE00, 0xD83D, 0x61, 0xD83D});
    UTFString::_const_fwd_iterator c = lone.begin();
    EXPECT_EQ(c.moveNext() - lone.begin(), 1);
    EXPECT_EQ(c.moveNext() - lone.begin(), 2);
    EXPECT_EQ(c.moveNext() - lone.begin(), 3);
    // A lead in the last unit has nothing to pair with, so the step is one unit and ends exactly
    // at end().
    EXPECT_TRUE(c.moveNext() == lone.end());
    EXPECT_EQ(c.movePrev().getCharacter(), 0xD83Du);
    EXPECT_EQ(c.movePrev().getCharacter(), 0x61u);
}

TEST(UTFStringIterators, ReadAndReplaceCharacters)
{
    UTFString s = FromUnits(kText);
    EXPECT_EQ((s.begin() + 1).getCharacter(), 0x1F600u);
    // Reading starts at the iterator's own unit and does not look back for a lead, so the trail
    // comes out alone.
    EXPECT_EQ((s.begin() + 2).getCharacter(), 0xDE00u);
    UTFString::_fwd_iterator i = s.begin() + 1;
    // The result is the change in length in units: two replaced by one gives -1. i keeps its index
    // and now refers to the new unit.
    EXPECT_EQ(i.setCharacter(0x41), -1);
    ExpectUnits(s, {0x61, 0x41, 0x62});
    EXPECT_EQ(i - s.begin(), 1);
    EXPECT_EQ(*i, 0x41);

    // Growing past the capacity moves the storage; the iterator follows.
    UTFString t("xy");
    t.reserve(2);
    UTFString::_fwd_iterator j = t.begin() + 1;
    for (int k = 0; k < 3; ++k)
    {
        // Filling up to the capacity leaves no spare unit. In round 0 the one-unit y becomes a
        // pair, so the string must grow by 1; later rounds replace a pair with a pair and return
        // 0.
        t.append(t.capacity() - t.size(), static_cast<unsigned short>(0x2E));
        EXPECT_EQ(j.setCharacter(0x1F600u + k), k == 0 ? 1 : 0);
        EXPECT_EQ(j - t.begin(), 1);
        EXPECT_EQ(j.getCharacter(), 0x1F600u + k);
    }
}

TEST(UTFStringIterators, StandardAlgorithms)
{
    UTFString s("dcba");
    std::sort(s.begin(), s.end());
    ExpectUnits(s, {0x61, 0x62, 0x63, 0x64});
    std::reverse(s.begin(), s.end());
    ExpectUnits(s, {0x64, 0x63, 0x62, 0x61});
    const UTFString& cs = s;
    EXPECT_EQ(std::distance(cs.begin(), cs.end()), 4);
    EXPECT_EQ(*std::find(cs.rbegin(), cs.rend(), 0x63), 0x63);
    const Units copy(cs.rbegin(), cs.rend());
    EXPECT_EQ(Hex(copy), Hex(Units{0x61, 0x62, 0x63, 0x64}));
    // lower_bound needs ascending order; s holds dcba, so only the reverse view qualifies: a, b,
    // c, d, with c at 2.
    EXPECT_EQ(std::lower_bound(cs.rbegin(), cs.rend(), static_cast<unsigned short>(0x63)) -
                  cs.rbegin(),
              2);
}

}  // namespace
