// UTF-8 and UTF-16 codec of UTFString: sequence lengths, single code points both ways, the
// verification of whole texts with its error texts, and decoding into the string, including the
// prefix a stray byte leaves behind.
#include "UTFStringTestUtil.h"

#include <cstring>
#include <string>
#include <vector>

using qor::UTFString;
using namespace zorvane_test;

namespace
{

// These texts are handed to ExpectInvalidData as the expected message, so the wording raised by
// the codec and the wording here have to change together.
const char* const kHeader = "invalid UTF-8 sequence header value";
const char* const kContinuation = "bad UTF-8 continuation byte";
const char* const kOverlong = "overlong UTF-8 sequence";
const char* const kUTF32 = "invalid UTF-32 value";

// The table takes the lowest and highest header byte of each length from two to six, for example
// 0xE0 and 0xEF for three bytes. Lengths five and six belong to the old 31-bit form of UTF-8,
// which this codec still accepts.
TEST(UTFStringCodec, SequenceLengthFromFirstByte)
{
    const struct
    {
        // Kept as int so that a failing row prints a number; an unsigned char would be streamed as
        // a character.
        int byte;
        size_t len;
    } cases[] = {
        {0x00, 1}, {0x7F, 1}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3},
        {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFD, 6},
    };
    // The cast picks the overload that reads a header byte. An unsigned int argument picks the one
    // that measures a code point, as the next test does.
    for (const auto& c : cases)
        EXPECT_EQ(UTFString::_utf8_char_length(static_cast<unsigned char>(c.byte)), c.len)
            << c.byte;
    // 0x80 and 0xBF are the ends of the continuation range and cannot begin a sequence; 0xFE and
    // 0xFF lie above the last six-byte header, 0xFD.
    for (int stray : {0x80, 0xBF, 0xFE, 0xFF})
        ExpectInvalidData([&] { UTFString::_utf8_char_length(static_cast<unsigned char>(stray)); },
                          kHeader, std::to_string(stray));
    // A start byte is one outside 0x80 to 0xBF. Both ends of that range are checked, then the
    // neighbour on either side, 0xC0 and 0x7F.
    EXPECT_FALSE(UTFString::_utf8_start_char(0x80));
    EXPECT_FALSE(UTFString::_utf8_start_char(0xBF));
    EXPECT_TRUE(UTFString::_utf8_start_char(0xC0));
    EXPECT_TRUE(UTFString::_utf8_start_char(0x7F));
}

