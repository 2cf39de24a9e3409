// The XML archive reader's memory: walking a deep document takes memory of the document's order
// of size whatever its shape, and a read that runs out of memory fails without an exception and
// leaves the reader able to go on. Every operator new of this process goes through a watch that
// counts the bytes live and can make one chosen allocation fail, so the scenario has an
// executable of its own.
#include "Framework/PluginArchiveTestUtil.h"
#include "Framework/Serialize/ArchiveReaderTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <malloc.h>

namespace
{

// The watch over operator new (the tests run on one thread).
struct AllocationWatch
{
    std::size_t live = 0;    // bytes allocated and not yet freed
    std::size_t peak = 0;    // the most live bytes since it was last reset
    long untilFailure = -1;  // allocations to make before one fails; -1: none fails
    bool failed = false;     // whether the armed allocation has failed
};

AllocationWatch watch;

void* Allocate(std::size_t size)
{
    if (watch.untilFailure == 0)
    {
        watch.untilFailure = -1;
        watch.failed = true;
        throw std::bad_alloc();
    }
    if (watch.untilFailure > 0)
        --watch.untilFailure;
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    watch.live += malloc_usable_size(memory);
    watch.peak = std::max(watch.peak, watch.live);
    return memory;
}

void Free(void* memory) noexcept
{
    if (memory == nullptr)
        return;
    watch.live -= malloc_usable_size(memory);
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
// The sanitizer's runtime brings its own of every form: each form that allocates without an
// alignment is replaced, so that no block goes from one allocator to the other.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new(size, nothrow);
}
void operator delete(void* memory) noexcept
{
    Free(memory);
}
void operator delete[](void* memory) noexcept
{
    Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    Free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}

using namespace Zorvane;

namespace
{

TEST(ArchiveReaderMemory, DeepDocumentsAreWalkedInMemoryOfTheirOrderOfSize)
{
    // Each level has more members than a short walk passes, with the deeper levels between its
    // first members and its last: every level gets an index of its own, and the bytes behind an
    // element's first members hold all the deeper levels.
    const zorvane_test::DeepShape shapes[] = {{999, 16, 16}, {999, 40, 2}, {999, 17, 60}};
    for (const zorvane_test::DeepShape& shape : shapes)
    {
        SCOPED_TRACE(testing::Message()
                     << shape.depth << " levels of " << shape.before << " + " << shape.after);
        const std::string text = zorvane_test::DeepDocument(shape);
        std::vector<char> buffer = zorvane_test::Buffer(text);
        AArchiveXMLReader reader;
        ASSERT_TRUE(reader.ReadMemory(buffer));
        ASSERT_TRUE(reader.Begin("d"));
        const std::size_t start = watch.live;
        watch.peak = start;
        EXPECT_TRUE(zorvane_test::ReadDeepDocument(reader, shape));
        // The parsed tree alone takes more than ten times the bytes of a document of small
        // elements; the walk may take a few times that, never the document's size per level.
        EXPECT_LE(watch.peak - start, 32 * text.size())
            << "a document of " << text.size() << " bytes";
    }
}

// Running out of memory: one read of a document, in steps that each leave the walk where they
// found it. Each run makes one more allocation of the read fail than the last.
const char* const Document =
    "<R version=\"1.0\">%MEMBERS%<d>2.5</d><s>some text</s><b><![CDATA[a<b]]></b>"
    "<p>C:\\data\\file.txt</p><f>0.5</f><t>1</t><id>9</id>"
    "<item type=\"APluginItem\"><m_Name>Viewer</m_Name><m_DllName>viewer.dll</m_DllName>"
    "<m_Category>tools</m_Category></item>"
    "<g><a>1</a><c>x</c></g><g><a>2</a><c>y</c></g></R>";
// Enough members that the tree outgrows the pool inside the document, and that looking them up
// out of order goes through the index in several batches.
const int MemberCount = 700;

// What one step read. Filled while allocations may fail, so the storage is made beforehand.
struct Record
{
    Record()
    {
        returns.reserve(2 * MemberCount);
        numbers.reserve(2 * MemberCount);
    }
    void Returned(bool result) { returns.push_back(result ? 1 : 0); }

