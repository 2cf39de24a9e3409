// The XML archive reader: what it parses, how members come back (and stay as they were when
// missing), objects recreated by class name, the node walk and its assertions, and the documents
// it refuses.
#include "ArchiveReaderTestUtil.h"
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

using namespace Zorvane;
using zorvane_test::Buffer;
using zorvane_test::RecordIs;

namespace
{

using zorvane_test::PluginDocument;

// A reader on the text, with root "R" entered; the buffer must outlive the reader's use.
class ReaderOn
{
public:
    explicit ReaderOn(const std::string& text, const std::string& root = "R") : buffer(Buffer(text))
    {
        parsed = reader.ReadMemory(buffer);
        entered = parsed && reader.Begin(root);
    }
    std::vector<char> buffer;
    AArchiveXMLReader reader;
    bool parsed = false;
    bool entered = false;
};

std::string Root(const std::string& members)
{
    return "<?xml version=\"1.0\"?>\n<R version=\"1.0\">" + members + "</R>\n";
}

TEST(ArchiveReaderObjects, PluginDocumentMakesAnItemThroughTheFactory)
{
    ReaderOn doc(PluginDocument, "Plugins");
    ASSERT_TRUE(doc.entered);
    EXPECT_EQ(doc.reader.GetType(), AArchive::ST_READ);
    std::shared_ptr<AObject> object;
    EXPECT_TRUE(doc.reader.Serialize("item", object));
    auto item = std::dynamic_pointer_cast<APluginItem>(object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), "Viewer");
    EXPECT_EQ(item->GetDllName(), "viewer.dll");
    EXPECT_EQ(item->GetCategory(), "");
    EXPECT_EQ(item->shared_from_this(), object) << "made as one shared object";
}

TEST(ArchiveReaderObjects, ExistingObjectIsFilledAndMissingKeysKeepTheirValues)
{
    ReaderOn doc(Root("<item type='Whatever'><m_Name>N</m_Name></item>"));
    auto item = std::make_shared<APluginItem>("old", "old.dll", "kept");
    std::shared_ptr<AObject> object = item;
    EXPECT_TRUE(doc.reader.Serialize("item", object));
    EXPECT_EQ(object, item);
    EXPECT_EQ(item->GetName(), "N");
    EXPECT_EQ(item->GetDllName(), "old.dll");
    EXPECT_EQ(item->GetCategory(), "kept");
}

TEST(ArchiveReaderObjects, UnknownOrMissingClassNameAsserts)
{
    for (const std::string element : {"<o type=\"NobodyRegisteredThis\"/>", "<o/>"})
    {
        ReaderOn doc(Root(element));
        zorvane_test::RecordEvents events;
        std::shared_ptr<AObject> object = nullptr;
        EXPECT_TRUE(doc.reader.Serialize("o", object)) << element;
        EXPECT_EQ(object, nullptr);
        EXPECT_TRUE(RecordIs({"assert Failed to create object Serialize\\AArchiveXMLReader:137"}))
            << element;
        EXPECT_TRUE(doc.reader.PopNode()) << "the call popped what it pushed: the root is current";
    }
}

TEST(ArchiveReaderObjects, NestedObjectsRoundTrip)
{
    // An object holding an object, written and read back through the factory.
    class Holder : public AObject
    {
    public:
        void Serialize(AArchive& ar) override
        {
            AObject::Serialize(ar);
            ar.Serialize("m_Count", count);
            ar.Serialize("m_Inner", inner);
        }
        int count = 0;
        std::shared_ptr<AObject> inner;
    };
    Holder written;
    written.count = 3;
    written.inner = std::make_shared<APluginItem>("in", "in.so", "cat");
    AArchiveXMLWriter writer;
    writer.Begin("R");
    std::shared_ptr<AObject> outer(&written, [](AObject*) {});
    writer.Serialize("m_Outer", outer);
    std::vector<char> bytes;
    writer.WriteMemory(bytes);
    bytes.push_back('\0');

    AArchiveXMLReader reader;
    ASSERT_TRUE(reader.ReadMemory(bytes));
    ASSERT_TRUE(reader.Begin("R"));
    Holder read;
    std::shared_ptr<AObject> target(&read, [](AObject*) {});
    EXPECT_TRUE(reader.Serialize("m_Outer", target));
    EXPECT_EQ(read.count, 3);
    auto inner = std::dynamic_pointer_cast<APluginItem>(read.inner);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetName(), "in");
    EXPECT_EQ(inner->GetDllName(), "in.so");
    EXPECT_EQ(inner->GetCategory(), "cat");
}

