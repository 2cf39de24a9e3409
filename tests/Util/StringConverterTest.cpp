// Text conversion of values: numbers, booleans, angles, the math types and the two enumerations,
// in the classic locale, and in locales of the tests' own making (a comma as decimal point),
// which take the conversion streams. The installed comma-decimal locale has its own process
// (Process/).
#include <atomic>
#include <cmath>
#include <cstddef>
#include <ios>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Math/MathTestUtil.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorStringConverter.h"

using qor::StringConverter;

namespace
{

// Conversions read the global stream locale and the converter's settings: pin both.
class StringConverterTest : public ::testing::Test
{
protected:
    // Conversions depend on process-wide state, so it is set before a test body runs. With the
    // locale switch off and the classic global locale, a plain conversion uses a decimal point and
    // no digit grouping.
    void SetUp() override
    {
        // std::locale::global installs the new locale and returns the one it replaced, so a single
        // call both saves and sets.
        mPreviousGlobal = std::locale::global(std::locale::classic());
        StringConverter::setUseLocale(false);
    }
    void TearDown() override
    {
        // The saved locale goes back first. The angle unit is reset as well, because some tests
        // switch it to radians and it would otherwise carry over into the next test of the
        // process.
        std::locale::global(mPreviousGlobal);
        qor::Math::setAngleUnit(qor::Math::ANGLE_UNIT_DEGREE);
    }
    std::locale mPreviousGlobal;
};

using ParseNumbers = StringConverterTest;
using ParseWords = StringConverterTest;
using ParseComposites = StringConverterTest;
using NumberText = StringConverterTest;
using CompositeText = StringConverterTest;
using EnumText = StringConverterTest;
using AngleText = StringConverterTest;

// Text to value

TEST_F(ParseNumbers, IntegersReadOneNumberOrGiveTheDefault)
{
    struct Case
    {
        std::string text;
        int value;
    };
    // Every call passes 7 as the default, which comes back when no int can be read: "2147483648"
    // is one past the int maximum and gives 7. Reading stops at the first character that cannot
    // continue the number, so "0x10" gives the 0 before the x and "42abc" gives 42. The last value
    // is written as a subtraction because 2147483648 does not fit an int literal.
    const Case ints[] = {
        {"", 7},
        {"abc", 7},
        {"   ", 7},
        {" 42", 42},
        {"42abc", 42},
        {"\t-3 4", -3},
        {"2147483647", 2147483647},
        {"2147483648", 7},
        {"-2147483649", 7},
        {"+5", 5},
        // Decimal only, any number of leading zeros, one sign.
        {"0x10", 0},
        {std::string(30, '0') + "123", 123},
        {"+-1", 7},
        {"+", 7},
        {" \t+7x", 7},
        {"-0", 0},
        {"99999999999999999999", 7},
        {"9223372036854775808", 7},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : ints)
        EXPECT_EQ(StringConverter::parseInt(c.text, 7), c.value) << "[" << c.text << "]";

    // 4294967295 is 2^32 - 1, the largest unsigned int, and one more gives the default. The same
    // 2^32 is an ordinary value for the 64-bit size_t, whose own first failing value is 2^64.
    EXPECT_EQ(StringConverter::parseUnsignedInt("4294967295", 7), 4294967295u);
    EXPECT_EQ(StringConverter::parseUnsignedInt("4294967296", 7), 7u);
    EXPECT_EQ(StringConverter::parseSizeT("4294967296", 7), 4294967296ull);
    EXPECT_EQ(StringConverter::parseSizeT("18446744073709551616", 7), 7ull);
}

TEST_F(ParseNumbers, LongsAreThirtyTwoBitValues)
{
    // Out of the 32-bit range gives the default, which keeps its own full value.
    EXPECT_EQ(StringConverter::parseLong("-2147483648", 7), -2147483648L);
    // 2^31 would fit the 64-bit long of this platform, yet it counts as out of range, so the
    // result does not depend on the width of long.
    EXPECT_EQ(StringConverter::parseLong("2147483648", 7), 7L);
    // 1L << 40 needs more than 32 bits, so this fails if the default is ever narrowed to the range
    // that applies to parsed text.
    EXPECT_EQ(StringConverter::parseLong("x", 1L << 40), 1L << 40);
    EXPECT_EQ(StringConverter::parseUnsignedLong("4294967295", 7), 4294967295ul);
    EXPECT_EQ(StringConverter::parseUnsignedLong("4294967296", 7), 7ul);
}

TEST_F(ParseNumbers, RealsReadOneNumberOrGiveTheDefault)
{
    struct Case
    {
        std::string text;
        double value;
    };
    // 9.0 is the default for text that yields no number. In the classic locale a comma ends the
    // number, so "1,5" reads as 1.0, and 1e400 is beyond the double range and falls back to 9.0.
    const Case cases[] = {
        {"1.5 2", 1.5}, {" -2.25e1x", -22.5}, {"0.1", 0.1}, {"", 9.0},
        {"x1", 9.0},    {"1e400", 9.0},       {".5", 0.5},  {"1,5", 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::parseReal(c.text, 9.0), c.value) << "[" << c.text << "]";
}

TEST_F(ParseNumbers, IsNumberNeedsTheWholeTextToBeOneFloat)
{
    struct Case
    {
        std::string text;
        bool number;
    };
    // White space is accepted before the number but not after it. The range is that of float: 1e40
    // fails although a double could hold it, while the tiny 4.9e-324 passes, since falling below
    // the range is no failure. The text with a zero byte is built with an explicit length, because
    // a plain literal would end at that byte.
    const Case cases[] = {
        {"1.5", true},
        {" 1.5", true},
        {"1.5 ", false},
        {"", false},
        {"1e40", false},
        {"1e38", true},
        {"-7", true},
        {"1.5x", false},
        {"abc", false},
        // The gathering of reals below, and the float range.
        {"1e", false},
        {"1E2", true},
        {"inf", false},
        {"\v1", true},
        {std::string("1\0", 2), false},
        {"4.9e-324", true},
        {"1.7976931348623157e308", false},
        {"+.5", true},
        {"0x1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::isNumber(c.text), c.number) << "[" << c.text << "]";
}

TEST_F(ParseNumbers, RealsAreGatheredAsTheStreamGathersThem)
{
    // A sign, digits with one decimal point, an exponent after a digit: what was gathered must
    // be a whole number, so an exponent without digits fails, and there is no hexadecimal,
    // infinity or NaN form. Only classic white space is skipped.
    struct Case
    {
        std::string text;
        double value;
    };
    // Gathering stops at a character that cannot extend the number, and then the gathered part has
    // to convert as a whole. "1e5.5" gathers 1e5 and leaves the second point, while "1e+" gathers
    // an exponent without digits and gives the default. The literal "\xA0" is kept apart from "1"
    // so that the hexadecimal escape does not swallow the digit. In the row with 300 zeros after
    // the point, the 1 stands at decimal place 301, so the exponent 301 brings it back to exactly
    // 1.
    const Case cases[] = {
        {"1e", 9.0},
        {"1e+", 9.0},
        {"1e5.5", 1e5},
        {"1E2", 100.0},
        {"0x1p3", 0.0},
        {"inf", 9.0},
        {"nan", 9.0},
        {"-inf", 9.0},
        {" \v\f\r1.5", 1.5},
        {"\xA0"
         "1",
         9.0},
        {"00012.5", 12.5},
        {"+.5", 0.5},
        {".", 9.0},
        {"-", 9.0},
        {"+-1", 9.0},
        {"1..5", 1.0},
        {"1.5e-3e2", 0.0015},
        {std::string("1\0"
                     "2",
                     3),
         1.0},
        {"-1e400", 9.0},
        {std::string(300, '0') + "1", 1.0},
        {"0." + std::string(300, '0') + "1e301", 1.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", 9.0},
        // Below the range is zero or a subnormal, not a failure.
        {"2.4e-324", 0.0},
        {"4.9e-324", 4.9406564584124654e-324},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::parseReal(c.text, 9.0), c.value) << "[" << c.text << "]";
    // Negative and positive zero compare equal, so the sign has to be tested by itself.
    EXPECT_TRUE(std::signbit(StringConverter::parseReal("-0", 9.0)));
}

TEST_F(ParseNumbers, UnsignedIntegersNegateWithinTheirOwnWidth)
{
    // As far as the magnitude fits the type.
    EXPECT_EQ(StringConverter::parseUnsignedInt("-5", 7), 4294967291u);
    // A minus sign wraps the value within 32 bits: 2^32 - 4294967295 = 1. The next magnitude,
    // 2^32, no longer fits the type, so it gives the default instead of wrapping to 0.
    EXPECT_EQ(StringConverter::parseUnsignedInt("-4294967295", 7), 1u);
    EXPECT_EQ(StringConverter::parseUnsignedInt("-4294967296", 7), 7u);
    // The wrap happens at 32 bits here too, although unsigned long is 64 bits wide: the result is
    // 2^32 - 1, not 2^64 - 1.
    EXPECT_EQ(StringConverter::parseUnsignedLong("-1", 7), 4294967295ul);
    // size_t wraps at 64 bits: 2^64 - 2^32 = 18446744069414584320.
    EXPECT_EQ(StringConverter::parseSizeT("-4294967296", 7), 18446744069414584320ull);
    EXPECT_EQ(StringConverter::parseSizeT("-18446744073709551615", 7), 1ull);
    EXPECT_EQ(StringConverter::parseSizeT("18446744073709551615", 7), 18446744073709551615ull);
    EXPECT_EQ(StringConverter::parseSizeT("-18446744073709551616", 7), 7ull);
    // Forty leading zeros make the text longer than any 64-bit number, so a limit based on the
    // count of characters would wrongly turn this value down.
    EXPECT_EQ(StringConverter::parseSizeT(std::string(40, '0') + "18446744073709551615", 7),
              18446744073709551615ull);
}

TEST_F(ParseNumbers, AnglesAreReadInTheCurrentAngleUnit)
{
    // This relies on degrees being the current unit, which the fixture's TearDown restores after
    // every test: 180 degrees are PI radians.
    EXPECT_DOUBLE_EQ(StringConverter::parseAngle("180").valueRadians(), qor::Math::PI);
    // A failed parse reads the default's radian value as degrees too.
    EXPECT_DOUBLE_EQ(StringConverter::parseAngle("x", qor::Radian(1.0)).valueRadians(),
                     qor::Math::PI / 180.0);
    // In radians no conversion factor is applied, so exact comparison works, and the default of
    // 1.0 now comes back as 1.0 radian.
    qor::Math::setAngleUnit(qor::Math::ANGLE_UNIT_RADIAN);
    EXPECT_EQ(StringConverter::parseAngle("1.5").valueRadians(), 1.5);
    EXPECT_EQ(StringConverter::parseAngle("x", qor::Radian(1.0)).valueRadians(), 1.0);
}

TEST_F(ParseWords, BoolsTestALeadingWordWithoutTrimming)
{
    struct Case
    {
        std::string text;
        bool defaultValue, value;
    };
    // The start of the text is matched without regard to case: "nothing" is false through "no",
    // "offline" through "off", and "10" is true through its 1. Rows that match have the opposite
    // default, so a fallback would show. " yes" appears with both defaults because the leading
    // blank prevents a match and the default decides, and "o" is too short for either "on" or
    // "off".
    const Case cases[] = {
        {"TRUE", false, true},  {"On", false, true},      {"0", true, false},
        {" yes", false, false}, {" yes", true, true},     {"Yes please", false, true},
        {"10", false, true},    {"nothing", true, false}, {"offline", true, false},
        {"o", true, true},      {"", true, true},         {"FALSE", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::parseBool(c.text, c.defaultValue), c.value)
            << "[" << c.text << "] default " << c.defaultValue;
}

TEST_F(ParseWords, EnumerationNamesAreExact)
{
    // The default differs from the expected value, which proves that the result came from the
    // text.
    EXPECT_EQ(StringConverter::parseColourBuffer("Back", qor::COLOUR_BUFFER_BACK_RIGHT),
              qor::COLOUR_BUFFER_BACK);
    EXPECT_EQ(StringConverter::parseColourBuffer("Back Left"), qor::COLOUR_BUFFER_BACK_LEFT);
    EXPECT_EQ(StringConverter::parseColourBuffer("Back Right"), qor::COLOUR_BUFFER_BACK_RIGHT);
    // Wrong case, a trailing blank, empty text and a doubled inner blank each miss the exact name
    // and give the default.
    for (const char* text : {"back", "Back ", "", "Back  Left"})
        EXPECT_EQ(StringConverter::parseColourBuffer(text, qor::COLOUR_BUFFER_BACK_LEFT),
                  qor::COLOUR_BUFFER_BACK_LEFT)
            << "[" << text << "]";

    EXPECT_EQ(StringConverter::parseStereoMode("Frame Sequential"),
              qor::STEREO_MODE_FRAME_SEQUENTIAL);
    EXPECT_EQ(StringConverter::parseStereoMode("None", qor::STEREO_MODE_FRAME_SEQUENTIAL),
              qor::STEREO_MODE_NONE);
    EXPECT_EQ(StringConverter::parseStereoMode("none", qor::STEREO_MODE_FRAME_SEQUENTIAL),
              qor::STEREO_MODE_FRAME_SEQUENTIAL);
}

TEST_F(ParseWords, StringVectorsSplitOnBlanksTabsAndLineFeeds)
{
    using Words = std::vector<std::string>;
    // A run of separators counts as one, and separators at either end add no empty words.
    EXPECT_EQ(StringConverter::parseStringVector("  a\tb\n\nc  "), (Words{"a", "b", "c"}));
    // Commas and carriage returns are ordinary characters, so a line ending of "\r\n" would leave
    // the "\r" attached to its word.
    EXPECT_EQ(StringConverter::parseStringVector("a,b\rc"), (Words{"a,b\rc"}));
    EXPECT_EQ(StringConverter::parseStringVector(" \t\n"), Words{});
}

TEST_F(ParseComposites, VectorsNeedExactlyTheirNumberOfWords)
{
    // The three components differ from each other and from the parsed numbers, so a failure shows
    // which of them was kept from the default.
    const qor::Vector3 def(7, 8, 9);
    // A wrong number of words rejects the whole vector, even when the words present are valid
    // numbers. This differs from a bad word among the right number of words, which affects just
    // its own component.
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 2", def), def, "two words");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 2 3 4", def), def, "four words");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("", def), def, "empty");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1\t2\n3", def), 1, 2, 3, "tab, lf");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("  1   2 3 ", def), 1, 2, 3, "runs");
    // A word that is no number keeps that component; trailing characters are ignored.
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 x 3", def), 1, 8, 3, "bad word");
    // Every word follows the rules of a single real: "2mm" gives 2, and "3,5" gives 3 because the
    // comma ends the number.
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 2mm 3,5", def), 1, 2, 3, "suffixes");

    EXPECT_EQ(StringConverter::parseVector2("1.5 -2", qor::Vector2::ZERO), qor::Vector2(1.5, -2));
    EXPECT_EQ(StringConverter::parseVector2("1.5", qor::Vector2(3, 4)), qor::Vector2(3, 4));
    EXPECT_EQ(StringConverter::parseVector4("1 2 q 4", qor::Vector4(5, 6, 7, 8)),
              qor::Vector4(1, 2, 7, 4));
    EXPECT_EQ(StringConverter::parseVector4("1 2 3", qor::Vector4(5, 6, 7, 8)),
              qor::Vector4(5, 6, 7, 8));
}

TEST_F(ParseComposites, QuaternionsReadWFirst)
{
    // With ZERO as the default, getting IDENTITY back shows that the words were accepted and that
    // the leading 1 went to w.
    zorvane_test::ExpectQuatEq(StringConverter::parseQuaternion("1 0 0 0", qor::Quaternion::ZERO),
                               qor::Quaternion::IDENTITY);
    zorvane_test::ExpectQuatEq(StringConverter::parseQuaternion("0.5 1 2 3"),
                               qor::Quaternion(0.5, 1, 2, 3));
    zorvane_test::ExpectQuatEq(StringConverter::parseQuaternion("1 2 3", qor::Quaternion::ZERO),
                               qor::Quaternion::ZERO);
}

TEST_F(ParseComposites, MatricesReadRowByRow)
{
    zorvane_test::ExpectMatrixEq(StringConverter::parseMatrix3("1 2 3 4 5 6 7 8 9"),
                                 qor::Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    zorvane_test::ExpectMatrixEq(
        StringConverter::parseMatrix3("1 2 3 4 5 6 7 8", qor::Matrix3::ZERO), qor::Matrix3::ZERO);
    // One bad word keeps that entry of the default.
    qor::Matrix4 expected = qor::Matrix4::IDENTITY;
    // The 5 is the fourth word and the -1 the twelfth, so finding them at [0][3] and [2][3] fixes
    // the row-by-row order. The last word, "nope", leaves the 1 of the default at [3][3].
    expected[0][3] = 5.0;
    expected[2][3] = -1.0;
    zorvane_test::ExpectMatrixEq(
        StringConverter::parseMatrix4("1 0 0 5  0 1 0 0  0 0 1 -1  0 0 0 nope"), expected);
    zorvane_test::ExpectMatrixEq(StringConverter::parseMatrix4("1 0 0 0", qor::Matrix4::ZERO),
                                 qor::Matrix4::ZERO);
}

TEST_F(ParseComposites, ColoursTakeThreeOrFourWords)
{
    const qor::ColourValue def(0.1f, 0.2f, 0.3f, 0.4f);
    // With three words the alpha becomes 1.0 and is not taken from the default, whose alpha of 0.4
    // would show here.
    EXPECT_EQ(StringConverter::parseColourValue("0.5 0.5 0.5", def),
              qor::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(StringConverter::parseColourValue("1 1", def), def);
    EXPECT_EQ(StringConverter::parseColourValue("1 1 1 1 1", def), def);
    // A fourth word sets the alpha, and the unreadable second word keeps the default's green of
    // 0.2.
    EXPECT_EQ(StringConverter::parseColourValue("1 x 0 0.25", def),
              qor::ColourValue(1.0f, 0.2f, 0.0f, 0.25f));
}

TEST_F(ParseComposites, ColourValuesBeyondTheFloatRangeBecomeInfinities)
{
    // A component too large for a float is not treated as a bad word: it becomes an infinity with
    // the sign of the number, where isNumber refuses such text. 1e-50 is too small for a float and
    // becomes 0.
    const qor::ColourValue c = StringConverter::parseColourValue("1e39 -1e300 3.4028235e38 1e-50");
    EXPECT_EQ(c.r, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.g, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.b, std::numeric_limits<float>::max());
    EXPECT_EQ(c.a, 0.0f);
    // Just below the midpoint to the next power of two still rounds to the largest float.
    const qor::ColourValue edge =
        StringConverter::parseColourValue("3.4028235677973e38 3.4028235677974e38 0");
    // The midpoint between the largest float and 2^128 lies near 3.40282356779734e38, so the first
    // word is just below it and rounds down, while the second is just above it and becomes
    // infinite.
    EXPECT_EQ(edge.r, std::numeric_limits<float>::max());
    EXPECT_EQ(edge.g, std::numeric_limits<float>::infinity());
}

// Value to text

TEST_F(NumberText, RealsFollowTheStreamFormatting)
{
    struct Case
    {
        double value;
        unsigned short precision, width;
        char fill;
        // Holds std::ios format flags combined as an int; 0 adds nothing to the stream's defaults.
        int flags;
        std::string text;
    };
    // Without fixed or scientific, the precision counts significant digits: 3.14159 at 3 gives
    // "3.14", which the width of 8 pads on the left to "00003.14". With fixed or scientific it
    // counts decimals, so 1234.5 at 2 gives "1.23E+03".
    const Case cases[] = {
        {0.1, 6, 0, ' ', 0, "0.1"},
        {1e7, 6, 0, ' ', 0, "1e+07"},
        {1.0 / 3.0, 6, 0, ' ', 0, "0.333333"},
        {2.0, 6, 0, ' ', 0, "2"},
        {3.14159, 3, 8, '0', 0, "00003.14"},
        {1.0, 2, 0, ' ', std::ios::fixed, "1.00"},
        {0.1, 9, 0, ' ', 0, "0.1"},
        {-1.5, 6, 6, '*', std::ios::left, "-1.5**"},
        {1.5, 6, 6, ' ', std::ios::showpos, "  +1.5"},
        {1234.5, 2, 0, ' ', std::ios::scientific | std::ios::uppercase, "1.23E+03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::toString(c.value, c.precision, c.width, c.fill, c.flags), c.text)
            << c.value << " precision " << c.precision << " width " << c.width;
    // The float nearest to 0.1 is about 0.1000000015, which nine significant digits reveal. The
    // default precision rounds it back to "0.1".
    EXPECT_EQ(StringConverter::toString(0.1f, 9), "0.100000001");
    EXPECT_EQ(StringConverter::toString(0.1f), "0.1");
}

TEST_F(NumberText, IntegersFollowTheStreamFormatting)
{
    // Integers have no precision, so the second argument is the width, unlike in the overloads for
    // reals.
    EXPECT_EQ(StringConverter::toString(-42, 5), "  -42");
    EXPECT_EQ(StringConverter::toString(42, 5, '*', std::ios::left), "42***");
    EXPECT_EQ(StringConverter::toString(7u, 3, '0'), "007");
    // Internal adjustment puts the fill between sign and digits: "-5" in a width of 4 gets two
    // blanks after the minus.
    EXPECT_EQ(StringConverter::toString(-5L, 4, ' ', std::ios::internal), "-  5");
    EXPECT_EQ(StringConverter::toString(4294967295ul), "4294967295");
    EXPECT_EQ(StringConverter::toString(18446744073709551615ull), "18446744073709551615");
    // The flags are added to the stream's own, so the decimal base stays set beside hex.
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', std::ios::hex), "255");
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', std::ios::showpos), "+255");
    // With both the octal and the decimal bit set no single base is selected, so the number prints
    // in decimal and showbase has no prefix to add.
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', std::ios::oct | std::ios::showbase), "255");
    // Only signed values show a plus sign.
    EXPECT_EQ(StringConverter::toString(7u, 4, ' ', std::ios::showpos), "   7");
    EXPECT_EQ(StringConverter::toString(7, 4, ' ', std::ios::showpos | std::ios::internal), "+  7");
    EXPECT_EQ(StringConverter::toString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(StringConverter::toString(std::numeric_limits<long>::min()), "-9223372036854775808");
    EXPECT_EQ(StringConverter::toString(-1L, 3, '0', std::ios::internal), "-01");
}

TEST_F(NumberText, RealFormatsAndPaddingFollowTheStreamRules)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        unsigned short precision, width;
        char fill;
        int flags;
        std::string text;
    };
    // These two bits together are what std::hexfloat sets.
    const int hex = std::ios::fixed | std::ios::scientific;
    // The hexadecimal form ignores the precision: 6 is passed, yet 13 digits follow the point. The
    // text "0x1.999999999999ap-4" has 20 characters, so a width of 24 adds four zeros after "0x".
    // The negative number has 21 and gets three fill characters after its sign instead. Uppercase
    // changes an infinity under scientific but not under fixed. A precision of 0 still prints one
    // significant digit, so 0.5 stays "0.5" with 97 dots before it.
    const Case cases[] = {
        // Fixed and scientific together: hexadecimal, padded after "0x" or after the sign.
        {0.1, 6, 24, '0', hex | std::ios::internal, "0x00001.999999999999ap-4"},
        {-0.1, 6, 24, '_', hex | std::ios::internal | std::ios::uppercase,
         "-___0X1.999999999999AP-4"},
        // Left and right together is neither: padding first.
        {1.5, 6, 8, '*', std::ios::left | std::ios::right, "*****1.5"},
        {2.0, 3, 0, ' ', std::ios::showpoint, "2.00"},
        {1.0, 6, 0, ' ', std::ios::showpos | std::ios::showpoint, "+1.00000"},
        {inf, 3, 0, ' ', std::ios::fixed | std::ios::uppercase, "inf"},
        {-inf, 3, 0, ' ', std::ios::scientific | std::ios::uppercase, "-INF"},
        {std::nan(""), 3, 6, '_', std::ios::internal | std::ios::showpos, "+__nan"},
        {-0.0, 6, 0, ' ', 0, "-0"},
        {123456789.0, 6, 0, ' ', std::ios::fixed, "123456789.000000"},
        {0.5, 0, 100, '.', 0, std::string(97, '.') + "0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::toString(c.value, c.precision, c.width, c.fill, c.flags), c.text)
            << c.value << " precision " << c.precision << " width " << c.width;
    // Texts longer than any first guess of their size.
    const std::string fixed = StringConverter::toString(1e300, 2, 0, ' ', std::ios::fixed);
    // 1e300 has 301 digits before the point, and the point and two decimals bring the length to
    // 304. Index 300 is therefore the last digit before the point.
    EXPECT_EQ(fixed.size(), 304u);
    EXPECT_EQ(fixed.substr(0, 4), "1000");
    EXPECT_EQ(fixed.substr(300), "0.00");
    // "0." and 300 decimals make 302 characters.
    EXPECT_EQ(StringConverter::toString(1.0 / 3.0, 300, 0, ' ', std::ios::fixed).size(), 302u);
}

TEST_F(NumberText, BoolsAsWords)
{
    EXPECT_EQ(StringConverter::toString(true), "true");
    EXPECT_EQ(StringConverter::toString(false), "false");
    // The second argument selects the words yes and no in place of true and false.
    EXPECT_EQ(StringConverter::toString(true, true), "yes");
    EXPECT_EQ(StringConverter::toString(false, true), "no");
}

TEST_F(AngleText, AnglesPrintInTheCurrentAngleUnit)
{
    EXPECT_EQ(StringConverter::toString(qor::Radian(qor::Math::PI)), "180");
    EXPECT_EQ(StringConverter::toString(qor::Degree(90.0)), "90");
    qor::Math::setAngleUnit(qor::Math::ANGLE_UNIT_RADIAN);
    // 90 degrees are 1.5708 radians, which four significant digits round to 1.571. The unit at the
    // time of printing decides, not the type of angle passed in.
    EXPECT_EQ(StringConverter::toString(qor::Degree(90.0), 4), "1.571");
    EXPECT_EQ(StringConverter::toString(qor::Radian(0.5), 6, 5, '_'), "__0.5");
}

TEST_F(CompositeText, ComponentsInStorageOrderSeparatedByOneBlank)
{
    EXPECT_EQ(StringConverter::toString(qor::Vector3(1, 2.5, 1.0 / 3.0)), "1 2.5 0.333333");
    EXPECT_EQ(StringConverter::toString(qor::Vector2(-1, 1e7)), "-1 1e+07");
    EXPECT_EQ(StringConverter::toString(qor::Vector4(1, 2, 3, 4)), "1 2 3 4");
    EXPECT_EQ(StringConverter::toString(qor::Quaternion::IDENTITY), "1 0 0 0");
    EXPECT_EQ(StringConverter::toString(qor::Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9.5)),
              "1 2 3 4 5 6 7 8 9.5");
    qor::Matrix4 m = qor::Matrix4::IDENTITY;
    // Row 0, column 3 comes out as the fourth number, so the text runs row by row, the order
    // parseMatrix4 expects.
    m[0][3] = 5.0;
    EXPECT_EQ(StringConverter::toString(m), "1 0 0 5 0 1 0 0 0 0 1 0 0 0 0 1");
    // Colour components print as floats.
    EXPECT_EQ(StringConverter::toString(qor::ColourValue(0.1f, 0.5f, 1.0f, 0.0f)), "0.1 0.5 1 0");
}

TEST_F(CompositeText, PrintedCompositesParseBack)
{
    // The round trip works for these values because six significant digits write them in full. A
    // component such as 1.0 / 3.0 would print as 0.333333 and come back changed.
    const qor::Vector3 v(0.25, -8, 1e-3);
    zorvane_test::ExpectVecEq(StringConverter::parseVector3(StringConverter::toString(v)), v);
    const qor::Matrix3 m(1, -2, 3.5, 0, 0.125, 6, 7, 8e5, 9);
    zorvane_test::ExpectMatrixEq(StringConverter::parseMatrix3(StringConverter::toString(m)), m);
}

TEST_F(CompositeText, StringVectorsJoinWithSingleBlanks)
{
    EXPECT_EQ(StringConverter::toString(std::vector<std::string>{}), "");
    // Words are joined without quoting, so "b c" can no longer be told from two words, and
    // parseStringVector would split this text into three.
    EXPECT_EQ(StringConverter::toString(std::vector<std::string>{"a", "b c"}), "a b c");
    // Empty strings still get their separators, which leaves a blank at both ends. Parsing the
    // text again would give just "x".
    EXPECT_EQ(StringConverter::toString(std::vector<std::string>{"", "x", ""}), " x ");
}

TEST_F(EnumText, KnownValuesPrintTheirNames)
{
    EXPECT_EQ(StringConverter::toString(qor::COLOUR_BUFFER_BACK), "Back");
    EXPECT_EQ(StringConverter::toString(qor::COLOUR_BUFFER_BACK_LEFT), "Back Left");
    EXPECT_EQ(StringConverter::toString(qor::COLOUR_BUFFER_BACK_RIGHT), "Back Right");
    EXPECT_EQ(StringConverter::toString(qor::STEREO_MODE_NONE), "None");
    EXPECT_EQ(StringConverter::toString(qor::STEREO_MODE_FRAME_SEQUENTIAL), "Frame Sequential");
}

TEST_F(EnumText, OtherValuesThrowUnimplemented)
{
    std::string colour;
    // The cast produces a value without a name in the enumeration. The last argument receives the
    // full exception text for the comparison that follows.
    EXPECT_TRUE(zorvane_test::QorThrows<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::ColourBufferType>(3)); }, 9,
        "Unsupported colour buffer value", "StringConverter::toString(const ColourBufferType& val)",
        &colour));
    // The expected text includes the source path and line number the exception reports, so an edit
    // to the converter that shifts that line makes this test fail until the number is updated.
    EXPECT_EQ(colour, "QOR EXCEPTION(9:UnimplementedException): Unsupported colour buffer value in "
                      "StringConverter::toString(const ColourBufferType& val) at "
                      "ZorvaneBase/Util/QorStringConverter.cpp (line 567)");
    std::string stereo;
    EXPECT_TRUE(zorvane_test::QorThrows<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::StereoModeType>(2)); }, 9,
        "Unsupported stereo mode value", "StringConverter::toString(const StereoModeType& val)",
        &stereo));
    // Here just the location is searched for, and it too depends on the line reported by the
    // converter.
    EXPECT_NE(stereo.find("ZorvaneBase/Util/QorStringConverter.cpp (line 604)"), std::string::npos)
        << stereo;
    EXPECT_TRUE(zorvane_test::QorThrows<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::StereoModeType>(-1)); }, 9,
        "Unsupported stereo mode value", "StringConverter::toString(const StereoModeType& val)"));
}