TEST(UTFStringCodec, CodePointsEncodeAndDecodeByteForByte)
{
    // The rows sit where the length changes: 0x7FF is the last two-byte value and 0x800 the first
    // of three, 0xFFFF the last of three, 0x200000 the first of five. For 0x800 the payload splits
    // into 0000, 100000 and 000000, which gives E0 A0 80. The values above 0x10FFFF are outside
    // Unicode but must still make the round trip.
    const struct
    {
        unsigned int cp;
        std::string bytes;
    } cases[] = {
        {0x41, Bytes({0x41})},
        {0x7FF, Bytes({0xDF, 0xBF})},
        {0x800, Bytes({0xE0, 0xA0, 0x80})},
        {0xD800, Bytes({0xED, 0xA0, 0x80})},  // a surrogate value is encoded like any other
        {0xFFFF, Bytes({0xEF, 0xBF, 0xBF})},
        {0x1F600, Bytes({0xF0, 0x9F, 0x98, 0x80})},
        {0x110000, Bytes({0xF4, 0x90, 0x80, 0x80})},
        {0x200000, Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
        {0x7FFFFFFF, Bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF})},
    };
    for (const auto& c : cases)
    {
        // The longest sequence is six bytes, so seven leave one spare.
        unsigned char out[7] = {};
        const size_t n = UTFString::_utf32_to_utf8(c.cp, out);
        // Three results must agree for a row: the length computed from the code point, the count
        // returned by the encoder, and the count the decoder reports as consumed.
        EXPECT_EQ(UTFString::_utf8_char_length(c.cp), c.bytes.size()) << c.cp;
        EXPECT_EQ(HexBytes(std::string(reinterpret_cast<char*>(out), n)), HexBytes(c.bytes))
            << c.cp;
        unsigned int back = 0;
        // The decoder gets no length, so it relies on the header byte and on what follows it.
        // c_str() guarantees a zero after the last byte, and a zero is not a continuation byte.
        EXPECT_EQ(UTFString::_utf8_to_utf32(reinterpret_cast<const unsigned char*>(c.bytes.c_str()),
                                            back),
                  c.bytes.size());
        EXPECT_EQ(back, c.cp);
    }
    unsigned char out[7];
    // A six-byte sequence carries 1 + 5 * 6 = 31 bits, so 0x7FFFFFFF is the last value that fits
    // and 0x80000000 the first refused. The length function refuses such values with the same text
    // as the encoder.
    ExpectInvalidData([&] { UTFString::_utf32_to_utf8(0x80000000u, out); }, kUTF32);
    ExpectInvalidData([] { UTFString::_utf8_char_length(0xFFFFFFFFu); }, kUTF32);
    unsigned int cp;
    // The decoder checks continuations but not overlong forms; a cut sequence meets the zero.
    ExpectInvalidData(
        [&] { UTFString::_utf8_to_utf32(reinterpret_cast<const unsigned char*>("\xC3\x41"), cp); },
        kContinuation);
    // 0xE2 announces three bytes; the third one read is the literal's own terminator.
    ExpectInvalidData(
        [&] { UTFString::_utf8_to_utf32(reinterpret_cast<const unsigned char*>("\xE2\x82"), cp); },
        kContinuation);
    // Both payloads are zero, so the result is code point 0 from two bytes. The same two bytes are
    // refused by _verifyUTF8 in the decoding table: rejecting overlong forms is the verifier's
    // work, not the decoder's.
    EXPECT_EQ(UTFString::_utf8_to_utf32(reinterpret_cast<const unsigned char*>("\xC0\x80"), cp),
              2u);
    EXPECT_EQ(cp, 0u);
}

TEST(UTFStringCodec, SurrogatePairing)
{
    // Each range is tested at an edge and just beyond it: surrogates run from 0xD800 to 0xDFFF,
    // leads end at 0xDBFF and follows begin at 0xDC00.
    EXPECT_TRUE(UTFString::_utf16_independent_char(0xD7FF));
    EXPECT_FALSE(UTFString::_utf16_independent_char(0xD800));
    EXPECT_FALSE(UTFString::_utf16_independent_char(0xDFFF));
    EXPECT_TRUE(UTFString::_utf16_independent_char(0xE000));
    EXPECT_TRUE(UTFString::_utf16_surrogate_lead(0xDBFF));
    EXPECT_FALSE(UTFString::_utf16_surrogate_lead(0xDC00));
    EXPECT_TRUE(UTFString::_utf16_surrogate_follow(0xDC00));
    EXPECT_FALSE(UTFString::_utf16_surrogate_follow(0xE000));
    // Here too the argument type selects the meaning. An unsigned short is a unit, and a lead
    // announces two units while a lone follow such as 0xDE00 counts as one. An unsigned int is a
    // code point, which needs two units from 0x10000 on.
    EXPECT_EQ(UTFString::_utf16_char_length(static_cast<unsigned short>(0xD83D)), 2u);
    EXPECT_EQ(UTFString::_utf16_char_length(static_cast<unsigned short>(0xDE00)), 1u);
    EXPECT_EQ(UTFString::_utf16_char_length(0xFFFFu), 1u);
    EXPECT_EQ(UTFString::_utf16_char_length(0x10000u), 2u);

    // For 0x1F600 the encoder takes 0x1F600 - 0x10000 = 0xF600 and splits it into ten and ten
    // bits: 0x3D added to 0xD800 gives D83D, and 0x200 added to 0xDC00 gives DE00.
    const struct
    {
        unsigned int cp;
        Units units;
        // Separate from cp because the way back can differ: 0x110000 - 0x10000 = 0x100000 has no
        // bits among the low twenty, so it becomes D800 DC00 and reads back as 0x10000.
        unsigned int back;
    } cases[] = {
        {0xFFFF, {0xFFFF}, 0xFFFF},
        {0xDC00, {0xDC00}, 0xDC00},
        {0x10000, {0xD800, 0xDC00}, 0x10000},
        {0x1F600, {0xD83D, 0xDE00}, 0x1F600},
        {0x10FFFF, {0xDBFF, 0xDFFF}, 0x10FFFF},
        {0x110000, {0xD800, 0xDC00}, 0x10000},  // only the low 20 bits above 0x10000 count
    };
    for (const auto& c : cases)
    {
        // The zeros keep the unit after the encoded ones defined, whatever the decoder looks at to
        // settle whether a pair is present.
        unsigned short out[3] = {0, 0, 0};
        EXPECT_EQ(UTFString::_utf32_to_utf16(c.cp, out), c.units.size()) << c.cp;
        EXPECT_EQ(Hex(out, c.units.size(), 4), Hex(c.units)) << c.cp;
        unsigned int back = 0;
        EXPECT_EQ(UTFString::_utf16_to_utf32(out, back), c.units.size());
        EXPECT_EQ(back, c.back);
    }
    // A lead followed by something other than a follow is not an error: the decoder consumes one
    // unit and returns the surrogate value itself.
    const unsigned short loneLead[] = {0xD83D, 0x0000};
    unsigned int cp = 0;
    EXPECT_EQ(UTFString::_utf16_to_utf32(loneLead, cp), 1u);
    EXPECT_EQ(cp, 0xD83Du);
}