TEST(ArchiveReaderObjects, AnExceptionFromAnObjectLeavesTheWalkWhereItWas)
{
    // The object enters a node of its own and throws there: the caller gets the exception and
    // reads on from the node it called on.
    class Thrower : public AObject
    {
    public:
        void Serialize(AArchive& ar) override
        {
            ar.PushNode("inner");
            throw std::runtime_error("stopped");
        }
    };
    ReaderOn doc(Root("<o><inner><after>1</after></inner></o><after>2</after>"));
    std::shared_ptr<AObject> object = std::make_shared<Thrower>();
    EXPECT_THROW(doc.reader.Serialize("o", object), std::runtime_error);
    int after = 0;
    EXPECT_TRUE(doc.reader.Serialize("after", after));
    EXPECT_EQ(after, 2);
}

TEST(ArchiveReaderMembers, ValuesOfEveryType)
{
    ReaderOn doc(
        Root("<i>-12</i><d> 2.5e3</d><s> x </s><b><![CDATA[a<b]]></b><f>0.1</f>"
             "<t>7</t><n>0</n><w>\xC3\xA9\xE2\x82\xAC</w><p>C:\\data</p><id>9</id>"
             "<e>a&lt;b&#65;&#x42;&amp;x;&#0001114111;</e><blank>   </blank><trail>12abc</trail>"
             "<text>plain text</text>"));
    ASSERT_TRUE(doc.entered);
    AArchiveXMLReader& r = doc.reader;
    int i = 0, trail = 0;
    double d = 0;
    std::string s, e, blank = "old";
    std::vector<char> b, text;
    float f = 0;
    bool t = false, n = true;
    std::wstring w;
    AElementId id;
    EXPECT_TRUE(r.Serialize("i", i));
    EXPECT_TRUE(r.Serialize("d", d));
    EXPECT_TRUE(r.Serialize("s", s));
    EXPECT_TRUE(r.Serialize("b", b));
    EXPECT_TRUE(r.Serialize("f", f));
    EXPECT_TRUE(r.Serialize("t", t));
    EXPECT_TRUE(r.Serialize("n", n));
    EXPECT_TRUE(r.Serialize("w", w));
    EXPECT_TRUE(r.Serialize("id", id));
    EXPECT_TRUE(r.Serialize("e", e));
    EXPECT_TRUE(r.Serialize("blank", blank));
    EXPECT_TRUE(r.Serialize("trail", trail));
    EXPECT_TRUE(r.Serialize("text", text));
    EXPECT_EQ(i, -12);
    EXPECT_EQ(trail, 12);
    EXPECT_EQ(d, 2500.0);
    EXPECT_EQ(s, " x ");
    EXPECT_EQ(zorvane_test::Text(b), "a<b");
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(t);
    EXPECT_FALSE(n);
    EXPECT_EQ(w, std::wstring({wchar_t(0xE9), wchar_t(0x20AC)}));
    EXPECT_EQ(id.AsInt(), 9);
    EXPECT_EQ(e, "a<bAB&x;\xF4\x8F\xBF\xBF");
    EXPECT_EQ(blank, "");
    EXPECT_EQ(zorvane_test::Text(text), "plain text");
}