// Locales of the tests' own making: not the classic locale, so conversions take the streams.
struct CommaNumpunct : std::numpunct<char>
{
    // Overrides the decimal point alone; the inherited grouping is empty, so digits are not
    // separated into groups.
    char do_decimal_point() const override { return ','; }
};

struct GroupingNumpunct : CommaNumpunct
{
    char do_thousands_sep() const override { return '.'; }
    // The string holds group sizes as character values, so "\3" means groups of three digits; the
    // character '3' would mean 51.
    std::string do_grouping() const override { return "\3"; }
};

// A number printer that converts a number of its own first, once, then prints as usual.
struct ConvertingNumPut : std::num_put<char>
{
    // The nested toString goes through the same locale and so enters this method again. The second
    // entry finds mNested set and goes straight to the standard printer.
    iter_type do_put(iter_type out, std::ios_base& io, char fill, double v) const override
    {
        if (!mNested)
        {
            // Set before the nested conversion, since otherwise the calls would recurse without
            // end.
            mNested = true;
            mNestedText = StringConverter::toString(2.5, 6, 5, '#');
        }
        return std::num_put<char>::do_put(out, io, fill, v);
    }
    // do_put is const, so the members it records into have to be mutable.
    mutable bool mNested = false;
    mutable std::string mNestedText;
};