// One row per text: the units it decodes to, or the error and what verification counted.
struct DecodeCase
{
    std::string bytes;
    // For a row with decodeError this is the prefix decoded before the stray byte. For a row with
    // verifyError it is empty and not compared, since the string keeps its old content.
    Units units;
    // Counts sequences, with a stray byte counted as one: 41 80 gives 2, although decoding then
    // stops after the first. Rows with verifyError leave it 0 and unused.
    size_t characters;        // _verifyUTF8
    const char* verifyError;  // raised by verification (string unchanged)
    const char* decodeError;  // raised by decoding after verification passed
};

// Texts with every kind of sequence, refused ones included, and what they decode to.
std::vector<DecodeCase> DecodeCases()
{
    // The rows fall into three groups: texts that decode, texts refused by verification, and texts
    // that pass verification but stop the decoder at a byte that cannot begin a sequence. Values
    // above 0x10FFFF lose their high bits in UTF-16: F8 88 80 80 80 is 0x200000, less 0x10000 is
    // 0x1F0000, and its low twenty bits 0xF0000 give DBC0 DC00. In 80 C0 80 verification passes
    // over the stray byte and reports the overlong form behind it, so that error wins.
    return {
        {Bytes({0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}),
         {0x0041, 0x00E9, 0xD83D, 0xDE00},
         3,
         nullptr,
         nullptr},
        {Bytes({0xE0, 0xA0, 0x80}), {0x0800}, 1, nullptr, nullptr},
        {Bytes({0xC1, 0x81}),
         {0x0041},
         1,
         nullptr,
         nullptr},  // not among the refused overlong forms
        {Bytes({0xED, 0xA0, 0x80}), {0xD800}, 1, nullptr, nullptr},
        {Bytes({0xF4, 0x90, 0x80, 0x80}), {0xD800, 0xDC00}, 1, nullptr, nullptr},
        {Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), {0xDBC0, 0xDC00}, 1, nullptr, nullptr},
        {Bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}), {0xDBBF, 0xDFFF}, 1, nullptr, nullptr},
        {Bytes({0x61, 0x00, 0x62}), {0x0061, 0x0000, 0x0062}, 3, nullptr, nullptr},
        {"", {}, 0, nullptr, nullptr},
        {Bytes({0xC0, 0x80}), {}, 0, kOverlong, nullptr},
        {Bytes({0xC0, 0x41}), {}, 0, kOverlong, nullptr},  // the overlong test comes first
        {Bytes({0xE0, 0x9F, 0xBF}), {}, 0, kOverlong, nullptr},
        {Bytes({0xF0, 0x8F, 0xBF, 0xBF}), {}, 0, kOverlong, nullptr},
        {Bytes({0xF8, 0x87, 0xBF, 0xBF, 0xBF}), {}, 0, kOverlong, nullptr},
        {Bytes({0xFC, 0x83, 0xBF, 0xBF, 0xBF, 0xBF}), {}, 0, kOverlong, nullptr},
        {Bytes({0xE2, 0x82}), {}, 0, kContinuation, nullptr},  // cut off by the end
        {Bytes({0xC3, 0x00, 0x41}), {}, 0, kContinuation, nullptr},
        {Bytes({0x41, 0xF0, 0x9F, 0x41, 0x80}), {}, 0, kContinuation, nullptr},
        {Bytes({0x80, 0xC0, 0x80}),
         {},
         0,
         kOverlong,
         nullptr},  // verification fails before decoding
        {Bytes({0x80}), {}, 1, nullptr, kHeader},
        {Bytes({0x41, 0x80}), {0x0041}, 2, nullptr, kHeader},
        {Bytes({0xF0, 0x9F, 0x98, 0x80, 0xFE, 0x41}), {0xD83D, 0xDE00}, 3, nullptr, kHeader},
        {Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0xFF}),
         {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47},
         8,
         nullptr,
         kHeader},
    };
}