TEST(ArchiveReaderMembers, NumbersAsTheStreamExtractsThem)
{
    struct Case
    {
        const char* text;
        int asInt;
        double asDouble;
    };
    const double max = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"42", 42, 42},
        {"-7", -7, -7},
        {"+5", 5, 5},
        {"  3", 3, 3},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"1e3", 1, 1000},
        {"1e", 1, 0},
        {"0x1A", 0, 0},
        {"2147483648", 2147483647, 2147483648.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e400", 1, max},
        {"inf", 0, 0},
        {".5", 0, 0.5},
        {"1.23457e+06", 1, 1234570},
    };
    for (const Case& c : cases)
    {
        int streamInt = -1;
        double streamDouble = -1;
        std::istringstream(c.text) >> streamInt;
        std::istringstream(c.text) >> streamDouble;
        ASSERT_EQ(streamInt, c.asInt) << c.text << ": the table disagrees with the stream";
        ASSERT_EQ(streamDouble, c.asDouble) << c.text << ": the table disagrees with the stream";

        ReaderOn doc(Root(std::string("<v>") + c.text + "</v>"));
        int i = -1;
        double d = -1;
        doc.reader.Serialize("v", i);
        doc.reader.Serialize("v", d);
        EXPECT_EQ(i, c.asInt) << c.text;
        EXPECT_EQ(d, c.asDouble) << c.text;
    }
    // An element without text leaves numbers as they were, as the stream does.
    ReaderOn doc(Root("<v/>"));
    int i = 5;
    double d = 5;
    doc.reader.Serialize("v", i);
    doc.reader.Serialize("v", d);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 5);
}

TEST(ArchiveReaderMembers, MissingMembers)
{
    // int, double, string and buffer keep their value, the wide string is emptied, and the
    // object overload reports false.
    ReaderOn doc(Root("<other>1</other>"));
    ASSERT_TRUE(doc.entered);
    AArchiveXMLReader& r = doc.reader;
    int i = 4;
    double d = 1.5;
    std::string s = "kept";
    std::vector<char> b = {'k'};
    std::wstring w = L"gone";
    bool flag = true;
    std::shared_ptr<AObject> object;
    EXPECT_TRUE(r.Serialize("m_Count", i));
    EXPECT_TRUE(r.Serialize("m_D", d));
    EXPECT_TRUE(r.Serialize("m_S", s));
    EXPECT_TRUE(r.Serialize("m_B", b));
    EXPECT_TRUE(r.Serialize("m_W", w));
    EXPECT_TRUE(r.Serialize("m_Flag", flag));
    EXPECT_FALSE(r.Serialize("m_Obj", object));
    EXPECT_EQ(i, 4);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(b, std::vector<char>{'k'});
    EXPECT_EQ(w, L"");
    EXPECT_TRUE(flag);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(r.PopNode());
    EXPECT_FALSE(r.PopNode()) << "every Serialize popped what it pushed";
}

TEST(ArchiveReaderMembers, WideTextThatIsNoUtf8Throws)
{
    ReaderOn doc(Root("<w>\xC3</w><after>1</after>"));
    std::wstring w = L"kept";
    EXPECT_THROW(doc.reader.Serialize("w", w), std::exception);
    int after = 0;
    doc.reader.Serialize("after", after);
    EXPECT_EQ(after, 1) << "the walk goes on from the same node";

    AArchiveXMLWriter writer;
    writer.Begin("R");
    std::wstring surrogate(1, wchar_t(0xD800));
    EXPECT_THROW(writer.Serialize("w", surrogate), std::exception);
    std::vector<char> out;
    writer.WriteMemory(out);
    EXPECT_EQ(zorvane_test::Text(out),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R version=\"1.0\"/>\n\n");
}

