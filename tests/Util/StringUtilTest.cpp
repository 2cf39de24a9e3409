// Text helpers: trimming, token lists, case, prefix/suffix and wildcard tests, replacing, and
// paths handled as text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZorvaneBase/Util/QorStringUtil.h"

using qor::StringUtil;
using Tokens = std::vector<std::string>;

namespace
{

// Trimming

TEST(StringTrim, RemovesBlanksTabsAndCarriageReturnsButNotLineFeeds)
{
    struct Case
    {
        std::string in;
        bool left, right;
        std::string out;
    };
    const Case cases[] = {
        {" \t\ra b\r\t ", true, true, "a b"},
        {" \ta ", true, false, "a "},
        {" \ta ", false, true, " \ta"},
        {"   ", false, true, ""},
        {"   ", true, false, ""},
        {"", true, true, ""},
        {"\na\n", true, true, "\na\n"},
        {" a\n ", true, true, "a\n"},
    };
    for (const Case& c : cases)
    {
        std::string s = c.in;
        StringUtil::trim(s, c.left, c.right);
        EXPECT_EQ(s, c.out) << "[" << c.in << "] left " << c.left << " right " << c.right;
    }
}

// Splitting

TEST(StringSplit, TokensBetweenDelimiterRuns)
{
    struct Case
    {
        std::string in, delims;
        unsigned int maxSplits;
        bool keep;
        Tokens out;
    };
    const Case cases[] = {
        {"a b c", " ", 0, false, {"a", "b", "c"}},
        {"  a   b  ", " ", 0, false, {"a", "b"}},
        {"a b c", " ", 1, false, {"a", "b c"}},
        {" a b c", " ", 1, false, {"a b c"}},  // the leading blank uses up the split
        {"a b c", " ", 2, false, {"a", "b", "c"}},
        {"a, b", ", ", 0, true, {"a", ", ", "b"}},
        {"a ", " ", 0, true, {"a", " "}},
        {" a", " ", 0, true, {"a"}},  // a leading run is never emitted
        {"", " ", 0, false, {""}},
        {"   ", " ", 0, false, {}},
        {"a b", "", 0, false, {"a b"}},
        {"1\t2\n3", "\t\n ", 0, false, {"1", "2", "3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::split(c.in, c.delims, c.maxSplits, c.keep), c.out)
            << "[" << c.in << "] max " << c.maxSplits << " keep " << c.keep;
}

TEST(StringSplit, HugeSplitLimitReservesOnlyWhatTheTextCanYield)
{
    const Tokens t = StringUtil::split("a b", " ", 0xFFFFFFFFu);
    EXPECT_EQ(t, (Tokens{"a", "b"}));
    EXPECT_LE(t.capacity(), 4u);
    EXPECT_EQ(StringUtil::tokenise("a 'b c'", " ", "'", 0xFFFFFFFFu), (Tokens{"a", "b c"}));
}

TEST(StringTokenise, QuotedTokensKeepTheirDelimiters)
{
    struct Case
    {
        std::string in;
        unsigned int maxSplits;
        Tokens out;
    };
    const Case cases[] = {
        {"one 'two three' four", 0, {"one", "two three", "four"}},
        {"a 'b c", 0, {"a", "b c"}},        // an unclosed quote runs to the end
        {"ab'cd'", 0, {"ab", "cd"}},        // a quote inside a token ends it
        {"ab '", 0, {"ab", ""}},            // a quote opened by the last byte
        {"'' x", 0, {" x"}},                // the second quote does not close the first
        {"a 'b c' d", 2, {"a", "b c' d"}},  // the opening pass counts; the quote stays open
        {"", 0, {""}},
        {"   ", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::tokenise(c.in, " ", "'", c.maxSplits), c.out)
            << "[" << c.in << "] max " << c.maxSplits;
}

TEST(StringTokenise, EachQuoteCharacterClosesOnlyItself)
{
    EXPECT_EQ(StringUtil::tokenise("\"it's\" 'a \"b\"'", " ", "\"'"), (Tokens{"it's", "a \"b\""}));
}

// Case

TEST(StringCase, ConvertsEveryByteInPlace)
{
    std::string s = "MiXeD 123 \xC4!";
    StringUtil::toLowerCase(s);
    EXPECT_EQ(s, "mixed 123 \xC4!");  // bytes above 0x7F pass the "C" locale unchanged
    StringUtil::toUpperCase(s);
    EXPECT_EQ(s, "MIXED 123 \xC4!");
}

TEST(StringCase, TitleCaseRaisesTheFirstByteAndBytesAfterABlank)
{
    const std::pair<std::string, std::string> cases[] = {
        {"hello WORLD  x", "Hello WORLD  X"},
        {"", ""},
        {"a\tb c", "A\tb C"},  // only the blank counts
        {" x", " X"},
    };
    for (const auto& c : cases)
    {
        std::string s = c.first;
        StringUtil::toTitleCase(s);
        EXPECT_EQ(s, c.second) << "[" << c.first << "]";
    }
}

// Prefix, suffix and wildcard tests

TEST(StringPrefixSuffix, ComparesTheEndsOfTheText)
{
    struct Case
    {
        std::string text, pattern;
        bool lower, starts, ends;
    };
    const Case cases[] = {
        {"FileName.TXT", "file", true, true, false},
        {"FileName.TXT", "file", false, false, false},
        {"FileName.TXT", ".txt", true, false, true},
        {"FileName.TXT", ".TXT", false, false, true},
        {"ab", "abc", true, false, false},
        {"abc", "", true, false, false},
        {"", "", false, false, false},
        {"abc", "abc", false, true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StringUtil::startsWith(c.text, c.pattern, c.lower), c.starts)
            << c.text << " / " << c.pattern;
        EXPECT_EQ(StringUtil::endsWith(c.text, c.pattern, c.lower), c.ends)
            << c.text << " / " << c.pattern;
    }
}

TEST(StringMatch, SinglePassWildcardRule)
{
    struct Case
    {
        std::string text, pattern;
        bool caseSensitive, result;
    };
    const Case cases[] =
        {
            {"abc", "*", true, true},       {"abc", "ab*", true, true},
            {"abc", "abc*", true, false},   {"", "*", true, false},
            {"", "", true, true},           {"ac", "a*c", true, true},
            {"abcbc", "a*c", true, false},  {"xab", "*ab", true, true},
            {"abab", "*ab", true, false},   {"abc", "**", true, false},
            {"abc", "a?c", true, false},  // no single-character wildcard
            {"axbyc", "a*b*c", true, true}, {"aXc", "a*C", true, false},
            {"aXc", "A*C", false, true},    {"abd", "a*bc", true, false},
            {"aabc", "*abc", true, true},  // a mismatch goes back to the '*'
        };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::match(c.text, c.pattern, c.caseSensitive), c.result)
            << "[" << c.text << "] [" << c.pattern << "]";
}

// Replacing

TEST(StringReplaceAll, ReplacesLeftToRightWithoutRescanningInsertedText)
{
    struct Case
    {
        std::string source, what, with, out;
    };
    const Case
        cases
            [] =
                {
                    {"abab", "ab", "b", "bb"}, {"aaa", "a", "aa", "aaaaaa"},
                    {"a.b.c", ".", "", "abc"}, {"abc", "x", "y", "abc"},
                    {"abc", "", "y", "abc"},  // empty search text: unchanged, and the call ends
                    {"", "", "", ""},
                };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::replaceAll(c.source, c.what, c.with), c.out)
            << c.source << " / " << c.what << " / " << c.with;
}

// Paths as text

TEST(StringPath, StandardiseTurnsBackslashesAndEnsuresTheTrailingSlash)
{
    EXPECT_EQ(StringUtil::standardisePath("a\\b"), "a/b/");
    EXPECT_EQ(StringUtil::standardisePath("a/"), "a/");
    EXPECT_EQ(StringUtil::standardisePath("a\\"), "a/");
    EXPECT_EQ(StringUtil::standardisePath(""), "");
}

TEST(StringPath, NormalizeResolvesDotSegments)
{
    struct Case
    {
        std::string in;
        bool lower;
        std::string out;
    };
    const Case cases[] = {
        {"a/b/../c", false, "a/c"},
        {"/a//b/./c", false, "a/b/c"},
        {"../../a", false, "../../a"},
        {"a/../../b", false, "../b"},
        {"../a/../b", false, "../b"},
        {"D:\\Dir\\..\\File.TXT", true, "d:/file.txt"},
        {"D:\\Dir\\..\\File.TXT", false, "D:/File.TXT"},
        {"a/..", false, "a/.."},
        {".hidden/x", false, ".hidden/x"},
        {"a/b/", false, "a/b/"},
        {"./", false, ""},
        {"", false, ""},
        {"..\\..\\x\\..\\..\\y", false, "../../../y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::normalizeFilePath(c.in, c.lower), c.out) << "[" << c.in << "]";
}

TEST(StringPath, NormalizeOfALongPathWorksLikeThatOfAShortOne)
{
    // Around the size where the work buffer moves from the stack to the heap.
    for (std::size_t total : {1023u, 1024u, 1025u, 5000u})
    {
        std::string name(total - 8, 'N');  // "x/../" + name + "/./" is total bytes long
        const std::string in = "x/../" + name + "/./";
        ASSERT_EQ(in.size(), total);
        EXPECT_EQ(StringUtil::normalizeFilePath(in, true), std::string(total - 8, 'n') + "/");
    }
}

TEST(StringPath, SplitsIntoPathBaseNameAndExtension)
{
    struct Case
    {
        std::string in, path, base, ext;
    };
    const Case cases[] = {
        {"file.txt", "", "file", "txt"},
        {"a\\b\\", "a/b/", "", ""},
        {"dir.old\\file", "dir.old/", "file", ""},
        {"/x/.profile", "/x/", "", "profile"},
        {"a/b.c.d", "a/", "b.c", "d"},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string base = "stale", ext = "stale", path = "stale";
        StringUtil::splitFullFilename(c.in, base, ext, path);
        EXPECT_EQ(path, c.path) << c.in;
        EXPECT_EQ(base, c.base) << c.in;
        EXPECT_EQ(ext, c.ext) << c.in;
    }
    std::string base, path;
    StringUtil::splitFilename("a\\b\\c.txt", base, path);
    EXPECT_EQ(base, "c.txt");
    EXPECT_EQ(path, "a/b/");
}

TEST(StringPath, SplitOutputsMayBeTheInput)
{
    std::string s = "name.ext", ext;
    StringUtil::splitBaseFilename(s, s, ext);
    EXPECT_EQ(s, "name");
    EXPECT_EQ(ext, "ext");
    std::string p = "d\\f", base;
    StringUtil::splitFilename(p, base, p);
    EXPECT_EQ(base, "f");
    EXPECT_EQ(p, "d/");
}

}  // namespace