TEST(UTFStringCodec, DecodingTable)
{
    // Content that differs from the expected prefixes, so a failed call that kept it can be told
    // from one that replaced it.
    const Units before = {0x0078, 0x0079, 0x007A};
    for (const auto& c : DecodeCases())
    {
        const std::string what = HexBytes(c.bytes);
        // The std::string overload goes by size: 61 00 62 has to count 3 and not end at the zero.
        if (c.verifyError)
            ExpectInvalidData([&] { UTFString::_verifyUTF8(c.bytes); }, c.verifyError, what);
        else
            EXPECT_EQ(UTFString::_verifyUTF8(c.bytes), c.characters) << what;

        UTFString s = FromUnits(before);
        if (c.verifyError || c.decodeError)
        {
            // assign verifies the whole text before it touches the string, then decodes straight
            // into it. So a verification error leaves xyz in place, while a decoding error leaves
            // the new prefix: 41 80 ends as the single unit 0041.
            ExpectInvalidData([&] { s.assign(c.bytes); },
                              c.verifyError ? c.verifyError : c.decodeError, what);
            ExpectUnits(s, c.verifyError ? before : c.units, what + " after assign");
            ExpectInvalidData([&] { UTFString t(c.bytes); },
                              c.verifyError ? c.verifyError : c.decodeError, what);
            // Appending decodes into a temporary first.
            UTFString a = FromUnits(before);
            ExpectInvalidData([&] { a.append(c.bytes.data(), c.bytes.size()); },
                              c.verifyError ? c.verifyError : c.decodeError, what);
            // Unlike assign, append keeps the old content after either kind of error, because the
            // partial result stays in the temporary.
            ExpectUnits(a, before, what + " after append");
        }
        else
        {
            ExpectUnits(UTFString(c.bytes), c.units, what);
            ExpectUnits(UTFString(c.bytes.data(), c.bytes.size()), c.units,
                        what + " pointer and length");
            // In this branch s has not been assigned to and still holds the three units of before,
            // so the decoded units must follow them.
            Units appended = before;
            appended.insert(appended.end(), c.units.begin(), c.units.end());
            ExpectUnits(s.append(c.bytes.data(), c.bytes.size()), appended, what + " appended");
        }
    }
}