TEST(ArchiveReaderMembers, FloatsNarrowToTheFloatRange)
{
    ReaderOn doc(Root("<big>1e300</big><small>-1e39</small><edge>3.4028235e38</edge>"));
    float big = 0, small = 0, edge = 0;
    doc.reader.Serialize("big", big);
    doc.reader.Serialize("small", small);
    doc.reader.Serialize("edge", edge);
    EXPECT_EQ(big, std::numeric_limits<float>::infinity());
    EXPECT_EQ(small, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(edge, std::numeric_limits<float>::max());
}

TEST(ArchiveReaderMembers, BuffersOfAllShapes)
{
    ReaderOn doc(Root("<e type=\"buffer\"><![CDATA[]]></e><none type=\"buffer\"/>"
                      "<raw type=\"buffer\"><![CDATA[&amp;&#6a;\xFF]]></raw><!-- &#6a; -->"));
    std::vector<char> e = {'x'}, none = {'x'}, raw;
    EXPECT_TRUE(doc.reader.Serialize("e", e));
    EXPECT_TRUE(doc.reader.Serialize("none", none));
    EXPECT_TRUE(doc.reader.Serialize("raw", raw));
    EXPECT_TRUE(e.empty());
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(zorvane_test::Text(raw), "&amp;&#6a;\xFF");
}

TEST(ArchiveReaderWalk, PushNextAndPop)
{
    ReaderOn doc(Root("<item>1</item><other/><item>2</item><item>3</item>"));
    AArchiveXMLReader& r = doc.reader;
    zorvane_test::RecordEvents events;
    std::string value;
    EXPECT_FALSE(r.PushNode("missing"));
    ASSERT_TRUE(r.PushNode("item"));
    r.GetNodeValue(value);
    EXPECT_EQ(value, "1");
    for (const char* expected : {"2", "3"})
    {
        ASSERT_TRUE(r.NextNode("item"));
        r.GetNodeValue(value);
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(r.NextNode("item"));
    r.GetNodeValue(value);
    EXPECT_EQ(value, "3") << "the third stays current";
    EXPECT_TRUE(r.PopNode());
    EXPECT_TRUE(r.PopNode());
    EXPECT_TRUE(RecordIs({}));
    EXPECT_FALSE(r.PopNode());
    EXPECT_FALSE(r.PushNode("item"));
    EXPECT_FALSE(r.NextNode("item"));
    EXPECT_TRUE(RecordIs({"assert Stack is empty! Serialize\\AArchiveXMLReader:71"}));
}

TEST(ArchiveReaderWalk, NewReaderAndNamesMatchInFull)
{
    AArchiveXMLReader fresh;
    zorvane_test::RecordEvents events;
    EXPECT_FALSE(fresh.PopNode());
    EXPECT_TRUE(RecordIs({"assert Stack is empty! Serialize\\AArchiveXMLReader:71"}));

    ReaderOn doc(PluginDocument, "plugins");
    EXPECT_TRUE(doc.parsed);
    EXPECT_FALSE(doc.entered);
    EXPECT_FALSE(doc.reader.Begin("Plugin"));
    EXPECT_FALSE(doc.reader.Begin("Pluginsx"));
    ASSERT_TRUE(doc.reader.Begin("Plugins"));
    EXPECT_FALSE(doc.reader.PushNode("ite"));
    EXPECT_FALSE(doc.reader.PushNode("")) << "text runs have no name to match";
    ASSERT_TRUE(doc.reader.PushNode("item"));
    std::string type = "unchanged", none = "unchanged";
    doc.reader.GetNodeAttribute("type", type);
    doc.reader.GetNodeAttribute("typ", none);
    EXPECT_EQ(type, "APluginItem");
    EXPECT_EQ(none, "unchanged");
}

TEST(ArchiveReaderWalk, NamesThatDifferInOneByteOnly)
{
    // For every length up to 40: a name of "a"s and each variant with a "b" at one position.
    // Read among few siblings (compared one by one) and among many (through the index), in an
    // order that is not the document's, each finds its own child; a name longer than every
    // child, or of a letter none has, finds none.
    std::mt19937 random(11);
    std::vector<std::string> all;
    std::string many;
    for (std::size_t size = 1; size <= 40; ++size)
    {
        const std::string base(size, 'a');
        std::vector<std::string> names{base};
        for (std::size_t at = 0; at < size; ++at)
            names.push_back(std::string(base).replace(at, 1, "b"));
        std::string few;
        for (std::size_t i = 0; i < names.size(); i += names.size() / 3 + 1)
            few += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
        ReaderOn doc(Root(few));
        ASSERT_TRUE(doc.entered);
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            int value = -1;
            doc.reader.Serialize(names[i], value);
            EXPECT_EQ(value, i % (names.size() / 3 + 1) == 0 ? int(i) : -1) << names[i];
        }
        for (const std::string& name : names)
        {
            many += "<" + name + ">" + std::to_string(all.size()) + "</" + name + ">";
            all.push_back(name);
        }
    }
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    ReaderOn doc(Root(many));
    ASSERT_TRUE(doc.entered);
    for (std::size_t i : order)
    {
        int value = -1;
        doc.reader.Serialize(all[i], value);
        ASSERT_EQ(value, int(i)) << all[i];
    }
    for (const std::string& name :
         {std::string(41, 'a'), std::string(41, 'b'), std::string(8, 'c')})
    {
        int value = -1;
        doc.reader.Serialize(name, value);
        EXPECT_EQ(value, -1) << name;
    }
}

TEST(ArchiveReaderWalk, FirstOfManySiblingsByName)
{
    // Enough children that lookups go through the element's index: still the first match.
    std::string members;
    for (int i = 0; i < 100; ++i)
        members += "<m" + std::to_string(i % 40) + ">" + std::to_string(i) + "</m" +
                   std::to_string(i % 40) + ">";
    ReaderOn doc(Root(members));
    for (int k : {39, 0, 17, 39})
    {
        int value = -1;
        doc.reader.Serialize("m" + std::to_string(k), value);
        EXPECT_EQ(value, k);
    }
    int absent = -1;
    doc.reader.Serialize("m40", absent);
    EXPECT_EQ(absent, -1);
}

TEST(ArchiveReaderWalk, LookupsInAnyOrderFindTheFirstOfEachName)
{
    // Many children with recurring names, looked up in document order, backwards and at
    // random: each lookup gives the value of the first child of that name.
    std::mt19937 random(7);
    std::vector<int> names(3000);
    std::map<int, int> first;
    std::string members;
    for (int i = 0; i < int(names.size()); ++i)
    {
        names[i] = int(random() % 700);
        first.emplace(names[i], i);
        const std::string key = "k" + std::to_string(names[i]);
        members += "<" + key + ">" + std::to_string(i) + "</" + key + ">";
    }
    std::vector<int> order(names);
    order.insert(order.end(), names.rbegin(), names.rend());
    for (int i = 0; i < 2000; ++i)
        order.push_back(int(random() % 800));
    ReaderOn doc(Root(members));
    for (int name : order)
    {
        int value = -1;
        doc.reader.Serialize("k" + std::to_string(name), value);
        const auto it = first.find(name);
        ASSERT_EQ(value, it == first.end() ? -1 : it->second) << "k" << name;
    }
}

TEST(ArchiveReaderWalk, LookupsThatLeaveDocumentOrder)
{
    // Lookups that follow a long run of distinct names and then leave document order: each
    // still gives the first child of its name, or keeps the value when there is none.
    struct Case
    {
        const char* what;
        std::vector<std::string> tail;   // children after k0..k39
        std::vector<std::string> reads;  // after reading k0..k39 in order
        std::vector<int> expected;       // value per read (-1: kept)
    };
    const Case cases[] = {
        {"a name read twice", {"x", "y"}, {"x", "x", "y"}, {40, 40, 41}},
        {"the next child repeats an earlier name", {"k3", "z"}, {"k3", "z"}, {3, 41}},
        {"the next child repeats the last name", {"x", "x", "y"}, {"x", "x", "y"}, {40, 40, 42}},
        {"a missing name after a guess", {"x", "y"}, {"x", "nope", "y"}, {40, -1, 41}},
        {"going back", {"x"}, {"x", "k10", "k0", "x"}, {40, 10, 0, 40}},
        {"skipping ahead", {"x", "y", "z"}, {"z", "x", "y"}, {42, 40, 41}},
        {"text between children", {"#text", "x", "<!--c-->", "y"}, {"x", "y"}, {41, 43}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string members;
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i)
            names.push_back("k" + std::to_string(i));
        names.insert(names.end(), c.tail.begin(), c.tail.end());
        for (int i = 0; i < int(names.size()); ++i)
        {
            if (names[i] == "#text")
                members += "some text";
            else if (names[i][0] == '<')
                members += names[i];
            else
                members += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
        }
        ReaderOn doc(Root(members));
        ASSERT_TRUE(doc.entered);
        for (int i = 0; i < 40; ++i)
        {
            int value = -1;
            doc.reader.Serialize("k" + std::to_string(i), value);
            ASSERT_EQ(value, i);
        }
        for (std::size_t r = 0; r < c.reads.size(); ++r)
        {
            int value = -1;
            doc.reader.Serialize(c.reads[r], value);
            EXPECT_EQ(value, c.expected[r]) << c.reads[r];
        }
    }
}

TEST(ArchiveReaderWalk, LongRunsInDocumentOrderAfterFewLongChildren)
{
    // Long first children make the element look short; thousands of short ones follow, read
    // in order, then a name that repeats one of them.
    std::string members;
    const int count = 5000;
    for (int i = 0; i < count; ++i)
    {
        const std::string key = "n" + std::to_string(i);
        const std::string padding = i < 20 ? std::string(500, ' ') : "";
        members += "<" + key + ">" + padding + std::to_string(i) + "</" + key + ">";
    }
    members += "<n17>-1</n17><last>7</last>";
    ReaderOn doc(Root(members));
    ASSERT_TRUE(doc.entered);
    for (int i = 0; i < count; ++i)
    {
        int value = -1;
        doc.reader.Serialize("n" + std::to_string(i), value);
        ASSERT_EQ(value, i);
    }
    for (const auto& read :
         std::vector<std::pair<std::string, int>>{{"n17", 17}, {"last", 7}, {"n17", 17}})
    {
        int value = -1;
        doc.reader.Serialize(read.first, value);
        EXPECT_EQ(value, read.second) << read.first;
    }
}

TEST(ArchiveReaderWalk, DeepDocumentsWithMembersOnEveryLevel)
{
    // Each level holds more members than a short walk passes, so that each gets an index of its
    // own, and the deeper levels lie between an element's first members and its last.
    const int deepest = AArchiveXMLReader::MaxDepth - 1;  // the members are one level deeper
    const zorvane_test::DeepShape shapes[] = {
        {deepest, 16, 16}, {deepest, 40, 0}, {deepest, 17, 60}, {3, 0, 30}};
    for (const zorvane_test::DeepShape& shape : shapes)
    {
        SCOPED_TRACE(testing::Message()
                     << shape.depth << " levels of " << shape.before << " + " << shape.after);
        ReaderOn doc(zorvane_test::DeepDocument(shape), "d");
        ASSERT_TRUE(doc.entered);
        EXPECT_TRUE(zorvane_test::ReadDeepDocument(doc.reader, shape));
        EXPECT_TRUE(doc.reader.PopNode()) << "back at the outermost level";
        int absent = -1;
        EXPECT_TRUE(doc.reader.Serialize("s0", absent));
        EXPECT_EQ(absent, -1) << "no current node: nothing read";
    }
}

TEST(ArchiveReaderParsing, AcceptedDocuments)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"signature", "\xEF\xBB\xBF" + PluginDocument},
        {"comment and instruction",
         "<?xml version=\"1.0\"?><!-- c --><?pi x?><Plugins><!-- in --><item type=\"APluginItem\">"
         "<m_Name>Viewer</m_Name><?pi?><m_DllName>viewer.dll</m_DllName></item></Plugins>"},
        {"doctype", "<!DOCTYPE Plugins [<!ELEMENT a (b)> [x]]><Plugins><item type='APluginItem'>"
                    "<m_Name>Viewer</m_Name><m_DllName>viewer.dll</m_DllName></item></Plugins>"},
        {"the other quote and references in attribute values",
         "<Plugins><item note='say \"&#x41;\" &amp;' other=\"it's &#65;\" type=\"APluginItem\">"
         "<m_Name>Viewer</m_Name><m_DllName>viewer.dll</m_DllName></item></Plugins>"},
        {"other closing tag names",
         "<Plugins><item type=\"APluginItem\"><m_Name>Viewer</x><m_DllName>viewer.dll</y></z>"
         "</Plugins>"},
    };
    for (const Case& c : cases)
    {
        ReaderOn doc(c.text, "Plugins");
        ASSERT_TRUE(doc.entered) << c.what;
        std::shared_ptr<AObject> object;
        doc.reader.Serialize("item", object);
        auto item = std::dynamic_pointer_cast<APluginItem>(object);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetName(), "Viewer") << c.what;
        EXPECT_EQ(item->GetDllName(), "viewer.dll") << c.what;
    }
    for (const std::string text : {"", "   \n", "<?xml version=\"1.0\"?>"})
    {
        ReaderOn doc(text);
        EXPECT_TRUE(doc.parsed) << "no element at all: '" << text << "'";
        EXPECT_FALSE(doc.entered);
    }
}