class StreamConversions : public StringConverterTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the tests start from the classic global locale with the
        // switch off, and each turns on what it needs.
        StringConverterTest::SetUp();
        // The locale owns a facet created with the default reference count and deletes it with its
        // last user, so there is no delete here.
        mComma = std::locale(std::locale::classic(), new CommaNumpunct);
    }
    void TearDown() override
    {
        // The tests assign msLocale directly. Setting the name "C" rebuilds the stored locale as
        // well, which brings name and locale back together for later tests.
        StringConverter::setDefaultStringLocale("C");
        StringConverter::setUseLocale(false);
        StringConverterTest::TearDown();
    }
    std::locale mComma;
};

TEST_F(StreamConversions, EachConversionStartsAsANewStream)
{
    // Assigning msLocale does not make plain numbers use it; the switch on the next line does.
    StringConverter::msLocale = mComma;
    StringConverter::setUseLocale(true);
    const int flags = std::ios::left | std::ios::fixed | std::ios::showpos | std::ios::unitbuf;
    // Five characters are padded on the right to a width of 10. The plain calls that follow would
    // show any flag, width, fill or precision left over from this one.
    EXPECT_EQ(StringConverter::toString(1.5, 2, 10, '*', flags), "+1,50*****");
    EXPECT_EQ(StringConverter::toString(1.5), "1,5");
    EXPECT_EQ(StringConverter::toString(qor::Vector2(0.25, 1e7)), "0,25 1e+07");
    EXPECT_EQ(StringConverter::toString(-42, 6, '0', std::ios::internal), "-00042");
    EXPECT_EQ(StringConverter::toString(42), "42");
    // A failed read and one that ends the text leave nothing behind.
    EXPECT_EQ(StringConverter::parseReal("x", 3.0), 3.0);
    // This read reaches the end of the text, which sets the end-of-file state on a stream; the
    // reads after it must not start in that state.
    EXPECT_EQ(StringConverter::parseReal(" 2,5"), 2.5);
    EXPECT_FALSE(StringConverter::isNumber("2,5 "));
    EXPECT_TRUE(StringConverter::isNumber("2,5"));
    EXPECT_TRUE(StringConverter::isNumber("7"));
    // The comma is the decimal point here, and an integer read stops at it, leaving 12.
    EXPECT_EQ(StringConverter::parseInt("12,5"), 12);
    EXPECT_EQ(StringConverter::parseVector3("1,5 x 3", qor::Vector3(7, 8, 9)),
              qor::Vector3(1.5, 8, 3));
}