TEST(UTFStringCodec, ZeroTerminatedTextStopsAtItsZero)
{
    // The overlong C0 80 behind the zero is a tripwire: if reading went past the terminator, the
    // calls without a length would raise an error.
    const unsigned char text[] = {0x41, 0xC3, 0xA9, 0x00, 0xC0, 0x80};
    EXPECT_EQ(UTFString::_verifyUTF8(text), 2u);
    ExpectUnits(UTFString(reinterpret_cast<const char*>(text)), {0x0041, 0x00E9});
    // A zero inside an unfinished sequence is not taken as the end of the text. E2 82 still waits
    // for its third byte, so the terminator counts as a bad continuation.
    const unsigned char cut[] = {0x41, 0xE2, 0x82, 0x00};
    ExpectInvalidData([&] { UTFString::_verifyUTF8(cut); }, kContinuation);
    // With a length the zero is part of the text.
    ExpectUnits(UTFString(reinterpret_cast<const char*>(text), 4), {0x0041, 0x00E9, 0x0000});
    // Six bytes take in the C0 80 after the zero, which the length of four above leaves out.
    ExpectInvalidData([&] { UTFString(reinterpret_cast<const char*>(text), 6); }, kOverlong);
}

TEST(UTFStringCodec, LongMixedTextMatchesTheSingleSequenceRules)
{
    // Long enough for the eight-byte ASCII runs, with every sequence length between them.
    std::string text;
    // The code points in text order, from which the expected units are built one at a time, apart
    // from the bulk decoder under test.
    std::vector<unsigned int> cps;
    // One round is 21 code points in 42 bytes. As 42 leaves 2 when divided by 8, each round starts
    // at another offset within an eight-byte block than the one before. The closing 0 joins the
    // twelve ASCII letters of the next round into a run of 13. The lone 0xD800 is followed by
    // 0x10FFFF, whose first unit is a lead, so the two do not pair.
    const unsigned int pattern[] = {'H',    'e',     'l',    'l',      'o',      ',',        ' ',
                                    'w',    'o',     'r',    'l',      'd',      0xE9,       0x3B1,
                                    0x4E2D, 0x1F600, 0xD800, 0x10FFFF, 0x200000, 0x7FFFFFFF, 0};
    for (int round = 0; round < 50; ++round)
        for (unsigned int cp : pattern)
        {
            // Left uninitialised on purpose of length: the count returned by the encoder limits
            // what append reads.
            unsigned char out[7];
            text.append(reinterpret_cast<char*>(out), UTFString::_utf32_to_utf8(cp, out));
            cps.push_back(cp);
        }
    const UTFString s(text);
    Units expected;
    for (unsigned int cp : cps)
    {
        // Two units suffice for any code point. The call that fills u is evaluated as an argument,
        // so the units are in place before insert reads the range.
        unsigned short u[2];
        expected.insert(expected.end(), u, u + UTFString::_utf32_to_utf16(cp, u));
    }
    ExpectUnits(s, expected);
    // One per code point however many bytes or units it takes: 50 rounds of 21 make 1050.
    EXPECT_EQ(UTFString::_verifyUTF8(text), cps.size());
}

