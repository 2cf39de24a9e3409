// The XML archive reader's child index on documents parsed in place: a lookup finds the parent's
// first child element of the name asked for (never a later one of the same name, never a text
// run), whatever the order of the lookups and however many the children, and the index's memory
// stays of the order of the document's size however deep the document.
#include "ArchiveReaderTestUtil.h"

#include "ZorvaneBase/Framework/Serialize/internal/AXMLChildIndex.h"
// The index hashes names under a key that is drawn once per module, and a parent's entry is
// built out of line and read inline: this executable builds its own copy of the out-of-line half,
// so that each entry is built and read under one key.
#include "ZorvaneBase/Framework/Serialize/internal/AXMLChildIndex.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace Zorvane;

namespace
{

// A document parsed in place, with an index over it.
struct Parsed
{
    explicit Parsed(const std::string& text) : buffer(text.begin(), text.end())
    {
        buffer.push_back('\0');
        document->tree.parse<0>(buffer.data());
        index.Clear(buffer.size());
    }
    AXMLNode* Root() { return document->tree.first_node(); }

    std::vector<char> buffer;
    std::unique_ptr<AArchiveXMLDocument> document = std::make_unique<AArchiveXMLDocument>();
    AXMLChildIndex index;
};

// The element tag whose child elements have the names given, child i holding the text i. With
// mixed, a text run, a comment and a CDATA section stand before each child element, and a text
// run after the last.
std::string Element(const std::string& tag, const std::vector<std::string>& names,
                    bool mixed = false)
{
    std::string text = "<" + tag + ">";
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (mixed)
            text += "text<!-- a comment --><![CDATA[cdata]]>";
        text += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
    }
    return text + (mixed ? "end</" : "</") + tag + ">";
}

std::string Document(const std::vector<std::string>& names, bool mixed = false)
{
    return Element("r", names, mixed);
}

// The names prefix0, prefix1, ... prefix(count - 1).
std::vector<std::string> Names(const std::string& prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Whether looking up name among parent's children finds the child holding the text expected
// (null: none).
testing::AssertionResult Finds(AXMLChildIndex& index, AXMLNode* parent, const std::string& name,
                               const char* expected)
{
    const AXMLNode* found = index.Find(parent, name);
    const std::string what = "\"" + name + "\" found ";
    if (found == nullptr && expected == nullptr)
        return testing::AssertionSuccess();
    if (found == nullptr)
        return testing::AssertionFailure() << what << "none, not " << expected;
    if (expected == nullptr || std::strcmp(found->value(), expected) != 0)
        return testing::AssertionFailure() << what << "the child holding " << found->value()
                                           << ", not " << (expected ? expected : "none");
    return testing::AssertionSuccess();
}

// Whether looking the names up in turn among the root's children finds for each the first child
// of its name in children (or none). Stops at the first lookup that does not.
testing::AssertionResult FindsFirstOfEachName(Parsed& doc, const std::vector<std::string>& children,
                                              const std::vector<std::string>& lookups)
{
    std::unordered_map<std::string, std::string> first;
    for (std::size_t i = 0; i < children.size(); ++i)
        first.emplace(children[i], std::to_string(i));
    for (std::size_t k = 0; k < lookups.size(); ++k)
    {
        const auto expected = first.find(lookups[k]);
        const char* text = expected == first.end() ? nullptr : expected->second.c_str();
        testing::AssertionResult found = Finds(doc.index, doc.Root(), lookups[k], text);
        if (!found)
            return found << " (lookup " << k << ")";
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> Reversed(std::vector<std::string> names)
{
    std::reverse(names.begin(), names.end());
    return names;
}

TEST(XMLChildIndex, FindsTheFirstChildOfEachNameInAnyOrder)
{
    // The short walk answers among the first sixteen children; past them the parent's entry
    // follows the document, and from the first lookup it cannot follow, its index answers.
    const std::vector<std::string> few = Names("m", 5), many = Names("m", 40);
    const std::vector<std::string> repeatedLate = Join({Names("m", 20), {"m3"}, Names("n", 10)});
    const std::vector<std::string> repeatedAfterWalk =
        Join({Names("m", 17), {"m0", "m0"}, Names("n", 10)});
    const std::vector<std::string> recurring = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 200; ++i)
            names.push_back("k" + std::to_string(i * 7 % 60));
        return names;
    }();
    struct Case
    {
        const char* what;
        std::vector<std::string> children;
        std::vector<std::string> lookups;
    } cases[] = {
        {"few, in order", few, few},
        {"few, backwards, twice", few, Join({Reversed(few), Reversed(few)})},
        {"many, in order", many, many},
        {"many, in order, then again", many, Join({many, many})},
        {"many, backwards", many, Reversed(many)},
        {"out of order first, then in order", many, Join({{"m30"}, many})},
        {"in order with misses between", many,
         Join({Names("m", 10), {"zz", "", "m", "m400"}, Names("m", 40), {"m4", "m40"}})},
        {"a name again, later in the document, read in document order", repeatedLate, repeatedLate},
        {"a name of the walked children again, twice, read in document order", repeatedAfterWalk,
         repeatedAfterWalk},
        {"recurring names, in document order", recurring, recurring},
        {"recurring names, backwards", recurring, Reversed(recurring)},
    };
    for (const Case& c : cases)
    {
        for (bool mixed : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.what << (mixed ? ", among text runs" : ""));
            Parsed doc(Document(c.children, mixed));
            EXPECT_TRUE(FindsFirstOfEachName(doc, c.children, c.lookups));
        }
    }
}