TEST_F(StreamConversions, LocaleChangesBetweenConversionsAreFollowed)
{
    StringConverter::msLocale = mComma;
    // With the switch off, a plain number ignores msLocale, while the matrix text below takes its
    // comma from msLocale regardless of the switch.
    EXPECT_EQ(StringConverter::toString(1.5), "1.5");
    EXPECT_EQ(StringConverter::toString(qor::Matrix3(1.5, 0, 0, 0, 1, 0, 0, 0, 1)),
              "1,5 0 0 0 1 0 0 0 1");
    StringConverter::setUseLocale(true);
    EXPECT_EQ(StringConverter::toString(1.5), "1,5");
    EXPECT_EQ(StringConverter::parseReal("1,5"), 1.5);
    StringConverter::setUseLocale(false);
    EXPECT_EQ(StringConverter::toString(1.5), "1.5");
    // With the switch off again the comma ends the number, so just the 1 is read.
    EXPECT_EQ(StringConverter::parseReal("1,5"), 1.0);

    // With the switch off, plain numbers follow the global locale, so replacing it must take
    // effect in the very next conversion, without a call to the converter.
    std::locale::global(std::locale(std::locale::classic(), new GroupingNumpunct));
    EXPECT_EQ(StringConverter::toString(1234567), "1.234.567");
    EXPECT_EQ(StringConverter::toString(1234.5), "1.234,5");
    // Separators are accepted on reading when the groups fit: "1.234" ends in three digits.
    // "12.34" ends in two, so the next line gets its default of 7.
    EXPECT_EQ(StringConverter::parseInt("1.234"), 1234);
    EXPECT_EQ(StringConverter::parseInt("12.34", 7), 7);
    // This locale shares the decimal comma but has no grouping, so separators left over from the
    // previous locale would show.
    std::locale::global(mComma);
    EXPECT_EQ(StringConverter::toString(1234567), "1234567");
    EXPECT_EQ(StringConverter::toString(1234.5), "1234,5");
    std::locale::global(std::locale::classic());
    EXPECT_EQ(StringConverter::toString(1234.5), "1234.5");
}