// The decoding reads whole blocks of bytes and runs of equal sequences at a time: each case of the
// table must come out the same wherever it falls in a longer text, after ASCII or after
// multi-byte characters, at the end or before more text.
TEST(UTFStringCodec, DecodingTableHoldsAtEveryOffset)
{
    // Fillers of one, two, three and four bytes move a row by different steps for the same count,
    // and the last also takes two units each instead of one.
    const struct
    {
        const char* name;
        std::string bytes;
        Units units;
    } fillers[] = {
        {"ASCII", "a", {0x0061}},
        {"two-byte", Bytes({0xCE, 0xB1}), {0x03B1}},
        {"three-byte", Bytes({0xE4, 0xB8, 0xAD}), {0x4E2D}},
        {"pairs", Bytes({0xF0, 0x9F, 0x98, 0x80}), {0xD83D, 0xDE00}},
    };
    // The longer suffix puts text behind sequences that were cut off by the end. E2 82 followed by
    // t must give the same error as E2 82 alone.
    const std::string suffixes[] = {"", "then some more ASCII text"};
    const Units before = {0x0078, 0x0079, 0x007A};
    for (const auto& c : DecodeCases())
        for (const auto& filler : fillers)
            for (size_t count = 0; count < 40; ++count)
                for (const std::string& suffix : suffixes)
                {
                    std::string text;
                    Units units;
                    for (size_t k = 0; k < count; ++k)
                    {
                        text += filler.bytes;
                        units.insert(units.end(), filler.units.begin(), filler.units.end());
                    }
                    text += c.bytes;
                    units.insert(units.end(), c.units.begin(), c.units.end());
                    // Decoding stops at the stray byte, so the suffix is expected in the units
                    // only when the row decodes completely. It is added to the text in either
                    // case.
                    if (!c.decodeError)
                        for (char ch : suffix)
                            units.push_back(static_cast<unsigned short>(ch));
                    text += suffix;
                    const std::string what = std::to_string(count) + " " + filler.name + " + " +
                                             HexBytes(c.bytes) + (suffix.empty() ? "" : " + ASCII");
                    UTFString s = FromUnits(before);
                    if (c.verifyError)
                    {
                        // The filler in front is valid, yet none of it may reach the string:
                        // verification has to finish over the whole text first.
                        ExpectInvalidData([&] { s.assign(text); }, c.verifyError, what);
                        ExpectUnits(s, before, what);
                        ExpectInvalidData([&] { UTFString::_verifyUTF8(text); }, c.verifyError,
                                          what);
                        continue;
                    }
                    // Each filler and each suffix byte is one character. The count also covers
                    // what lies behind a stray byte: 41 80 after three fillers and before the
                    // 25-byte suffix gives 3 + 2 + 25 = 30.
                    EXPECT_EQ(UTFString::_verifyUTF8(text), count + c.characters + suffix.size())
                        << what;
                    if (c.decodeError)
                        ExpectInvalidData([&] { s.assign(text); }, c.decodeError, what);
                    else
                        s.assign(text);
                    // Checks both outcomes: the full text, or the fillers plus the row's prefix
                    // after a decoding error.
                    ExpectUnits(s, units, what);
                }
}