TEST(ArchiveReaderParsing, RefusedDocuments)
{
    const std::string cases[] = {
        "<R>x</R>text",
        "text<R/>",
        "<R",
        "<R a=\"1></R>",
        "<R a></R>",
        "<R><!-- open",
        "<R><![CDATA[open</R>",
        "<R>&#65</R>",
        "< R/>",
        "<R><a></R>",
        // Numeric references: decimal digits only in a decimal one, and no code point beyond
        // U+10FFFF, however many digits it takes to write it.
        "<R>&#6a;</R>",
        "<R>&#a;</R>",
        "<R a='&#1F;'/>",
        "<R>&#18446744073709551681;</R>",
        "<R a=\"&#x10000000000000041;\"/>",
        // The other quote inside a value does not end it.
        "<R a=\"it's &#6a;\"/>",
        "<R a='say \"&#1F;\"'/>",
    };
    for (const std::string& text : cases)
    {
        ReaderOn doc(text);
        EXPECT_FALSE(doc.parsed) << text;
    }
}

TEST(ArchiveReaderParsing, BuffersItDoesNotParse)
{
    AArchiveXMLReader reader;
    std::vector<char> empty;
    std::vector<char> unterminated = {'<', 'R', '/', '>'};
    EXPECT_FALSE(reader.ReadMemory(empty));
    EXPECT_FALSE(reader.ReadMemory(unterminated));
    EXPECT_EQ(unterminated, (std::vector<char>{'<', 'R', '/', '>'})) << "left untouched";
}

