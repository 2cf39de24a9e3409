// The XML archive writer: the document format byte for byte, number and text formatting,
// buffers, objects, grouping, and what it refuses.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>

using namespace Zorvane;
using zorvane_test::Text;

namespace
{

// The tests fill an AArchiveXMLWriter in memory and compare its whole printed text with literals,
// so one stray tab or newline fails them. Document produces the printed text from a callback that
// runs with root R open, and WithMember builds the expected text around a single member line. Both
// rest on this declaration line, which the writer prints even when it holds no root. The tests
// share no writer. The one state they have in common is the global locale, which one test replaces
// and puts back.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// The document of a writer on which root "R" is begun and fill is called.
std::string Document(const std::function<void(AArchiveXMLWriter&)>& fill)
{
    AArchiveXMLWriter writer;
    // Begin makes R the current node, and without one every Serialize in fill would be refused.
    // WriteMemory prints the complete document, closing tag included, although End is not called
    // here.
    writer.Begin("R");
    fill(writer);
    std::vector<char> out;
    writer.WriteMemory(out);
    return Text(out);
}

// The document holding one member line at depth 1.
std::string WithMember(const std::string& line)
{
    // The single tab belongs to depth 1, so a member that spans several lines must bring the
    // deeper tabs of its later lines itself, as the buffer cases do. The last newline belongs to
    // the document rather than to the root: a writer without a root prints it too.
    return Declaration + "<R version=\"1.0\">\n\t" + line + "\n</R>\n\n";
}

TEST(ArchiveWriterFormat, PluginDocumentByteForByte)
{
    AArchiveXMLWriter writer;
    EXPECT_EQ(writer.GetType(), AArchive::ST_WRITE);
    EXPECT_TRUE(writer.Begin("Plugins"));
    // Held through a base pointer, so the class name in the element's type attribute has to come
    // from the object and not from the type of the variable.
    std::shared_ptr<AObject> item = std::make_shared<APluginItem>("Viewer", "viewer.dll", "");
    EXPECT_TRUE(writer.Serialize("item", item));
    writer.End();
    std::vector<char> out;
    writer.WriteMemory(out);
    EXPECT_EQ(Text(out), zorvane_test::PluginDocument);
}

TEST(ArchiveWriterFormat, EmptyWriterAndBareRoot)
{
    AArchiveXMLWriter empty;
    std::vector<char> out;
    empty.WriteMemory(out);
    EXPECT_EQ(Text(out), Declaration + "\n");

    EXPECT_EQ(Document([](AArchiveXMLWriter&) {}), Declaration + "<R version=\"1.0\"/>\n\n");
}

TEST(ArchiveWriterFormat, WriteMemoryAppendsEachTime)
{
    AArchiveXMLWriter writer;
    writer.Begin("R");
    // The leading x shows that WriteMemory appends and does not clear. The second call prints the
    // document again in full, so printing uses nothing up, and a caller who reuses a vector has to
    // empty it first.
    std::vector<char> out = {'x'};
    writer.WriteMemory(out);
    writer.WriteMemory(out);
    const std::string document = Declaration + "<R version=\"1.0\"/>\n\n";
    EXPECT_EQ(Text(out), "x" + document + document);
}

TEST(ArchiveWriterFormat, SingleMembers)
{
    struct Case
    {
        const char* what;
        std::function<void(AArchiveXMLWriter&)> fill;
        // The member as it stands at depth 1, without its first tab and its last newline, which
        // WithMember adds.
        std::string line;
    };
    const Case cases[] = {
        {"int",
         [](AArchiveXMLWriter& w) {
             int v = -5;
             w.Serialize("m_Count", v);
         },
         "<m_Count type=\"int\">-5</m_Count>"},
        {"double",
         [](AArchiveXMLWriter& w) {
             double v = 0.5;
             w.Serialize("m_Scale", v);
         },
         "<m_Scale type=\"double\">0.5</m_Scale>"},
        {"string",
         [](AArchiveXMLWriter& w) {
             std::string v = "a<b";
             w.Serialize("m_Text", v);
         },
         "<m_Text type=\"string\">a&lt;b</m_Text>"},
        {"empty string",
         [](AArchiveXMLWriter& w) {
             std::string v;
             w.Serialize("m_S", v);
         },
         "<m_S type=\"string\"/>"},
        {"string with a zero byte",
         [](AArchiveXMLWriter& w) {
             // The length 5 is passed explicitly because construction from the bare literal would
             // already stop at the zero byte. The writer then cuts the text there and keeps "ab",
             // whereas a buffer with a zero byte is refused as a whole.
             std::string v("ab\0cd", 5);
             w.Serialize("m_S", v);
         },
         "<m_S type=\"string\">ab</m_S>"},
        {"bool",
         [](AArchiveXMLWriter& w) {
             // A bool has no type name of its own in the format: it is written as an int, 1 or 0.
             bool v = true;
             w.Serialize("m_Flag", v);
         },
         "<m_Flag type=\"int\">1</m_Flag>"},
        {"false",
         [](AArchiveXMLWriter& w) {
             bool v = false;
             w.Serialize("m_Flag", v);
         },
         "<m_Flag type=\"int\">0</m_Flag>"},
        {"float",
         [](AArchiveXMLWriter& w) {
             // 0.1f widened to double is about 0.100000001, and six significant digits bring it
             // back to 0.1. The type attribute says double, so the document does not tell a float
             // from a double.
             float v = 0.1f;
             w.Serialize("m_F", v);
         },
         "<m_F type=\"double\">0.1</m_F>"},
        {"id",
         [](AArchiveXMLWriter& w) {
             AElementId v(7);
             w.Serialize("m_Id", v);
         },
         "<m_Id type=\"int\">7</m_Id>"},
        {"wide string",
         [](AArchiveXMLWriter& w) {
             // One wide character, U+00E9, becomes the two UTF-8 bytes C3 A9, in keeping with the
             // encoding named in the declaration.
             std::wstring v(1, wchar_t(0xE9));
             w.Serialize("m_W", v);
         },
         "<m_W type=\"string\">\xC3\xA9</m_W>"},
        {"buffer",
         [](AArchiveXMLWriter& w) {
             std::vector<char> v = {'a', 'b', 'c'};
             w.Serialize("m_Data", v);
         },
         "<m_Data type=\"buffer\">\n\t\t<![CDATA[abc]]>\n\t</m_Data>"},
        {"empty buffer",
         [](AArchiveXMLWriter& w) {
             // An empty buffer still gets its CDATA section, unlike an empty string, whose element
             // closes itself.
             std::vector<char> v;
             w.Serialize("m_B", v);
         },
         "<m_B type=\"buffer\">\n\t\t<![CDATA[]]>\n\t</m_B>"},
        {"raw bytes in a buffer",
         [](AArchiveXMLWriter& w) {
             // Nothing is escaped inside CDATA, and FF passes through although it is never valid
             // in UTF-8. The trailing ]> is allowed: followed by the section's own end it reads
             // ]>]]>, where the first ]]> is still the real end.
             std::vector<char> v = {'<', '&', '\xFF', ']', '>'};
             w.Serialize("m_B", v);
         },
         "<m_B type=\"buffer\">\n\t\t<![CDATA[<&\xFF]>]]>\n\t</m_B>"},
        {"empty group",
         [](AArchiveXMLWriter& w) {
             w.PushNode("g");
             w.PopNode();
         },
         "<g/>"},
        {"escaped text",
         [](AArchiveXMLWriter& w) {
             std::string v = "&<>'\"";
             w.Serialize("m_T", v);
         },
         "<m_T type=\"string\">&amp;&lt;&gt;&apos;&quot;</m_T>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Document(c.fill), WithMember(c.line)) << c.what;
}

// Exposes the protected attribute setter.
class AttributeWriter : public AArchiveXMLWriter
{
public:
    using AArchiveXMLWriter::SetNodeAttribute;
    using AArchiveXMLWriter::SetNodeValue;
};

TEST(ArchiveWriterFormat, AttributeQuoting)
{
    struct Case
    {
        std::string value;
        std::string printed;
    };
    // Double quotes are the default, and an apostrophe inside them stays as it is. A value holding
    // a double quote is put in single quotes instead, and only then must its apostrophes become
    // &apos;. The last row has both kinds, so its double quote stays bare while &, < and > are
    // escaped as in text.
    const Case cases[] = {
        {"plain", "a=\"plain\""},
        {"it's", "a=\"it's\""},
        {"say \"hi\"", "a='say \"hi\"'"},
        {"'\" & <>", "a='&apos;\" &amp; &lt;&gt;'"},
    };
    for (const Case& c : cases)
    {
        AttributeWriter writer;
        writer.Begin("R");
        writer.SetNodeAttribute("a", c.value);
        // The second call replaces this value rather than adding to it, so only "text" is printed.
        writer.SetNodeValue("first");
        writer.SetNodeValue("text");
        std::vector<char> out;
        writer.WriteMemory(out);
        EXPECT_EQ(Text(out), Declaration + "<R version=\"1.0\" " + c.printed + ">text</R>\n\n")
            << c.value;
    }
}

TEST(ArchiveWriterFormat, TextOfANodeWithMembersIsNotPrinted)
{
    AttributeWriter writer;
    writer.Begin("R");
    // The value is accepted while R has no members. Once k is added, R prints its members alone
    // and the text is left out.
    writer.SetNodeValue("dropped");
    int i = 1;
    writer.Serialize("k", i);
    std::vector<char> out;
    writer.WriteMemory(out);
    EXPECT_EQ(Text(out), WithMember("<k type=\"int\">1</k>"));
}

TEST(ArchiveWriterFormat, LargeDocumentPrintedWhole)
{
    // Big buffers, deep nesting and many members, appended after bytes already in the output.
    const std::vector<char> big(200000, 'x');
    std::string expected = "head" + Declaration + "<R version=\"1.0\">\n";
    AArchiveXMLWriter writer;
    writer.Begin("R");
    std::string indent = "\t";
    // The indent grows after each group is opened, so the loop ends with 41 tabs: one for the
    // root's members and one for each of the 40 groups. That is the depth of the buffers and
    // strings written next.
    for (int depth = 0; depth < 40; ++depth, indent += '\t')
    {
        writer.PushNode("g");
        expected += indent + "<g>\n";
    }
    for (int k = 0; k < 3; ++k)
    {
        std::vector<char> buffer = big;
        writer.Serialize("b", buffer);
        expected += indent + "<b type=\"buffer\">\n" + indent + "\t<![CDATA[" +
                    std::string(big.begin(), big.end()) + "]]>\n" + indent + "</b>\n";
    }
    for (int k = 0; k < 5000; ++k)
    {
        std::string text = "<&>" + std::to_string(k);
        writer.Serialize("s", text);
        expected += indent + "<s type=\"string\">&lt;&amp;&gt;" + std::to_string(k) + "</s>\n";
    }
    for (int depth = 0; depth < 40; ++depth)
    {
        writer.PopNode();
        // Shortened before the closing tag is added, because a tag closes at the depth where it
        // opened: 40 tabs for the innermost group, one for the outermost.
        indent.pop_back();
        expected += indent + "</g>\n";
    }
    expected += "</R>\n\n";
    std::vector<char> out = {'h', 'e', 'a', 'd'};
    writer.WriteMemory(out);
    EXPECT_EQ(Text(out), expected);
}

TEST(ArchiveWriterFormat, NumbersAsTheStreamPrintsThem)
{
    // Where "the shorter notation" and the stream disagree (0.0001, 100000), the stream holds.
    struct Case
    {
        double value;
        const char* text;
    };
    // The stream's default is six significant digits, with an exponent when the decimal exponent
    // is below -4 or at least 6. So 0.0001 and 100000 stay plain, while 0.00001 and 1e6 do not.
    // 123456.5 lies exactly between two six-digit results and goes to the even one, 123456.
    const Case cases[] = {
        {0.1, "0.1"},        {2.5, "2.5"},
        {100, "100"},        {1234567.0, "1.23457e+06"},
        {0.00001, "1e-05"},  {-0.0, "-0"},
        {0.0001, "0.0001"},  {100000, "100000"},
        {1e6, "1e+06"},      {123456.5, "123456"},
        {1e-300, "1e-300"},  {1.0 / 3, "0.333333"},
        {-1e100, "-1e+100"}, {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases)
    {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << c.value;
        // Checks the table against a classic-locale stream first, so that a mismatch in the next
        // expectation points to the writer and not to a wrong row.
        ASSERT_EQ(stream.str(), c.text) << "the table disagrees with the stream";
        const std::string line = std::string("<m_D type=\"double\">") + c.text + "</m_D>";
        EXPECT_EQ(Document([&](AArchiveXMLWriter& w) {
                      double v = c.value;
                      w.Serialize("m_D", v);
                  }),
                  WithMember(line))
            << c.text;
    }
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int. Its
    // negation would have a wider type, and the list could no longer be deduced.
    for (int v : {0, -1, 2147483647, -2147483647 - 1})
        EXPECT_EQ(Document([&](AArchiveXMLWriter& w) {
                      int x = v;
                      w.Serialize("m_I", x);
                  }),
                  WithMember("<m_I type=\"int\">" + std::to_string(v) + "</m_I>"));
}

TEST(ArchiveWriterFormat, NumbersFollowTheGlobalLocale)
{
    // A locale of the tests' own: decimal comma and grouping by threes.
    struct CommaPunct : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // One byte of value 3, not the digit: groups of three, repeated to the left, so 1234567
        // becomes 1.234.567.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it with its last copy. The call returns the locale it
    // replaces, which is kept for the restore below.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const std::string text = Document([](AArchiveXMLWriter& w) {
        double d = 2.5;
        int i = 1234567;
        w.Serialize("m_D", d);
        w.Serialize("m_I", i);
    });
    // The global locale belongs to the whole process. Left in place, it would make later tests
    // print 0,5 where they expect 0.5.
    std::locale::global(previous);
    EXPECT_EQ(text, Declaration + "<R version=\"1.0\">\n\t<m_D type=\"double\">2,5</m_D>\n"
                                  "\t<m_I type=\"int\">1.234.567</m_I>\n</R>\n\n");
}

TEST(ArchiveWriterStructure, GroupsNestingAndRepeatedKeys)
{
    const std::string text = Document([](AArchiveXMLWriter& w) {
        int a = 1, b = 2;
        w.Serialize("k", a);
        // A repeated key does not overwrite: both elements stay, in the order of the calls.
        w.Serialize("k", b);
        EXPECT_TRUE(w.PushNode("g"));
        EXPECT_TRUE(w.PushNode("h"));
        w.Serialize("k", a);
        EXPECT_TRUE(w.PopNode());
        EXPECT_TRUE(w.PopNode());
        // A writer has no next node to go to. The refusal also leaves the current node alone, as
        // the item that follows still lands directly under the root.
        EXPECT_FALSE(w.NextNode("g"));
        std::shared_ptr<AObject> item = std::make_shared<APluginItem>("n", "d", "c");
        w.Serialize("item", item);
    });
    EXPECT_EQ(text, Declaration + "<R version=\"1.0\">\n"
                                  "\t<k type=\"int\">1</k>\n"
                                  "\t<k type=\"int\">2</k>\n"
                                  "\t<g>\n"
                                  "\t\t<h>\n"
                                  "\t\t\t<k type=\"int\">1</k>\n"
                                  "\t\t</h>\n"
                                  "\t</g>\n"
                                  "\t<item type=\"APluginItem\">\n"
                                  "\t\t<m_Name type=\"string\">n</m_Name>\n"
                                  "\t\t<m_DllName type=\"string\">d</m_DllName>\n"
                                  "\t\t<m_Category type=\"string\">c</m_Category>\n"
                                  "\t</item>\n"
                                  "</R>\n\n");
}

TEST(ArchiveWriterStructure, CallersStringsMayChangeAfterTheCall)
{
    std::string key = "m_Key";
    std::string value = "first";
    AArchiveXMLWriter writer;
    writer.Begin("R");
    // The writer must take its own copies here, since both strings change before anything is
    // printed.
    writer.Serialize(key, value);
    key = "m_Other";
    value = "second";
    std::vector<char> out;
    writer.WriteMemory(out);
    EXPECT_EQ(Text(out), WithMember("<m_Key type=\"string\">first</m_Key>"));
}

TEST(ArchiveWriterRefusals, WhatCannotBeWrittenLeavesTheDocumentAlone)
{
    // Each refused call returns false and adds nothing to the bare root.
    struct Case
    {
        const char* what;
        std::function<bool(AArchiveXMLWriter&)> call;
    };
    const Case cases[] = {
        {"empty object",
         [](AArchiveXMLWriter& w) {
             std::shared_ptr<AObject> p;
             return w.Serialize("o", p);
         }},
        {"buffer with a zero byte",
         [](AArchiveXMLWriter& w) {
             std::vector<char> v = {'a', '\0', 'b'};
             return w.Serialize("b", v);
         }},
        {"buffer with the CDATA end",
         [](AArchiveXMLWriter& w) {
             // These three bytes would end the CDATA section early, and the section has no way to
             // escape them, so the whole buffer is refused rather than altered.
             std::vector<char> v = {'x', ']', ']', '>', 'y'};
             return w.Serialize("b", v);
         }},
        {"next node", [](AArchiveXMLWriter& w) { return w.NextNode("R"); }},
    };
    for (const Case& c : cases)
    {
        // Starts as true, so the false expected below can only come from the call itself.
        bool result = true;
        EXPECT_EQ(Document([&](AArchiveXMLWriter& w) { result = c.call(w); }),
                  Declaration + "<R version=\"1.0\"/>\n\n")
            << c.what;
        EXPECT_FALSE(result) << c.what;
    }
}

TEST(ArchiveWriterRefusals, WithoutACurrentNodeNothingIsWritten)
{
    AttributeWriter writer;
    int i = 1;
    double d = 1;
    std::string s = "s";
    std::vector<char> b = {'b'};
    std::shared_ptr<AObject> item = std::make_shared<APluginItem>();
    // Run in both states that lack a current node: before Begin and after the root is popped. The
    // two setters at the end have no result checked here. Their effect would show in the final
    // document as an attribute or text on R.
    auto refuseAll = [&](const char* when) {
        EXPECT_FALSE(writer.PushNode("p")) << when;
        EXPECT_FALSE(writer.PopNode()) << when;
        EXPECT_FALSE(writer.Serialize("i", i)) << when;
        EXPECT_FALSE(writer.Serialize("d", d)) << when;
        EXPECT_FALSE(writer.Serialize("s", s)) << when;
        EXPECT_FALSE(writer.Serialize("b", b)) << when;
        EXPECT_FALSE(writer.Serialize("o", item)) << when;
        writer.SetNodeAttribute("a", "v");
        writer.SetNodeValue("text");
    };
    refuseAll("before Begin");
    writer.Begin("R");
    // Popping the root succeeds and leaves no current node, but the root stays in the document and
    // is still printed.
    EXPECT_TRUE(writer.PopNode());
    refuseAll("after the root was popped");
    std::vector<char> out;
    writer.WriteMemory(out);
    EXPECT_EQ(Text(out), Declaration + "<R version=\"1.0\"/>\n\n");
}

}  // namespace