// The views work on blocks of eight units: pairs, lone surrogates and every byte length must come
// out the same on either side of a block's edge and at the end of the text.
TEST(UTFStringCodec, ViewsHoldAtEveryOffset)
{
    // A surrogate without its partner is written as a three-byte sequence and as its own value in
    // UTF-32: D83D becomes ED A0 BD. In D83D D83D DE00 the first lead stands alone and the second
    // one pairs; in DE00 D83D the order is wrong and neither does.
    const struct
    {
        Units units;
        std::string utf8;
        std::vector<unsigned int> utf32;
    } cases[] = {
        {{0xD83D, 0xDE00}, Bytes({0xF0, 0x9F, 0x98, 0x80}), {0x1F600}},
        {{0xD83D}, Bytes({0xED, 0xA0, 0xBD}), {0xD83D}},
        {{0xDE00}, Bytes({0xED, 0xB8, 0x80}), {0xDE00}},
        {{0xD83D, 0xD83D, 0xDE00},
         Bytes({0xED, 0xA0, 0xBD, 0xF0, 0x9F, 0x98, 0x80}),
         {0xD83D, 0x1F600}},
        {{0xDE00, 0xD83D}, Bytes({0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD}), {0xDE00, 0xD83D}},
        {{0xDBFF, 0xDFFF, 0xD800, 0xDC00},
         Bytes({0xF4, 0x8F, 0xBF, 0xBF, 0xF0, 0x90, 0x80, 0x80}),
         {0x10FFFF, 0x10000}},
        {{0x00E9, 0x4E2D, 0x0041},
         Bytes({0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0x41}),
         {0xE9, 0x4E2D, 0x41}},
        {{0x007F, 0x0080, 0x07FF, 0x0800, 0xFFFF, 0x0000},
         Bytes({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0x00}),
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0}},
    };
    // None of the fillers is a surrogate, so they cannot pair with the first unit of a case. Each
    // is one unit and one code point, which lets the same number serve in both expected texts.
    const struct
    {
        unsigned short unit;
        std::string utf8;
    } fillers[] = {
        {0x0061, "a"}, {0x03B1, Bytes({0xCE, 0xB1})}, {0x4E2D, Bytes({0xE4, 0xB8, 0xAD})}};
    for (const auto& c : cases)
        for (const auto& filler : fillers)
            for (size_t count = 0; count < 24; ++count)
                for (size_t after : {size_t(0), size_t(13)})
                {
                    Units units(count, filler.unit);
                    std::string utf8;
                    std::vector<unsigned int> utf32(count, filler.unit);
                    for (size_t k = 0; k < count; ++k)
                        utf8 += filler.utf8;
                    units.insert(units.end(), c.units.begin(), c.units.end());
                    utf8 += c.utf8;
                    utf32.insert(utf32.end(), c.utf32.begin(), c.utf32.end());
                    units.insert(units.end(), after, 0x007A);
                    utf8 += std::string(after, 'z');
                    utf32.insert(utf32.end(), after, 0x7A);
                    const std::string what = std::to_string(count) + " x " +
                                             std::to_string(filler.unit) + " + " + Hex(c.units) +
                                             " + " + std::to_string(after);
                    const UTFString s = FromUnits(units);
                    EXPECT_EQ(HexBytes(s.asUTF8()), HexBytes(utf8)) << what;
                    const UTFString::utf32_string& view = s.asUTF32();
                    EXPECT_EQ(std::vector<unsigned int>(view.begin(), view.end()), utf32) << what;
                    // A pair counts once and so does a lone surrogate, which makes the length
                    // equal to the number of UTF-32 values.
                    EXPECT_EQ(s.length_Characters(), utf32.size()) << what;
                }
}

// The UTF-8 view sizes its text block by block in 16-bit counters that are emptied every so many
// blocks: texts long enough to empty them several times, each block as dense as it can be in
// pairs or in one-byte units, must still come out byte for byte.
TEST(UTFStringCodec, UTF8ViewOfLongTextsHoldsAcrossTheCounters)
{
    // A block of four pairs yields 16 bytes and a block of ASCII 8. The five-unit pattern does not
    // divide into blocks of eight, so its pairs fall across the edges as well.
    const struct
    {
        Units pattern;
        std::string utf8;
    } cases[] = {
        {{0xD83D, 0xDE00}, Bytes({0xF0, 0x9F, 0x98, 0x80})},
        {{0x0061}, "a"},
        {{0x0061, 0xD83D, 0xDE00, 0x03B1, 0x4E2D},
         "a" + Bytes({0xF0, 0x9F, 0x98, 0x80}) + Bytes({0xCE, 0xB1}) + Bytes({0xE4, 0xB8, 0xAD})},
    };
    for (const auto& c : cases)
    {
        // A little over three emptyings of the counters (16383 blocks of eight units each).
        const size_t repeats = 3 * 16384 * 8 / c.pattern.size() + 7;
        // 3 * 16384 * 8 is 393216 units whatever the pattern's length, and the seven extra repeats
        // make each text end inside a block: the pairs come to 393230 units, 6 more than a
        // multiple of eight.
        Units units;
        std::string utf8;
        for (size_t k = 0; k < repeats; ++k)
        {
            units.insert(units.end(), c.pattern.begin(), c.pattern.end());
            utf8 += c.utf8;
        }
        const UTFString s = FromUnits(units);
        const std::string& view = s.asUTF8();
        // The size is compared first because a wrong total is the direct sign of a counter that
        // overflowed. The content goes through EXPECT_TRUE so that a failure does not print
        // hundreds of thousands of bytes.
        EXPECT_EQ(view.size(), utf8.size()) << Hex(c.pattern);
        EXPECT_TRUE(view == utf8) << Hex(c.pattern);
    }
}

}  // namespace