TEST(XMLChildIndex, NamesThatDifferInOneByteOnly)
{
    // For every length up to 40: a name of "a"s and each variant with a "b" at one position, as
    // the children of one element; looked up in document order (the entry follows the document)
    // and at random (its index answers), each finds its own child. Names longer than every
    // child, or of a letter none has, find none.
    std::vector<std::string> names;
    for (std::size_t size = 1; size <= 40; ++size)
    {
        const std::string base(size, 'a');
        names.push_back(base);
        for (std::size_t at = 0; at < size; ++at)
            names.push_back(std::string(base).replace(at, 1, "b"));
    }
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    const std::vector<std::string> misses{std::string(41, 'a'), std::string(41, 'b'),
                                          std::string(8, 'c'), std::string(17, 'c')};
    for (const std::vector<std::string>* order : {&names, &shuffled})
    {
        SCOPED_TRACE(order == &names ? "in document order" : "at random");
        Parsed doc(Document(names));
        EXPECT_TRUE(FindsFirstOfEachName(doc, names, Join({*order, misses})));
    }
    // A few siblings of each length, compared one by one.
    for (std::size_t size = 1; size <= 40; ++size)
    {
        const std::string base(size, 'a');
        std::vector<std::string> few{base, std::string(base).replace(0, 1, "b"),
                                     std::string(base).replace(size / 2, 1, "b"),
                                     std::string(base).replace(size - 1, 1, "b")};
        few.erase(std::unique(few.begin() + 1, few.end()), few.end());
        SCOPED_TRACE(testing::Message() << "among few, length " << size);
        Parsed doc(Document(few));
        const std::vector<std::string> fewMisses{std::string(size, 'c'), base + "a"};
        EXPECT_TRUE(FindsFirstOfEachName(doc, few, Join({Reversed(few), fewMisses})));
    }
}

