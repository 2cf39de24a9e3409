// AParameterParser: cutting option texts into pairs and pieces, lookups, and reading booleans.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ZorvaneBase/Framework/Text/AParameterParser.h"

using Zorvane::AParameterParser;

namespace
{

using Pairs = std::map<std::string, std::string>;

TEST(ParameterPairs, ParseTable)
{
    const struct
    {
        const char* text;
        bool found;
        Pairs pairs;
    } cases[] = {
        {"a=1;b=2 c=3&d=4,e=5", true, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}},
        {"a=1;;, b=2", true, {{"a", "1"}, {"b", "2"}}},
        {"a=b=c", true, {{"a", "b=c"}}},
        {"=x", true, {{"", "x"}}},
        {"a=", true, {{"a", ""}}},
        {"flag", false, {}},
        {"a=1 a=2", true, {{"a", "2"}}},
        {"", false, {}},
        {" ;,& ", false, {}},
        {"size=big box", true, {{"size", "big"}}},
        {"A=up a=down", true, {{"A", "up"}, {"a", "down"}}},
        {"k= v", true, {{"k", ""}}},
    };
    for (const auto& c : cases)
    {
        AParameterParser parser;
        EXPECT_EQ(parser.Parse(c.text), c.found) << c.text;
        for (const auto& [key, value] : c.pairs)
            EXPECT_EQ(parser.GetValue(key), value) << c.text << " key " << key;

        Pairs direct;
        AParameterParser::ParseParameters(c.text, direct);
        EXPECT_EQ(direct, c.pairs) << c.text;
    }
}

TEST(ParameterPairs, ParseReplacesAndStaticAdds)
{
    AParameterParser parser;
    ASSERT_TRUE(parser.Parse("a=1 keep=x"));
    EXPECT_TRUE(parser.Parse("b=3"));
    EXPECT_EQ(parser.GetValue("a"), "") << "a second Parse starts afresh";
    EXPECT_EQ(parser.GetValue("b"), "3");
    EXPECT_FALSE(parser.Parse(""));
    EXPECT_EQ(parser.GetValue("b"), "");

    Pairs pairs{{"old", "1"}, {"b", "old"}};
    AParameterParser::ParseParameters("b=new c=2", pairs);
    EXPECT_EQ(pairs, (Pairs{{"old", "1"}, {"b", "new"}, {"c", "2"}}));

    AParameterParser copy(parser);
    parser.Parse("z=9");
    EXPECT_EQ(copy.GetValue("z"), "") << "copies are independent";
    copy = parser;
    EXPECT_EQ(copy.GetValue("z"), "9");
}

TEST(ParameterPairs, PiecesAndSinglePairs)
{
    std::vector<std::string> pieces{"stale"};
    AParameterParser::ParseParameters(",a", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a"}));
    AParameterParser::ParseParameters("", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{""}));
    AParameterParser::ParseParameters("x=1 ;y", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"x=1", "y"}));

    std::string key = "k0", value = "v0";
    EXPECT_FALSE(AParameterParser::ParseParameter("", key, value));
    EXPECT_FALSE(AParameterParser::ParseParameter("noequals", key, value));
    EXPECT_EQ(key, "k0");
    EXPECT_EQ(value, "v0");
    EXPECT_TRUE(AParameterParser::ParseParameter("k=v=w", key, value));
    EXPECT_EQ(key, "k");
    EXPECT_EQ(value, "v=w");
}

TEST(ParameterBool, ReadsNumbersAndWords)
{
    enum Out
    {
        Untouched,
        False,
        True
    };
    const struct
    {
        const char* text;
        bool result;
        Out out;
    } cases[] = {
        {"TRUE", true, True},
        {"True", true, True},
        {"true", true, True},
        {"1", true, True},
        {"false", true, False},
        {"FALSE", true, False},
        {"0", true, False},
        {" 1", true, True},
        {"\t\n0", true, False},
        {"0001", true, True},
        {"+1", true, True},
        {"-0", true, False},
        {"000", true, False},
        // A number that is not the whole text: its value stays, the answer is no.
        {"1 ", false, True},
        {"0x", false, False},
        {"1true", false, True},
        // Nothing delivered: no answer and nothing stored.
        {"2", false, Untouched},
        {"-1", false, Untouched},
        {"+", false, Untouched},
        {"   ", false, Untouched},
        {"10", false, Untouched},
        {"99999999999999999999", false, Untouched},
        {"yes", false, Untouched},
        {"", false, Untouched},
        {" true", false, Untouched},
        {"truex", false, Untouched},
    };
    for (const auto& c : cases)
    {
        for (const bool start : {false, true})
        {
            bool out = start;
            EXPECT_EQ(AParameterParser::ParseBool(c.text, out), c.result) << "'" << c.text << "'";
            const bool expected = c.out == Untouched ? start : c.out == True;
            EXPECT_EQ(out, expected) << "'" << c.text << "' starting from " << start;
        }
    }
}

TEST(ParameterBool, GetBoolReadsItsArgument)
{
    AParameterParser parser;
    parser.Parse("1=0");
    bool out = false;
    EXPECT_TRUE(parser.GetBool("1", out));
    EXPECT_TRUE(out);
}

}  // namespace
