// The converter locale with a comma as decimal separator (de_DE.UTF-8, compiled into the build
// tree and found through LOCPATH). Its own process: it changes process-wide settings.
#include <ios>
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "ZorvaneBase/Util/QorStringConverter.h"

using qor::StringConverter;

namespace
{

const char* const kCommaLocale = "de_DE.UTF-8";

// Every test starts from the settings at load and a classic global locale, and leaves them so.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        std::locale::global(std::locale::classic());
        StringConverter::setDefaultStringLocale("C");
        StringConverter::setUseLocale(false);
    }
};

TEST_F(CommaLocale, OnlyMatricesUseItUntilSwitchedOn)
{
    ASSERT_NO_THROW(StringConverter::setDefaultStringLocale(kCommaLocale))
        << "LOCPATH should name the compiled test locales";
    EXPECT_EQ(StringConverter::getDefaultStringLocale(), kCommaLocale);
    EXPECT_FALSE(StringConverter::isUseLocale());

    EXPECT_EQ(StringConverter::toString(1.5), "1.5");
    EXPECT_EQ(StringConverter::toString(qor::Vector3(1.5, 2, 3)), "1.5 2 3");
    EXPECT_EQ(StringConverter::toString(qor::Matrix3(1.5, 0, 0, 0, 1, 0, 0, 0, 1)),
              "1,5 0 0 0 1 0 0 0 1");
    qor::Matrix4 m = qor::Matrix4::IDENTITY;
    m[3][3] = 0.25;
    EXPECT_EQ(StringConverter::toString(m), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0,25");
    EXPECT_EQ(StringConverter::parseReal("1,5"), 1.0);
    // Matrices are printed in the locale but parsed like every other value.
    EXPECT_EQ(StringConverter::parseMatrix3("1,5 0 0 0 1 0 0 0 1")[0][0], 1.0);
}

TEST_F(CommaLocale, SwitchedOnEveryNumberUsesIt)
{
    StringConverter::setDefaultStringLocale(kCommaLocale);
    StringConverter::setUseLocale(true);
    EXPECT_TRUE(StringConverter::isUseLocale());

    EXPECT_EQ(StringConverter::parseReal("1,5"), 1.5);
    EXPECT_TRUE(StringConverter::isNumber("1,5"));
    EXPECT_EQ(StringConverter::toString(1.5), "1,5");
    EXPECT_EQ(StringConverter::toString(2.5f, 6, 6, '0'), "0002,5");
    EXPECT_EQ(StringConverter::toString(qor::Vector2(0.5, -1.25)), "0,5 -1,25");
    EXPECT_EQ(StringConverter::parseVector3("1,5 2 3,25"), qor::Vector3(1.5, 2, 3.25));
    EXPECT_EQ(StringConverter::toString(qor::ColourValue(0.5f, 1, 1, 1)), "0,5 1 1 1");
    // Words and booleans are not numbers: the locale changes nothing for them.
    EXPECT_EQ(StringConverter::toString(true), "true");
    EXPECT_TRUE(StringConverter::parseBool("Yes"));
}

TEST_F(CommaLocale, OtherwiseTheGlobalStreamLocaleGoverns)
{
    std::locale::global(std::locale(kCommaLocale));
    EXPECT_EQ(StringConverter::toString(1.5), "1,5");
    // The converter locale ("C") still holds for matrices.
    EXPECT_EQ(StringConverter::toString(qor::Matrix3(1.5, 0, 0, 0, 1, 0, 0, 0, 1)),
              "1.5 0 0 0 1 0 0 0 1");
    StringConverter::setUseLocale(true);
    EXPECT_EQ(StringConverter::toString(1.5), "1.5");
}

TEST_F(CommaLocale, TheClassicConverterLocaleHoldsUnderACommaProcessLocale)
{
    // A named global locale sets the C library's locale too: printf and strtod then use a comma.
    // The converter's classic locale must not follow them.
    std::locale::global(std::locale(kCommaLocale));
    StringConverter::setUseLocale(true);
    EXPECT_EQ(StringConverter::toString(2.5f, 6, 6, '0'), "0002.5");
    EXPECT_EQ(StringConverter::toString(1234567), "1234567");
    EXPECT_EQ(StringConverter::toString(qor::Vector2(0.5, -1.25)), "0.5 -1.25");
    EXPECT_EQ(StringConverter::parseReal("1,5"), 1.0);
    EXPECT_EQ(StringConverter::parseReal("1.5"), 1.5);
    EXPECT_FALSE(StringConverter::isNumber("1,5"));
    EXPECT_TRUE(StringConverter::isNumber("1.5"));
}

TEST_F(CommaLocale, ItsThousandsGroupingIsKept)
{
    StringConverter::setDefaultStringLocale(kCommaLocale);
    StringConverter::setUseLocale(true);
    EXPECT_EQ(StringConverter::toString(1234567), "1.234.567");
    EXPECT_EQ(StringConverter::toString(-1234567L, 12, '*', std::ios::internal), "-**1.234.567");
    EXPECT_EQ(StringConverter::toString(1234.5), "1.234,5");
    EXPECT_EQ(StringConverter::toString(1e7), "1e+07");
    EXPECT_EQ(StringConverter::parseInt("1.234"), 1234);
    EXPECT_EQ(StringConverter::parseInt("12.34", 7), 7);
    EXPECT_EQ(StringConverter::parseReal("1.234,5"), 1234.5);
    EXPECT_EQ(StringConverter::parseSizeT("4.294.967.296"), 4294967296ull);
}

}  // namespace
