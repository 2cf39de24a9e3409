// Text conversion of values: numbers, booleans, angles, the math types and the two enumerations,
// in the classic locale. The comma-decimal locale has its own process (Process/).
#include <cmath>
#include <ios>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Math/MathTestUtil.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorStringConverter.h"

using qor::StringConverter;

namespace {

// Conversions read the global stream locale and the converter's settings: pin both.
class StringConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPreviousGlobal = std::locale::global(std::locale::classic());
        StringConverter::setUseLocale(false);
    }
    void TearDown() override
    {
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
    struct Case { std::string text; int value; };
    const Case ints[] = {
        {"", 7}, {"abc", 7}, {"   ", 7}, {" 42", 42}, {"42abc", 42}, {"\t-3 4", -3},
        {"2147483647", 2147483647}, {"2147483648", 7}, {"-2147483649", 7}, {"+5", 5},
    };
    for (const Case& c : ints)
        EXPECT_EQ(StringConverter::parseInt(c.text, 7), c.value) << "[" << c.text << "]";

    EXPECT_EQ(StringConverter::parseUnsignedInt("4294967295", 7), 4294967295u);
    EXPECT_EQ(StringConverter::parseUnsignedInt("4294967296", 7), 7u);
    EXPECT_EQ(StringConverter::parseSizeT("4294967296", 7), 4294967296ull);
    EXPECT_EQ(StringConverter::parseSizeT("18446744073709551616", 7), 7ull);
}

TEST_F(ParseNumbers, LongsAreThirtyTwoBitValues)
{
    // Out of the 32-bit range gives the default, which keeps its own full value.
    EXPECT_EQ(StringConverter::parseLong("-2147483648", 7), -2147483648L);
    EXPECT_EQ(StringConverter::parseLong("2147483648", 7), 7L);
    EXPECT_EQ(StringConverter::parseLong("x", 1L << 40), 1L << 40);
    EXPECT_EQ(StringConverter::parseUnsignedLong("4294967295", 7), 4294967295ul);
    EXPECT_EQ(StringConverter::parseUnsignedLong("4294967296", 7), 7ul);
}