TEST(XMLChildIndex, ManySiblingsPastTheFirstTables)
{
    // Enough children that each table outgrows its first size, and past the largest first table
    // of fingerprints; sixteen long names first, which make the guess of the children to follow
    // far too small.
    const std::vector<std::string> many = Names("m", 140000);
    const std::vector<std::string> longFirst =
        Join({Names(std::string(200, 'x'), 16), Names("m", 5000)});
    std::vector<std::string> shuffled = Names("m", 5000);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    // Names passed before the fingerprints outgrew their first table, again after it: a long
    // one of the walked children and a short one.
    const std::vector<std::string> repeatedPastGrowth =
        Join({longFirst, {std::string(200, 'x') + "3", "m7"}, Names("n", 20)});
    struct Case
    {
        const char* what;
        const std::vector<std::string>& children;
        std::vector<std::string> lookups;
        bool mixed;
    } cases[] = {
        {"in document order", many, many, false},
        {"in document order, then the first and the last again", many,
         Join({many, {"m0", "m139999"}}), false},
        {"backwards", many, Reversed(many), false},
        {"long names first, then in document order", longFirst, longFirst, false},
        {"long names first, then at random", longFirst, shuffled, false},
        {"names again after the tables grew, in document order", repeatedPastGrowth,
         repeatedPastGrowth, false},
        {"names again after the tables grew, among text runs", repeatedPastGrowth,
         repeatedPastGrowth, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Parsed doc(Document(c.children, c.mixed));
        EXPECT_TRUE(FindsFirstOfEachName(doc, c.children, c.lookups));
    }
}

TEST(XMLChildIndex, ParentsWithoutChildElements)
{
    Parsed doc("<r><empty/><text>only text</text><mixed>a<![CDATA[b]]>c</mixed>"
               "<one><a>0</a></one></r>");
    for (const char* parent : {"empty", "text", "mixed"})
    {
        for (const char* name : {"a", "", "empty"})
            EXPECT_TRUE(Finds(doc.index, doc.index.Find(doc.Root(), parent), name, nullptr))
                << parent;
    }
    AXMLNode* one = doc.index.Find(doc.Root(), "one");
    EXPECT_TRUE(Finds(doc.index, one, "a", "0"));
    EXPECT_TRUE(Finds(doc.index, one, "b", nullptr));
}

TEST(XMLChildIndex, EachParentFindsAmongItsOwnChildren)
{
    // Two parents with the same names in different order, looked up in turn: each lookup asks
    // another parent than the last one did.
    const std::vector<std::string> names = Names("m", 40);
    Parsed doc("<r>" + Element("p", names) + Element("q", Reversed(names)) + "</r>");
    AXMLNode* p = doc.index.Find(doc.Root(), "p");
    AXMLNode* q = doc.index.Find(doc.Root(), "q");
    ASSERT_TRUE(p && q);
    for (int k : {0, 1, 2, 39, 20, 21, 5})
    {
        const std::string name = "m" + std::to_string(k);
        EXPECT_TRUE(Finds(doc.index, p, name, std::to_string(k).c_str()));
        EXPECT_TRUE(Finds(doc.index, q, name, std::to_string(39 - k).c_str()));
    }
}

TEST(XMLChildIndex, ClearedForTheNextDocument)
{
    // The next document parsed into the same tree takes the nodes of the last one: what the index
    // knew of those is forgotten.
    const std::vector<std::string> names = Names("m", 40);
    Parsed doc(Document(names));
    EXPECT_TRUE(FindsFirstOfEachName(doc, names, Reversed(names)));
    std::vector<char> next;
    const std::string text = Document(Reversed(names));
    next.assign(text.begin(), text.end());
    next.push_back('\0');
    doc.document->tree.remove_all_nodes();
    doc.document->tree.parse<0>(next.data());
    doc.index.Clear(next.size());
    EXPECT_TRUE(FindsFirstOfEachName(doc, Reversed(names), Join({Reversed(names), {"m40"}})));
}

// The bytes of the heap in use.
std::size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST(XMLChildIndex, MemoryStaysOfTheOrderOfTheDocumentHoweverDeep)
{
    // Each level has more members than a short walk passes, with the deeper levels between its
    // first members and its last: every level gets an entry, and the bytes behind its first
    // members hold all the deeper levels. Looked up level by level as the reader walks.
    const zorvane_test::DeepShape shapes[] = {{999, 16, 16}, {999, 40, 2}, {999, 17, 60}};
    for (const zorvane_test::DeepShape& shape : shapes)
    {
        SCOPED_TRACE(testing::Message()
                     << shape.depth << " levels of " << shape.before << " + " << shape.after);
        const std::vector<std::string> before = Names("s", shape.before);
        const std::vector<std::string> after = Names("t", shape.after);
        const std::string text = zorvane_test::DeepDocument(shape);
        Parsed doc(text);
        std::vector<AXMLNode*> levels{doc.Root()};
        levels.reserve(std::size_t(shape.depth));
        int found = 0;
        const std::size_t start = HeapInUse();
        for (AXMLNode* level = doc.Root(); level;)
        {
            for (const std::string& name : before)
                found += doc.index.Find(level, name) != nullptr;
            level = doc.index.Find(level, "d");
            if (level)
                levels.push_back(level);
        }
        for (auto level = levels.rbegin(); level != levels.rend(); ++level)
            for (const std::string& name : after)
                found += doc.index.Find(*level, name) != nullptr;
        const std::size_t used = HeapInUse() - start;
        EXPECT_EQ(levels.size(), std::size_t(shape.depth));
        EXPECT_EQ(found, shape.depth * (shape.before + shape.after));
        // An entry takes a few hundred bytes besides its tables: about ten times the bytes of
        // its level here. Guessed from the bytes that follow each level, the first tables of
        // all levels would take about the document's size times its depth.
        EXPECT_LE(used, 16 * text.size()) << "a document of " << text.size() << " bytes";
    }
}

}  // namespace