    std::vector<char> returns;  // what each call returned
    std::vector<double> numbers;
    std::string text, group[2];
    std::vector<char> bytes;
    APath path;
    std::shared_ptr<AObject> made;  // recreated by class name
};

struct Session
{
    std::vector<char> buffer;
    AArchiveXMLReader reader;
    std::shared_ptr<AObject> given = std::make_shared<APluginItem>("old", "old.dll", "");
    std::vector<std::string> names;  // m0, m1, ... and one no member has
};

void Open(Session& s, Record& r)
{
    r.Returned(s.reader.ReadMemory(s.buffer));
    r.Returned(s.reader.Begin("R"));
}

void ReadMembers(Session& s, Record& r, int first, int end)
{
    for (int i = first; i < end; ++i)
    {
        int value = -1;
        r.Returned(s.reader.Serialize(s.names[std::size_t(i)], value));
        r.numbers.push_back(value);
    }
}

void FirstMembersInOrder(Session& s, Record& r)
{
    ReadMembers(s, r, 0, 40);
}

void OtherTypes(Session& s, Record& r)
{
    double d = 0;
    float f = 0;
    bool t = false;
    AElementId id;
    r.Returned(s.reader.Serialize("d", d));
    r.Returned(s.reader.Serialize("s", r.text));
    r.Returned(s.reader.Serialize("b", r.bytes));
    r.Returned(s.reader.Serialize("p", r.path));
    r.Returned(s.reader.Serialize("f", f));
    r.Returned(s.reader.Serialize("t", t));
    r.Returned(s.reader.Serialize("id", id));
    r.numbers.insert(r.numbers.end(), {d, f, double(t), double(id.AsInt())});
}

void MembersOutOfOrder(Session& s, Record& r)
{
    for (int i : {650, 3, MemberCount - 1, MemberCount, 100, 41})
    {
        int value = -1;
        r.Returned(s.reader.Serialize(s.names[std::size_t(i)], value));
        r.numbers.push_back(value);
    }
}

void Objects(Session& s, Record& r)
{
    r.Returned(s.reader.Serialize("item", r.made));
    r.Returned(s.reader.Serialize("item", s.given));
}

void Groups(Session& s, Record& r)
{
    const bool entered = s.reader.PushNode("g");
    r.Returned(entered);
    if (!entered)
        return;
    for (std::string& text : r.group)
    {
        int a = -1;
        r.Returned(s.reader.Serialize("a", a));
        r.Returned(s.reader.Serialize("c", text));
        r.numbers.push_back(a);
        if (&text == &r.group[0])
            r.Returned(s.reader.NextNode("g"));
    }
    r.Returned(s.reader.PopNode());
}

void OtherMembersInOrder(Session& s, Record& r)
{
    ReadMembers(s, r, 40, MemberCount);
}

using Step = void (*)(Session&, Record&);
const Step Steps[] = {Open,   FirstMembersInOrder, OtherTypes, MembersOutOfOrder, Objects,
                      Groups, OtherMembersInOrder};
const std::size_t StepCount = sizeof(Steps) / sizeof(Steps[0]);

std::string Describe(const APluginItem* item)
{
    return item ? item->GetName() + "|" + item->GetDllName() + "|" + item->GetCategory() : "none";
}

// What a step read, as text to compare.
std::string Describe(const Record& r, const Session& s, std::size_t step)
{
    std::string text;
    for (char result : r.returns)
        text += result ? '1' : '0';
    for (double number : r.numbers)
        text += " " + std::to_string(number);
    text += " [" + r.text + "][" + r.group[0] + r.group[1] + "][" + zorvane_test::Text(r.bytes) +
            "][" + r.path.GetString() + "] " +
            Describe(dynamic_cast<const APluginItem*>(r.made.get()));
    if (Steps[step] == Objects)
        text += " " + Describe(dynamic_cast<const APluginItem*>(s.given.get()));
    return text;
}

std::string MakeDocument()
{
    std::string members;
    for (int i = 0; i < MemberCount; ++i)
        members +=
            "<m" + std::to_string(i) + ">" + std::to_string(i) + "</m" + std::to_string(i) + ">";
    std::string text = Document;
    text.replace(text.find("%MEMBERS%"), 9, members);
    return text;
}

std::unique_ptr<Session> NewSession(const std::string& text)
{
    auto session = std::make_unique<Session>();
    session->buffer = zorvane_test::Buffer(text);
    for (int i = 0; i <= MemberCount; ++i)
        session->names.push_back("m" + std::to_string(i));
    return session;
}

TEST(ArchiveReaderMemory, RunningOutOfMemoryFailsTheReadThatRanOut)
{
    const std::string text = MakeDocument();
    std::vector<std::string> expected;
    {
        auto session = NewSession(text);
        for (std::size_t i = 0; i < StepCount; ++i)
        {
            Record record;
            Steps[i](*session, record);
            expected.push_back(Describe(record, *session, i));
            EXPECT_EQ(std::count(record.returns.begin(), record.returns.end(), 0), 0)
                << "step " << i;
        }
        EXPECT_NE(expected[4].find("Viewer|viewer.dll|tools Viewer|viewer.dll|tools"),
                  std::string::npos)
            << "both objects read: " << expected[4];
    }

    bool failedEverywhere = false;
    for (long n = 0; n < 100000 && !failedEverywhere; ++n)
    {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        auto session = NewSession(text);
        std::vector<Record> records(StepCount);
        std::size_t failedIn = StepCount;
        bool escaped = false;
        watch.failed = false;
        watch.untilFailure = n;
        for (std::size_t i = 0; i < StepCount && !escaped; ++i)
        {
            try
            {
                Steps[i](*session, records[i]);
            }
            catch (...)
            {
                escaped = true;
            }
            if (watch.failed && failedIn == StepCount)
            {
                failedIn = i;
                if (i == 0)
                {
                    // Without a document there is nothing to read: parse it again, which works.
                    watch.untilFailure = -1;
                    const Record failed = records[0];
                    EXPECT_NE(std::count(failed.returns.begin(), failed.returns.end(), 0), 0);
                    records[0] = Record();
                    session->buffer = zorvane_test::Buffer(text);
                    Open(*session, records[0]);
                    failedIn = StepCount + 1;
                }
            }
        }
        watch.untilFailure = -1;
        ASSERT_FALSE(escaped) << "an exception left the reader";
        failedEverywhere = !watch.failed;
        for (std::size_t i = 0; i < StepCount; ++i)
        {
            const std::string read = Describe(records[i], *session, i);
            if (i != failedIn)
            {
                EXPECT_EQ(read, expected[i])
                    << "step " << i << " after a failure in step " << failedIn;
                continue;
            }
            // The step that ran out reports it: a call that succeeds with memory returned false.
            bool reported = false;
            for (std::size_t k = 0; k < records[i].returns.size(); ++k)
                reported = reported || (records[i].returns[k] == 0 && expected[i][k] == '1');
            EXPECT_TRUE(reported) << "step " << i << " read " << read;
        }
    }
    EXPECT_TRUE(failedEverywhere) << "a read that never ends making allocations";
}

}  // namespace
