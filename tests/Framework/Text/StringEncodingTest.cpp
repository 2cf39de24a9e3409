// AStringUtil: UTF-8 recognition, UTF-8 <-> wide with each error, ANSI conversions under
// explicit locales, comparison, Base64, UUIDs, splitting and regular-expression replacement.
#include <gtest/gtest.h>

#include <utf8.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Support/ScratchDir.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

using Zorvane::AStringUtil;

namespace
{

// Sets or clears environment variables for one scope and puts the old values back after it.
class EnvScope
{
public:
    void Set(const char* name, const char* value)
    {
        Remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        std::setlocale(LC_ALL, "C");
    }
    // The user's locale named through every variable the detection reads.
    void Locale(const char* name)
    {
        Set("LC_ALL", name);
        Set("LC_CTYPE", name);
        Set("LANG", name);
    }

private:
    void Remember(const char* name)
    {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

const std::string kEAcute = "\xC3\xA9";        // U+00E9
const std::string kEuro = "\xE2\x82\xAC";      // U+20AC
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600

TEST(Utf8Recognition, ChecksStructureOnly)
{
    const struct
    {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", false},
        {"abc", false},
        {kEAcute, true},
        {"\xC3", false},
        {"\x80", false},
        {kEuro + "x", true},
        {"\xC3"
         "A",
         false},
        {"\xF8\x80\x80\x80\x80", true},
        {"\xFC\x80\x80\x80\x80\x80", true},
        {"\xC0\x80", true},      // overlong, still well built
        {"\xED\xA0\x80", true},  // surrogate, still well built
        {"a long ASCII run before " + kEAcute, true},
        {"a long ASCII run after the open lead \xE2\x82", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AStringUtil::IsTextUTF8(c.text), c.utf8) << testing::PrintToString(c.text);
}

TEST(WideConversion, DecodesUtf8ToUtf16)
{
    const struct
    {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"plain ASCII text", L"plain ASCII text"},
        {kEAcute, std::wstring(1, wchar_t(0x00E9))},
        {kEuro, std::wstring(1, wchar_t(0x20AC))},
        {"\xEF\xBF\xBF", std::wstring(1, wchar_t(0xFFFF))},
        {kGrin, std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AStringUtil::Utf82W(c.utf8), c.wide) << testing::PrintToString(c.utf8);
}

TEST(WideConversion, ReportsEachUtf8Error)
{
    enum Error
    {
        NotEnoughRoom,
        InvalidUtf8,
        InvalidCodePoint
    };
    const struct
    {
        std::string utf8;
        Error error;
    } cases[] = {
        {"\xC3", NotEnoughRoom},
        {"ok" + kEuro.substr(0, 2), NotEnoughRoom},
        {"\xC3"
         "A",
         InvalidUtf8},
        {"\x80", InvalidUtf8},
        {"\xFF", InvalidUtf8},
        {"\xC0\x80", InvalidUtf8},
        {"\xE0\x80\xAF", InvalidUtf8},
        {"\xF0\x80\x80\xAF", InvalidUtf8},
        {"\xED\xA0\x80", InvalidCodePoint},
        {"\xF4\x90\x80\x80", InvalidCodePoint},
    };
    for (const auto& c : cases)
    {
        const std::string what = testing::PrintToString(c.utf8);
        switch (c.error)
        {
        case NotEnoughRoom:
            EXPECT_THROW(AStringUtil::Utf82W(c.utf8), utf8::not_enough_room) << what;
            break;
        case InvalidUtf8:
            EXPECT_THROW(AStringUtil::Utf82W(c.utf8), utf8::invalid_utf8) << what;
            break;
        case InvalidCodePoint:
            EXPECT_THROW(AStringUtil::Utf82W(c.utf8), utf8::invalid_code_point) << what;
            break;
        }
    }
}

// The decoding reads whole blocks of bytes and runs of equal sequences at a time: a character or
// an error must come out the same wherever it falls, after ASCII or after multi-byte characters.
TEST(WideConversion, ResultsHoldAtEveryOffset)
{
    enum Outcome
    {
        Decodes,
        NotEnoughRoom,
        InvalidUtf8,
        InvalidCodePoint
    };
    const struct
    {
        std::string utf8;
        std::wstring wide;
        Outcome outcome;
    } cases[] = {
        {"A", L"A", Decodes},
        {kEAcute + kEAcute + kEAcute, std::wstring(3, wchar_t(0xE9)), Decodes},
        {kEuro + kEuro + kEuro, std::wstring(3, wchar_t(0x20AC)), Decodes},
        {kGrin, std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, Decodes},
        {"\xF4\x8F\xBF\xBF", std::wstring{wchar_t(0xDBFF), wchar_t(0xDFFF)}, Decodes},
        {"\xC3", L"", NotEnoughRoom},
        {kEuro.substr(0, 2), L"", NotEnoughRoom},
        {"\xC3"
         "A",
         L"", InvalidUtf8},
        {"\x80", L"", InvalidUtf8},
        {"\xC1\xBF", L"", InvalidUtf8},
        {"\xE0\x9F\xBF", L"", InvalidUtf8},
        {"\xF0\x8F\xBF\xBF", L"", InvalidUtf8},
        {"\xED\xA0\x80", L"", InvalidCodePoint},
        {"\xF4\x90\x80\x80", L"", InvalidCodePoint},
    };
    const struct
    {
        std::string utf8;
        wchar_t wide;
    } fillers[] = {{"a", L'a'}, {kEAcute, wchar_t(0xE9)}, {kEuro, wchar_t(0x20AC)}};
    std::string high;
    for (int b = 0x80; b < 0x100; ++b)
        high += char(b);
    for (const auto& c : cases)
        for (const auto& filler : fillers)
            for (std::size_t count = 0; count < 40; ++count)
            {
                std::string text;
                for (std::size_t k = 0; k < count; ++k)
                    text += filler.utf8;
                text += c.utf8;
                const std::string what = std::to_string(count) + " x " +
                                         testing::PrintToString(filler.utf8) + " + " +
                                         testing::PrintToString(c.utf8);
                // Valid text keeps its meaning before more text; a cut one would not.
                if (c.outcome == Decodes)
                    text += " and more";
                switch (c.outcome)
                {
                case Decodes:
                    EXPECT_EQ(AStringUtil::Utf82W(text),
                              std::wstring(count, filler.wide) + c.wide + L" and more")
                        << what;
                    // Pure ASCII is not told as UTF-8.
                    EXPECT_EQ(AStringUtil::IsTextUTF8(text),
                              text.find_first_of(high) != std::string::npos)
                        << what;
                    break;
                case NotEnoughRoom:
                    EXPECT_THROW(AStringUtil::Utf82W(text), utf8::not_enough_room) << what;
                    EXPECT_FALSE(AStringUtil::IsTextUTF8(text)) << what;
                    break;
                case InvalidUtf8:
                    EXPECT_THROW(AStringUtil::Utf82W(text), utf8::invalid_utf8) << what;
                    break;
                case InvalidCodePoint:
                    EXPECT_THROW(AStringUtil::Utf82W(text), utf8::invalid_code_point) << what;
                    EXPECT_TRUE(AStringUtil::IsTextUTF8(text)) << what;  // well built all the same
                    break;
                }
            }
}

TEST(WideConversion, EncodesTheBasicPlaneOnly)
{
    const std::wstring bmp{L'A',           wchar_t(0x7F), wchar_t(0x80),   wchar_t(0x7FF),
                           wchar_t(0x800), wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0xFFFF)};
    const std::string utf8 = AStringUtil::W2Utf8(bmp);
    EXPECT_EQ(utf8, "A\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80" + kEAcute + kEuro + "\xEF\xBF\xBF");
    EXPECT_EQ(AStringUtil::Utf82W(utf8), bmp);
    EXPECT_EQ(AStringUtil::W2Utf8(L""), "");

    // Surrogates are refused rather than joined, and so is an element beyond 0xFFFF.
    for (const std::uint32_t unit : {0xD83Du, 0xDE00u, 0xDFFFu, 0x10000u, 0x1F600u})
    {
        const std::wstring text{L'x', wchar_t(unit)};
        try
        {
            AStringUtil::W2Utf8(text);
            ADD_FAILURE() << std::hex << unit << " was encoded";
        }
        catch (const utf8::invalid_code_point& e)
        {
            EXPECT_EQ(e.code_point(), unit);
        }
    }
}

// A Latin-1 locale compiled for these tests only, so that the single-byte conversions can be
// checked on a system that installs none.
class AnsiConversion : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        localeDir = std::make_unique<zorvane_test::ScratchDir>();
        const std::string command = "localedef -i en_US -f ISO-8859-1 '" +
                                    (*localeDir / "en_US.ISO-8859-1") + "' >/dev/null 2>&1";
        haveLatin1 = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { localeDir.reset(); }

    void UseLatin1()
    {
        if (!haveLatin1)
            GTEST_SKIP() << "localedef could not build a Latin-1 locale";
        env.Set("LOCPATH", localeDir->Path().c_str());
        env.Locale("en_US.ISO-8859-1");
    }

    EnvScope env;
    static inline std::unique_ptr<zorvane_test::ScratchDir> localeDir;
    static inline bool haveLatin1 = false;
};

TEST_F(AnsiConversion, RoundTripsInUtf8Locale)
{
    env.Locale("C.UTF-8");
    const std::string text = "caf" + kEAcute + " " + kEuro + " " + kGrin;
    const std::wstring wide = AStringUtil::ANSI2Unicode(text);
    EXPECT_EQ(wide, AStringUtil::Utf82W(text)) << "beyond U+FFFF as a surrogate pair";
    EXPECT_EQ(AStringUtil::Unicode2ANSI(wide), text);
    EXPECT_EQ(AStringUtil::ANSI2Utf8(text), text);
    EXPECT_EQ(AStringUtil::Utf8ToANSI(text), text);
    EXPECT_EQ(AStringUtil::ANSI2Unicode(std::string("ab\0cd", 5)), L"ab") << "ends at zero";
    EXPECT_EQ(AStringUtil::Unicode2ANSI(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST_F(AnsiConversion, RoundTripsInLatin1Locale)
{
    UseLatin1();
    const std::string latin1 = "caf\xE9 \xFC";
    const std::wstring wide = AStringUtil::ANSI2Unicode(latin1);
    EXPECT_EQ(wide, (std::wstring{L'c', L'a', L'f', wchar_t(0xE9), L' ', wchar_t(0xFC)}));
    EXPECT_EQ(AStringUtil::Unicode2ANSI(wide), latin1);
    EXPECT_EQ(AStringUtil::ANSI2Utf8(latin1), "caf" + kEAcute + " \xC3\xBC");
    EXPECT_EQ(AStringUtil::Utf8ToANSI("caf" + kEAcute + " \xC3\xBC"), latin1);
    // The euro sign has no Latin-1 byte: Boost drops it, the C library refuses the text.
    EXPECT_EQ(AStringUtil::Utf8ToANSI("1" + kEuro + "2"), "12");
    EXPECT_THROW(AStringUtil::Unicode2ANSI(std::wstring{L'1', wchar_t(0x20AC)}), std::length_error);
}

TEST_F(AnsiConversion, BareEnvironmentUsesUtf8)
{
    // No locale named, or one that is not installed: UTF-8 rather than plain ASCII.
    for (const char* name : {static_cast<const char*>(nullptr), "xx_YY.ISO-8859-1"})
    {
        EnvScope scope;
        scope.Locale(name);
        const std::string text = "caf" + kEAcute;
        EXPECT_EQ(AStringUtil::ANSI2Unicode(text), AStringUtil::Utf82W(text));
        EXPECT_EQ(AStringUtil::Unicode2ANSI(AStringUtil::Utf82W(text)), text);
        EXPECT_EQ(AStringUtil::ANSI2Utf8(text), text);
    }
}

TEST_F(AnsiConversion, FailuresAreLengthErrors)
{
    env.Locale("C.UTF-8");
    try
    {
        AStringUtil::ANSI2Unicode("bad \xFF byte");
        ADD_FAILURE() << "converted an invalid byte";
    }
    catch (const std::length_error& e)
    {
        EXPECT_STREQ(e.what(), "string too long");
    }
    EXPECT_THROW(AStringUtil::Unicode2ANSI(std::wstring{L'a', wchar_t(0xD800)}), std::length_error);
    EXPECT_THROW(AStringUtil::Unicode2ANSI(std::wstring{wchar_t(0xDC00), L'a'}), std::length_error);
}

TEST_F(AnsiConversion, EmptyTextLeavesTheProcessLocale)
{
    env.Locale("C.UTF-8");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(AStringUtil::ANSI2Unicode(""), L"");
    EXPECT_EQ(AStringUtil::Unicode2ANSI(L""), "");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");

    AStringUtil::ANSI2Unicode("x");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "only the character types";
    AStringUtil::Unicode2ANSI(L"x");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8") << "every category";
}

TEST(CaseInsensitiveCompare, LowersBeforeComparing)
{
    std::setlocale(LC_ALL, "C");
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"ABC", "abc", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"", "", 0},
        {"ab", "ABC", -1},
        {"abc", "", 1},
        // Letters are lowered, not raised: "_" lies between "Z" and "a".
        {"_", "A", -1},
        {"_", "a", -1},
        {"Z_", "z", 1},
    };
    for (const auto& c : cases)
    {
        const int result = AStringUtil::CompareNoCase(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(AStringUtil::CompareNoCase(std::string("ab\0x", 4), "AB"), 0) << "ends at zero";
}

TEST(Base64, EncodesBytesAsUnsigned)
{
    const struct
    {
        std::vector<char> bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{'a'}, "YQ=="},
        {{'a', 'b'}, "YWI="},
        {{'a', 'b', 'c'}, "YWJj"},
        {{'\xFF', '\xFE', '\x80'}, "//6A"},
        {{'\xFB', '\xFF'}, "+/8="},
        {{'\x80'}, "gA=="},
        {{'\0', '\0', '\0', '\0'}, "AAAAAA=="},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        AStringUtil::EncodeBase64(c.bytes, out);
        EXPECT_EQ(out.str(), c.text);
    }

    // Longer than any internal buffer, and appended to what the stream holds.
    std::ostringstream out;
    out << "head:";
    AStringUtil::EncodeBase64(std::vector<char>(30001, '\xFF'), out);
    const std::string text = out.str();
    EXPECT_EQ(text.size(), 5 + 40004u);
    EXPECT_EQ(text.substr(0, 5), "head:");
    EXPECT_EQ(text.find_first_not_of('/', 5), 5 + 40001u);
    EXPECT_EQ(text.substr(5 + 40000), "/w==");

    // A failed stream stays failed and gets nothing.
    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    AStringUtil::EncodeBase64({'a', 'b', 'c'}, failed);
    EXPECT_TRUE(failed.bad());
    EXPECT_EQ(failed.str(), "");
}

TEST(Uuid, HasVersion4ShapeAndDiffers)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
    {
        const std::string uuid = AStringUtil::NewUUID();
        ASSERT_EQ(uuid.size(), 36u);
        for (std::size_t k = 0; k < uuid.size(); ++k)
        {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(uuid[k], '-') << uuid;
            else
                EXPECT_NE(std::string("0123456789abcdef").find(uuid[k]), std::string::npos) << uuid;
        }
        EXPECT_EQ(uuid[14], '4') << uuid;
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Split, WithAndWithoutCompression)
{
    using Pieces = std::vector<std::string>;
    const struct
    {
        const char* text;
        const char* delimiters;
        Pieces plain;
        Pieces compressed;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},
        {",a,", ",", {"", "a", ""}, {"", "a", ""}},
        {"", ",", {""}, {""}},
        {"a;b c", "; ", {"a", "b", "c"}, {"a", "b", "c"}},
        {"a; ;b", "; ", {"a", "", "", "b"}, {"a", "b"}},
        {"abc", "", {"abc"}, {"abc"}},
    };
    for (const auto& c : cases)
    {
        Pieces out{"stale"};
        AStringUtil::Split(c.text, c.delimiters, out, false);
        EXPECT_EQ(out, c.plain) << c.text;
        AStringUtil::Split(c.text, c.delimiters, out, true);
        EXPECT_EQ(out, c.compressed) << c.text;
    }
}

TEST(RegexReplace, InsertsCallbackTextLiterally)
{
    auto bracket = [](const std::string& m) { return "<" + m + ">"; };
    EXPECT_EQ(AStringUtil::regex_replace("a1b22", "[0-9]+", bracket), "a<1>b<22>");
    EXPECT_EQ(AStringUtil::regex_replace("a1b", "([0-9])",
                                         [](const std::string&) { return std::string("$1\\0&"); }),
              "a$1\\0&b");
    EXPECT_EQ(AStringUtil::regex_replace("ab", "x*", bracket), "<>a<>b<>") << "empty matches";

    int calls = 0;
    auto counting = [&](const std::string& m) {
        ++calls;
        return m;
    };
    EXPECT_EQ(AStringUtil::regex_replace("no digits", "[0-9]", counting), "no digits");
    EXPECT_EQ(calls, 0);

    EXPECT_THROW(AStringUtil::regex_replace("a1", "[0-9]", {}), std::bad_function_call);
    EXPECT_NO_THROW(AStringUtil::regex_replace("abc", "[0-9]", {})) << "never called";
    // Boost.Regex reports a bad pattern with its regex_error, a std::runtime_error.
    EXPECT_THROW(AStringUtil::regex_replace("a", "(", bracket), std::runtime_error);
}

}  // namespace
