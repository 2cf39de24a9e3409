// Editing a UTFString: inserting each kind of value (code points beyond 0xFFFF as pairs), erasing
// and replacing by index and by iterator, the position checks of every form, and the order of
// failures (a UTF-8 argument's invalid_data before out_of_range, the string unchanged).
#include "UTFStringTestUtil.h"

using qor::UTFString;
using namespace zorvane_test;

namespace
{

// Four units: index 4 is the end, and 5 the first index out of range. The pair takes indices 1 and
// 2, so edits there show whether a call works on units or on characters.
const Units kText = {0x0061, 0xD83D, 0xDE00, 0x0062};  // a, U+1F600, b

TEST(UTFStringEdit, InsertEachKindOfValue)
{
    // 0x10437 fits just where wchar_t is wider than 16 bits. Less 0x10000 it is 0x437, which gives
    // D801 DC37.
    const wchar_t wide[] = {static_cast<wchar_t>(0x10437), L'w', 0};
    const Units ab = {0x0061, 0x0062};
    const struct
    {
        const char* what;
        // A lambda without captures converts to this pointer. Each one builds its own string, so
        // no row depends on another, and returning by value copies the result before the temporary
        // it refers to is gone.
        UTFString (*edit)();
        Units want;
    } cases[] = {
        {"code point pairs",
         [] {
             // The u suffix selects the code point overload, and the count means code points: two
             // of them add four units.
             return FromUnits({0x61, 0x62}).insert(1, 2, 0x10437u);
         },
         {0x0061, 0xD801, 0xDC37, 0xD801, 0xDC37, 0x0062}},
        {"code point in the BMP",
         [] {
             // Index 2 is the size, where inserting amounts to appending.
             return FromUnits({0x61, 0x62}).insert(2, 2, 0xE9u);
         },
         {0x61, 0x62, 0xE9, 0xE9}},
        {"wchar_t beyond 0xFFFF",
         [] {
             return FromUnits({0x61, 0x62}).insert(0, 1, static_cast<wchar_t>(0x1F600));
         },
         {0xD83D, 0xDE00, 0x61, 0x62}},
        {"char sign-extended",
         [] {
             // The result depends on char being signed: 0xE9 is then -23, and widening it to a
             // unit gives FFE9, not 00E9.
             return FromUnits({0x61, 0x62}).insert(1, 1, static_cast<char>(0xE9));
         },
         {0x61, 0xFFE9, 0x62}},
        {"units",
         [] {
             // As unsigned short the value is taken as a unit, so lone surrogates go in as they
             // are.
             return FromUnits({0x61, 0x62}).insert(1, 3, static_cast<unsigned short>(0xD800));
         },
         {0x61, 0xD800, 0xD800, 0xD800, 0x62}},
        {"string",
         [] {
             return FromUnits({0x61, 0x62}).insert(1, UTFString("xy"));
         },
         {0x61, 0x78, 0x79, 0x62}},
        {"string range",
         [] {
             return FromUnits({0x61, 0x62}).insert(2, UTFString("wxyz"), 1, 2);
         },
         {0x61, 0x62, 0x78, 0x79}},
        {"string range cut",
         [] {
             // Nine units are asked for from index 3, but just the z is there.
             return FromUnits({0x61, 0x62}).insert(0, UTFString("wxyz"), 3, 9);
         },
         {0x7A, 0x61, 0x62}},
        {"UTF-8 bytes",
         [] {
             // The length counts bytes: two for E9, four for the pair and one for the first z,
             // which leaves the second z out.
             return FromUnits({0x61, 0x62}).insert(1, "\xC3\xA9\xF0\x9F\x98\x80zz", 7);
         },
         {0x61, 0xE9, 0xD83D, 0xDE00, 0x7A, 0x62}},
        {"zero-terminated units",
         [] {
             const unsigned short u[] = {0x78, 0x00, 0x79};
             return FromUnits({0x61, 0x62}).insert(1, u);
         },
         {0x61, 0x78, 0x62}},
        {"counted units",
         [] {
             // The same units as above, but the length carries the zero and what follows it into
             // the string.
             const unsigned short u[] = {0x78, 0x00, 0x79};
             return FromUnits({0x61, 0x62}).insert(1, u, 3);
         },
         {0x61, 0x78, 0x00, 0x79, 0x62}},
        {"itself",
         [] {
             // The source is the string being changed, so its units must be read as they were
             // before the tail moves: a, then ab, then b.
             UTFString s("ab");
             return s.insert(1, s);
         },
         {0x61, 0x61, 0x62, 0x62}},
    };
    for (const auto& c : cases)
        ExpectUnits(c.edit(), c.want, c.what);
    UTFString s = FromUnits(ab);
    // The length counts wide characters, not units: two of them become three units.
    ExpectUnits(s.insert(1, wide, 2), {0x61, 0xD801, 0xDC37, 0x77, 0x62}, "wide characters");
}

TEST(UTFStringEdit, FailuresLeaveTheStringUnchanged)
{
    UTFString s = FromUnits(kText);
    // A UTF-8 argument is decoded before its index is checked.
    ExpectInvalidData([&] { s.insert(99, "\xC0\x80", 2); }, "overlong UTF-8 sequence");
    // 41 80 passes verification and fails while decoding, after one unit has been produced. As the
    // index is valid, this shows that the unit does not slip into the string.
    ExpectInvalidData([&] { s.insert(1, "\x41\x80", 2); }, "invalid UTF-8 sequence header value");
    ExpectInvalidData([&] { s.append("\xE2\x82", 2); }, "bad UTF-8 continuation byte");
    // Valid text, so now the index decides: 5 is one past the end of the four units.
    EXPECT_THROW(s.insert(5, "ok", 2), std::out_of_range);
    EXPECT_THROW(s.insert(5, UTFString("x")), std::out_of_range);
    // Here the index into the inserted string is the one out of range.
    EXPECT_THROW(s.insert(0, UTFString("x"), 2, 1), std::out_of_range);
    EXPECT_THROW(s.insert(5, 1, 0x1F600u), std::out_of_range);
    EXPECT_THROW(s.insert(5, 1, static_cast<unsigned short>(1)), std::out_of_range);
    EXPECT_THROW(s.insert(5, L"w", 1), std::out_of_range);
    // Each of these 2^63 copies needs two units, and that product wraps to zero in a 64-bit
    // size_t. The limit must hold for the count before it is doubled, or nothing would be inserted
    // without an error.
    EXPECT_THROW(s.insert(0, UTFString::npos / 2 + 1, 0x1F600u), std::length_error);
    EXPECT_THROW(s.erase(5), std::out_of_range);
    EXPECT_THROW(s.replace(5, 1, UTFString("x")), std::out_of_range);
    EXPECT_THROW(s.replace(0, 1, UTFString("x"), 2, 1), std::out_of_range);
    // The index is checked even when no units are to be removed.
    EXPECT_THROW(s.replace(5, 0, 2, static_cast<unsigned short>(0x78)), std::out_of_range);
    ExpectUnits(s, kText);
    // At size() every form works at the end.
    s.insert(4, 1, 0x7Au).erase(5).replace(5, 3, UTFString("!"));
    ExpectUnits(s, {0x61, 0xD83D, 0xDE00, 0x62, 0x7A, 0x21});
}

TEST(UTFStringEdit, EraseAndReplaceRanges)
{
    // Counts reaching past the end are cut, so erase(3, 9) removes one unit. After the replacement
    // string a single number is a count from its front, which gives x out of xyz; with two numbers
    // the first is the start index, so 1, 9 gives yz.
    const struct
    {
        const char* what;
        UTFString (*edit)();
        Units want;
    } cases[] = {
        {"erase to the end", [] { return FromUnits(kText).erase(1, UTFString::npos); }, {0x61}},
        {"erase the pair", [] { return FromUnits(kText).erase(1, 2); }, {0x61, 0x62}},
        {"erase cut at the end",
         [] { return FromUnits(kText).erase(3, 9); },
         {0x61, 0xD83D, 0xDE00}},
        {"erase everything", [] { return FromUnits(kText).erase(); }, {}},
        {"replace by all",
         [] { return FromUnits(kText).replace(1, 2, UTFString("xyz")); },
         {0x61, 0x78, 0x79, 0x7A, 0x62}},
        {"replace by the first units",
         [] { return FromUnits(kText).replace(1, 2, UTFString("xyz"), 1); },
         {0x61, 0x78, 0x62}},
        {"replace by a range",
         [] { return FromUnits(kText).replace(0, 1, UTFString("xyz"), 1, 9); },
         {0x79, 0x7A, 0xD83D, 0xDE00, 0x62}},
        {"replace cut at the end",
         [] { return FromUnits(kText).replace(3, 9, UTFString("x")); },
         {0x61, 0xD83D, 0xDE00, 0x78}},
        {"replace by copies",
         [] { return FromUnits(kText).replace(1, 2, 3, static_cast<unsigned short>(0x2D)); },
         {0x61, 0x2D, 0x2D, 0x2D, 0x62}},
        {"replace iterators",
         [] {
             // The string needs a name here because both iterators must come from the same object.
             // They enclose the pair, and npos takes the whole replacement.
             UTFString s = FromUnits(kText);
             return s.replace(s.begin() + 1, s.begin() + 3, UTFString("xy"), UTFString::npos);
         },
         {0x61, 0x78, 0x79, 0x62}},
        {"replace iterators by the first unit",
         [] {
             UTFString s = FromUnits(kText);
             return s.replace(s.begin(), s.end(), UTFString("xy"), 1);
         },
         {0x78}},
        {"replace iterators by copies",
         [] {
             UTFString s = FromUnits(kText);
             return s.replace(s.begin() + 1, s.begin() + 3, 2, static_cast<unsigned short>(0x2E));
         },
         {0x61, 0x2E, 0x2E, 0x62}},
        {"replace by itself",
         [] {
             // The source is also the target: a, then the old abc, then c. Reading it after the
             // edit had begun would give something else.
             UTFString s("abc");
             return s.replace(1, 1, s);
         },
         {0x61, 0x61, 0x62, 0x63, 0x63}},
    };
    for (const auto& c : cases)
        ExpectUnits(c.edit(), c.want, c.what);
}

TEST(UTFStringEdit, EraseThroughIterators)
{
    UTFString s = FromUnits(kText);
    // Erasing by iterator removes one unit, not one character, so the follow DE00 stays behind
    // alone. The iterator returned points at the unit that took the erased one's place.
    UTFString::_fwd_iterator at = s.erase(s.begin() + 1);
    ExpectUnits(s, {0x61, 0xDE00, 0x62});
    EXPECT_EQ(at - s.begin(), 1);
    EXPECT_EQ(*at, 0xDE00);
    // Erasing at end() is accepted as doing nothing, unlike std::basic_string, where it is
    // undefined.
    at = s.erase(s.end());  // nothing at the end
    ExpectUnits(s, {0x61, 0xDE00, 0x62});
    EXPECT_TRUE(at == s.end());
    // The last iterator lies beyond the end and is treated as the end.
    at = s.erase(s.begin() + 1, s.begin() + 9);  // cut at the end
    ExpectUnits(s, {0x61});
    EXPECT_TRUE(at == s.end());
    s = FromUnits(kText);
    // Both iterators are taken again because the assignment above replaced the content. The range
    // covers a and the pair, and the result points at the b that is now first.
    at = s.erase(s.begin(), s.begin() + 3);
    ExpectUnits(s, {0x62});
    EXPECT_TRUE(at == s.begin());
}

TEST(UTFStringEdit, InsertThroughIteratorsChecksThePosition)
{
    UTFString s("ab");
    // The returned iterator refers to the inserted unit in the string as it now is.
    UTFString::_fwd_iterator at = s.insert(s.begin() + 1, static_cast<unsigned short>(0x78));
    ExpectUnits(s, {0x61, 0x78, 0x62});
    EXPECT_EQ(*at, 0x78);
    EXPECT_EQ(at - s.begin(), 1);
    // begin() and end() are asked for again in each call, since an insertion may move the storage.
    // The last two insertions use the same position, so D800 ends up in front of 77.
    s.insert(s.end(), 1, 0x1F600u);
    s.insert(s.begin(), 2, static_cast<char>(0xE9));
    s.insert(s.begin() + 2, 1, static_cast<wchar_t>(0x77));
    s.insert(s.begin() + 2, 1, static_cast<unsigned short>(0xD800));
    ExpectUnits(s, {0xFFE9, 0xFFE9, 0xD800, 0x77, 0x61, 0x78, 0x62, 0xD83D, 0xDE00});

    // A range of the string itself, copied before the storage moves.
    UTFString t("abc");
    t.insert(t.begin() + 1, t.begin(), t.end());
    ExpectUnits(t, {0x61, 0x61, 0x62, 0x63, 0x62, 0x63});

    UTFString other("xyz");
    const Units before = {0x61, 0x62, 0x63};
    UTFString u("abc");
    // Three positions that do not belong to the string: one past its end, one in another string,
    // and a default-constructed iterator. They can be kept across the loop because no call
    // succeeds in changing u.
    const UTFString::_fwd_iterator outside[] = {u.end() + 1, other.begin(),
                                                UTFString::_fwd_iterator()};
    for (const auto& i : outside)
    {
        EXPECT_THROW(u.insert(i, static_cast<unsigned short>(0x78)), std::out_of_range);
        // The source range is valid, so the exception must come from the position.
        EXPECT_THROW(u.insert(i, other.begin(), other.end()), std::out_of_range);
        EXPECT_THROW(u.insert(i, 1, 'x'), std::out_of_range);
        EXPECT_THROW(u.insert(i, 1, static_cast<unsigned short>(0x78)), std::out_of_range);
        EXPECT_THROW(u.insert(i, 1, 0x78u), std::out_of_range);
        EXPECT_THROW(u.insert(i, 1, static_cast<wchar_t>(0x78)), std::out_of_range);
        // Checked after each position, so a call that wrote before it threw would show up here.
        ExpectUnits(u, before);
    }
}

TEST(UTFStringEdit, AssignAndAppendIteratorRanges)
{
    UTFString source = FromUnits(kText);
    UTFString s;
    ExpectUnits(s.assign(source.begin() + 1, source.begin() + 3), {0xD83D, 0xDE00}, "assign");
    ExpectUnits(s.append(source.begin(), source.begin() + 1), {0xD83D, 0xDE00, 0x61}, "append");
    // The range lies in the string that has to grow from three to six units, so its content must
    // outlast a move of the storage.
    ExpectUnits(s.append(s.begin(), s.end()), {0xD83D, 0xDE00, 0x61, 0xD83D, 0xDE00, 0x61},
                "append itself");
    // Source and target overlap: the second half of the string becomes the whole of it.
    ExpectUnits(s.assign(s.begin() + 3, s.end()), {0xD83D, 0xDE00, 0x61},
                "assign a part of itself");
    // With first after last there is nothing to copy, and the assignment leaves the string empty
    // instead of computing a length from the negative distance.
    ExpectUnits(s.assign(source.end(), source.begin()), {}, "reversed range is empty");
}

}  // namespace