TEST(ArchiveReaderParsing, NestingDepthLimit)
{
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    const int limit = AArchiveXMLReader::MaxDepth;
    EXPECT_TRUE(ReaderOn(nested(limit, "<a>", "</a>")).parsed);
    EXPECT_FALSE(ReaderOn(nested(limit + 1, "<a>", "</a>")).parsed);
    // Markup that looks like elements inside values, comments and CDATA does not count.
    EXPECT_TRUE(
        ReaderOn(nested(limit, "<a x='<b>' y=\"<c/>\"><!--<d>--><![CDATA[<e>]]>", "</a>")).parsed);
    EXPECT_TRUE(ReaderOn("<R>" + nested(limit, "<e/>", "") + "</R>").parsed);
    // Quotes are name characters to the parser: they open no value in a name.
    EXPECT_TRUE(ReaderOn(nested(limit, "<a\" b'=\"'\">", "</a>")).parsed);
    for (const std::string first : {"<a\">", "<a'>", "<a b\"='1'>", "<a b='1' c'=\"2\">"})
    {
        EXPECT_FALSE(ReaderOn(first + nested(limit, "<a>", "</a>") + "</a>").parsed) << first;
        EXPECT_FALSE(ReaderOn(first + nested(200000, "<a>", "")).parsed) << first;
    }
    // A document far too deep to finish is refused before it is parsed.
    EXPECT_FALSE(ReaderOn(nested(200000, "<a>", "")).parsed);
}

TEST(ArchiveReaderParsing, ReadingAgainReplacesTheDocument)
{
    AArchiveXMLReader reader;
    std::vector<char> first = Buffer(Root("<v>1</v>"));
    std::vector<char> second = Buffer("<S><v>2</v></S>");
    ASSERT_TRUE(reader.ReadMemory(first));
    ASSERT_TRUE(reader.Begin("R"));
    ASSERT_TRUE(reader.PopNode());
    ASSERT_TRUE(reader.ReadMemory(second));
    EXPECT_FALSE(reader.Begin("R"));
    ASSERT_TRUE(reader.Begin("S"));
    int v = 0;
    reader.Serialize("v", v);
    EXPECT_EQ(v, 2);
}

}  // namespace