TEST_F(ParseNumbers, RealsReadOneNumberOrGiveTheDefault)
{
    struct Case { std::string text; double value; };
    const Case cases[] = {
        {"1.5 2", 1.5}, {" -2.25e1x", -22.5}, {"0.1", 0.1}, {"", 9.0}, {"x1", 9.0},
        {"1e400", 9.0}, {".5", 0.5}, {"1,5", 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::parseReal(c.text, 9.0), c.value) << "[" << c.text << "]";
}

TEST_F(ParseNumbers, IsNumberNeedsTheWholeTextToBeOneFloat)
{
    struct Case { std::string text; bool number; };
    const Case cases[] = {
        {"1.5", true}, {" 1.5", true}, {"1.5 ", false}, {"", false}, {"1e40", false},
        {"1e38", true}, {"-7", true}, {"1.5x", false}, {"abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::isNumber(c.text), c.number) << "[" << c.text << "]";
}

TEST_F(ParseNumbers, AnglesAreReadInTheCurrentAngleUnit)
{
    EXPECT_DOUBLE_EQ(StringConverter::parseAngle("180").valueRadians(), qor::Math::PI);
    // A failed parse reads the default's radian value as degrees too.
    EXPECT_DOUBLE_EQ(StringConverter::parseAngle("x", qor::Radian(1.0)).valueRadians(),
                     qor::Math::PI / 180.0);
    qor::Math::setAngleUnit(qor::Math::ANGLE_UNIT_RADIAN);
    EXPECT_EQ(StringConverter::parseAngle("1.5").valueRadians(), 1.5);
    EXPECT_EQ(StringConverter::parseAngle("x", qor::Radian(1.0)).valueRadians(), 1.0);
}

TEST_F(ParseWords, BoolsTestALeadingWordWithoutTrimming)
{
    struct Case { std::string text; bool defaultValue, value; };
    const Case cases[] = {
        {"TRUE", false, true},     {"On", false, true},        {"0", true, false},
        {" yes", false, false},    {" yes", true, true},       {"Yes please", false, true},
        {"10", false, true},       {"nothing", true, false},   {"offline", true, false},
        {"o", true, true},         {"", true, true},           {"FALSE", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConverter::parseBool(c.text, c.defaultValue), c.value)
            << "[" << c.text << "] default " << c.defaultValue;
}

TEST_F(ParseWords, EnumerationNamesAreExact)
{
    EXPECT_EQ(StringConverter::parseColourBuffer("Back", qor::COLOUR_BUFFER_BACK_RIGHT),
              qor::COLOUR_BUFFER_BACK);
    EXPECT_EQ(StringConverter::parseColourBuffer("Back Left"), qor::COLOUR_BUFFER_BACK_LEFT);
    EXPECT_EQ(StringConverter::parseColourBuffer("Back Right"), qor::COLOUR_BUFFER_BACK_RIGHT);
    for (const char* text : {"back", "Back ", "", "Back  Left"})
        EXPECT_EQ(StringConverter::parseColourBuffer(text, qor::COLOUR_BUFFER_BACK_LEFT),
                  qor::COLOUR_BUFFER_BACK_LEFT) << "[" << text << "]";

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
    EXPECT_EQ(StringConverter::parseStringVector("  a\tb\n\nc  "), (Words{"a", "b", "c"}));
    EXPECT_EQ(StringConverter::parseStringVector("a,b\rc"), (Words{"a,b\rc"}));
    EXPECT_EQ(StringConverter::parseStringVector(" \t\n"), Words{});
}

TEST_F(ParseComposites, VectorsNeedExactlyTheirNumberOfWords)
{
    const qor::Vector3 def(7, 8, 9);
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 2", def), def, "two words");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 2 3 4", def), def, "four words");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("", def), def, "empty");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1\t2\n3", def), 1, 2, 3, "tab, lf");
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("  1   2 3 ", def), 1, 2, 3, "runs");
    // A word that is no number keeps that component; trailing characters are ignored.
    zorvane_test::ExpectVecEq(StringConverter::parseVector3("1 x 3", def), 1, 8, 3, "bad word");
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
    zorvane_test::ExpectMatrixEq(StringConverter::parseMatrix3("1 2 3 4 5 6 7 8", qor::Matrix3::ZERO),
                                 qor::Matrix3::ZERO);
    // One bad word keeps that entry of the default.
    qor::Matrix4 expected = qor::Matrix4::IDENTITY;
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
    EXPECT_EQ(StringConverter::parseColourValue("0.5 0.5 0.5", def),
              qor::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(StringConverter::parseColourValue("1 1", def), def);
    EXPECT_EQ(StringConverter::parseColourValue("1 1 1 1 1", def), def);
    EXPECT_EQ(StringConverter::parseColourValue("1 x 0 0.25", def),
              qor::ColourValue(1.0f, 0.2f, 0.0f, 0.25f));
}

TEST_F(ParseComposites, ColourValuesBeyondTheFloatRangeBecomeInfinities)
{
    const qor::ColourValue c = StringConverter::parseColourValue("1e39 -1e300 3.4028235e38 1e-50");
    EXPECT_EQ(c.r, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.g, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.b, std::numeric_limits<float>::max());
    EXPECT_EQ(c.a, 0.0f);
    // Just below the midpoint to the next power of two still rounds to the largest float.
    const qor::ColourValue edge =
        StringConverter::parseColourValue("3.4028235677973e38 3.4028235677974e38 0");
    EXPECT_EQ(edge.r, std::numeric_limits<float>::max());
    EXPECT_EQ(edge.g, std::numeric_limits<float>::infinity());
}

// Value to text

TEST_F(NumberText, RealsFollowTheStreamFormatting)
{
    struct Case { double value; unsigned short precision, width; char fill; int flags; std::string text; };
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
    EXPECT_EQ(StringConverter::toString(0.1f, 9), "0.100000001");
    EXPECT_EQ(StringConverter::toString(0.1f), "0.1");
}

TEST_F(NumberText, IntegersFollowTheStreamFormatting)
{
    EXPECT_EQ(StringConverter::toString(-42, 5), "  -42");
    EXPECT_EQ(StringConverter::toString(42, 5, '*', std::ios::left), "42***");
    EXPECT_EQ(StringConverter::toString(7u, 3, '0'), "007");
    EXPECT_EQ(StringConverter::toString(-5L, 4, ' ', std::ios::internal), "-  5");
    EXPECT_EQ(StringConverter::toString(4294967295ul), "4294967295");
    EXPECT_EQ(StringConverter::toString(18446744073709551615ull), "18446744073709551615");
    // The flags are added to the stream's own, so the decimal base stays set beside hex.
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', std::ios::hex), "255");
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', std::ios::showpos), "+255");
}

TEST_F(NumberText, BoolsAsWords)
{
    EXPECT_EQ(StringConverter::toString(true), "true");
    EXPECT_EQ(StringConverter::toString(false), "false");
    EXPECT_EQ(StringConverter::toString(true, true), "yes");
    EXPECT_EQ(StringConverter::toString(false, true), "no");
}

TEST_F(AngleText, AnglesPrintInTheCurrentAngleUnit)
{
    EXPECT_EQ(StringConverter::toString(qor::Radian(qor::Math::PI)), "180");
    EXPECT_EQ(StringConverter::toString(qor::Degree(90.0)), "90");
    qor::Math::setAngleUnit(qor::Math::ANGLE_UNIT_RADIAN);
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
    m[0][3] = 5.0;
    EXPECT_EQ(StringConverter::toString(m), "1 0 0 5 0 1 0 0 0 0 1 0 0 0 0 1");
    // Colour components print as floats.
    EXPECT_EQ(StringConverter::toString(qor::ColourValue(0.1f, 0.5f, 1.0f, 0.0f)), "0.1 0.5 1 0");
}

TEST_F(CompositeText, PrintedCompositesParseBack)
{
    const qor::Vector3 v(0.25, -8, 1e-3);
    zorvane_test::ExpectVecEq(StringConverter::parseVector3(StringConverter::toString(v)), v);
    const qor::Matrix3 m(1, -2, 3.5, 0, 0.125, 6, 7, 8e5, 9);
    zorvane_test::ExpectMatrixEq(StringConverter::parseMatrix3(StringConverter::toString(m)), m);
}

TEST_F(CompositeText, StringVectorsJoinWithSingleBlanks)
{
    EXPECT_EQ(StringConverter::toString(std::vector<std::string>{}), "");
    EXPECT_EQ(StringConverter::toString(std::vector<std::string>{"a", "b c"}), "a b c");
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
    const std::string colour = zorvane_test::ExpectQorThrow<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::ColourBufferType>(3)); }, 9,
        "Unsupported colour buffer value", "StringConverter::toString(const ColourBufferType& val)");
    EXPECT_EQ(colour, "QOR EXCEPTION(9:UnimplementedException): Unsupported colour buffer value in "
                      "StringConverter::toString(const ColourBufferType& val) at "
                      "ZorvaneBase/Util/QorStringConverter.cpp (line 567)");
    const std::string stereo = zorvane_test::ExpectQorThrow<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::StereoModeType>(2)); }, 9,
        "Unsupported stereo mode value", "StringConverter::toString(const StereoModeType& val)");
    EXPECT_NE(stereo.find("ZorvaneBase/Util/QorStringConverter.cpp (line 604)"), std::string::npos)
        << stereo;
    zorvane_test::ExpectQorThrow<qor::UnimplementedException>(
        [] { StringConverter::toString(static_cast<qor::StereoModeType>(-1)); }, 9,
        "Unsupported stereo mode value", "StringConverter::toString(const StereoModeType& val)");
}

TEST(ConverterLocaleSettings, StartInTheCLocaleAndOff)
{
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C");
    EXPECT_EQ(StringConverter::msLocale.name(), "C");
    EXPECT_FALSE(StringConverter::isUseLocale());
}

TEST(ConverterLocaleSettings, UnknownNameThrowsAndKeepsNameAndLocaleTogether)
{
    StringConverter::setDefaultStringLocale("C.UTF-8");
    EXPECT_THROW(StringConverter::setDefaultStringLocale("xx_NOWHERE.UTF-8"), std::runtime_error);
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C.UTF-8");
    EXPECT_EQ(StringConverter::msLocale.name(), "C.UTF-8");
    // Setting the stored name itself rebuilds the same locale.
    StringConverter::setDefaultStringLocale(StringConverter::msDefaultStringLocale);
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), "C.UTF-8");
    StringConverter::setDefaultStringLocale("C");
    EXPECT_EQ(StringConverter::msLocale.name(), "C");
}

}  // namespace