TEST_F(StreamConversions, ANumberConvertedInsideTheLocaleGetsItsOwnStream)
{
    // The raw pointer is kept to inspect the facet afterwards. The locale owns the facet, so the
    // pointer is valid while msLocale holds that locale, and it must not be deleted here.
    auto* facet = new ConvertingNumPut;
    StringConverter::msLocale = std::locale(mComma, facet);
    StringConverter::setUseLocale(true);
    // The nested conversion uses precision 6, width 5 and '#' in the middle of this one. The outer
    // text must still show its own precision of 2, left adjustment and '*' fill.
    EXPECT_EQ(StringConverter::toString(1.25, 2, 6, '*', std::ios::left), "1,2***");
    EXPECT_TRUE(facet->mNested);
    EXPECT_EQ(facet->mNestedText, "##2,5");
}

TEST_F(StreamConversions, SeveralThreadsConvertEachOnItsOwnStream)
{
    // Locale and switch are shared by all threads, so they are set before the first thread starts
    // and stay unchanged until the last has been joined.
    StringConverter::msLocale = mComma;
    StringConverter::setUseLocale(true);
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &mismatches] {
            // Precision and fill differ from thread to thread, so settings leaking from one thread
            // into another would change the text. Thread 1, for example, uses precision 3 and fill
            // 'b'.
            const unsigned short precision = static_cast<unsigned short>(2 + t);
            const char fill = static_cast<char>('a' + t);
            const std::string expected = StringConverter::toString(1.0 / 3.0, precision, 10, fill);
            const std::string text = std::to_string(t) + ",25";
            for (int i = 0; i < kRounds; ++i)
            {
                // For thread 1 the integer text is "1bb" and the real read from "1,25" is 1.25, a
                // value a double holds exactly, so comparing with != is reliable.
                if (StringConverter::toString(1.0 / 3.0, precision, 10, fill) != expected ||
                    StringConverter::toString(t, 3, fill, std::ios::left) !=
                        std::to_string(t) + fill + fill ||
                    StringConverter::parseReal(text) != t + 0.25)
                    ++mismatches;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    // The threads compare against text they produced themselves, so this checks thread 1's
    // settings against a literal: "0,333" padded to 10 characters.
    EXPECT_EQ(StringConverter::toString(1.0 / 3.0, 3, 10, 'b'), "bbbbb0,333");
}

// There is no fixture to set these values up: the test sees the converter's initial state, or what
// the stream tests' TearDown restored if they ran earlier in the process.
TEST(ConverterLocaleSettings, StartInTheCLocaleAndOff)
{
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C");
    EXPECT_EQ(StringConverter::msLocale.name(), "C");
    EXPECT_FALSE(StringConverter::isUseLocale());
}

TEST(ConverterLocaleSettings, UnknownNameThrowsAndKeepsNameAndLocaleTogether)
{
    StringConverter::setDefaultStringLocale("C.UTF-8");
    // A failed change must leave both name and locale as they were, which is why a name other than
    // the initial "C" is set first: a reset to "C" would show.
    EXPECT_THROW(StringConverter::setDefaultStringLocale("xx_NOWHERE.UTF-8"), std::runtime_error);
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C.UTF-8");
    EXPECT_EQ(StringConverter::msLocale.name(), "C.UTF-8");
    // Setting the stored name itself rebuilds the same locale.
    StringConverter::setDefaultStringLocale(StringConverter::msDefaultStringLocale);
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C.UTF-8");
    // This test has no TearDown, so it puts the initial setting back itself.
    StringConverter::setDefaultStringLocale("C");
    EXPECT_EQ(StringConverter::msLocale.name(), "C");
}

}  // namespace
