// XML archives: writing a document of 10^4 or 10^5 members and printing it to memory, and
// reading it back (parse in place, then every member), flat (all members under the root, read
// by name in document order) and nested (groups of four members, stepped through with
// NextNode). Peers on the same documents: pugixml (build and save to memory; load in place and
// walk) and raw rapidxml (parse and walk). "xml_read_by_name" reads flat documents of growing
// size by name beside a plain rapidxml walk of the same documents, to show the cost per member
// grows no faster than the walk's, and beside pugixml reading the same members by name, with
// child(name) ("pugixml") and from a cursor on the next sibling ("pugixml_cursor"). "xml_read_deep" reads a document of 998 nested levels by name,
// each level holding a few members ahead of the next level and a few behind it, beside pugixml
// and rapidxml looking up the same members by name.
//
// Before the timings, the program prints (to stderr) the peak memory of one write and read back
// for each side, measured with getrusage in a child process per side (and of reading the deep
// document).
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <rapidxml/rapidxml.hpp>

#include "BenchUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Zorvane::AArchiveXMLReader;
using Zorvane::AArchiveXMLWriter;

// The members of the documents: keys and values made once, the same for every side.
struct Members
{
    explicit Members(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            keys.push_back("m_" + std::to_string(i));
            ints.push_back(i * 7 - 3000);
            doubles.push_back(i * 0.25 + 0.5);
            strings.push_back("name " + std::to_string(i));
        }
    }
    std::vector<std::string> keys;
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
};

const Members& MembersOf(int n)
{
    static const Members small(10000), large(100000);
    return n == 10000 ? small : large;
}

// Flat: member i under key "m_i", typed int, double, string in turn. Nested: n / 4 groups "item"
// of m_Name, m_Count, m_Scale and m_Flag.
enum class Shape
{
    Flat,
    Nested
};

// Our side

std::vector<char> WriteOurs(const Members& m, int n, Shape shape)
{
    AArchiveXMLWriter writer;
    writer.Begin("R");
    if (shape == Shape::Flat)
    {
        for (int i = 0; i < n; ++i)
        {
            int iv = m.ints[i];
            double dv = m.doubles[i];
            std::string sv = m.strings[i];
            switch (i % 3)
            {
            case 0: writer.Serialize(m.keys[i], iv); break;
            case 1: writer.Serialize(m.keys[i], dv); break;
            default: writer.Serialize(m.keys[i], sv); break;
            }
        }
    }
    else
    {
        for (int i = 0; i < n / 4; ++i)
        {
            std::string name = m.strings[i];
            int count = m.ints[i], flag = i & 1;
            double scale = m.doubles[i];
            writer.PushNode("item");
            writer.Serialize("m_Name", name);
            writer.Serialize("m_Count", count);
            writer.Serialize("m_Scale", scale);
            writer.Serialize("m_Flag", flag);
            writer.PopNode();
        }
    }
    std::vector<char> out;
    writer.WriteMemory(out);
    return out;
}

double ReadOurs(std::vector<char>& buffer, const Members& m, int n, Shape shape)
{
    AArchiveXMLReader reader;
    reader.ReadMemory(buffer);
    reader.Begin("R");
    double sum = 0;
    if (shape == Shape::Flat)
    {
        for (int i = 0; i < n; ++i)
        {
            int iv = 0;
            double dv = 0;
            std::string sv;
            switch (i % 3)
            {
            case 0:
                reader.Serialize(m.keys[i], iv);
                sum += iv;
                break;
            case 1:
                reader.Serialize(m.keys[i], dv);
                sum += dv;
                break;
            default:
                reader.Serialize(m.keys[i], sv);
                sum += double(sv.size());
                break;
            }
        }
    }
    else if (reader.PushNode("item"))
    {
        do
        {
            std::string name;
            int count = 0, flag = 0;
            double scale = 0;
            reader.Serialize("m_Name", name);
            reader.Serialize("m_Count", count);
            reader.Serialize("m_Scale", scale);
            reader.Serialize("m_Flag", flag);
            sum += double(name.size()) + count + scale + flag;
        } while (reader.NextNode("item"));
        reader.PopNode();
    }
    return sum;
}

// pugixml

struct VectorWriter : pugi::xml_writer
{
    std::vector<char>& out;
    explicit VectorWriter(std::vector<char>& o) : out(o) {}
    void write(const void* data, size_t size) override
    {
        out.insert(out.end(), static_cast<const char*>(data),
                   static_cast<const char*>(data) + size);
    }
};

void AddMember(pugi::xml_node parent, const char* key, const char* type, const char* text)
{
    pugi::xml_node node = parent.append_child(key);
    node.append_attribute("type") = type;
    if (*text)
        node.text().set(text);
}

std::vector<char> WritePugi(const Members& m, int n, Shape shape)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("R");
    root.append_attribute("version") = "1.0";
    char number[32];
    if (shape == Shape::Flat)
    {
        for (int i = 0; i < n; ++i)
        {
            pugi::xml_node node = root.append_child(m.keys[i].c_str());
            switch (i % 3)
            {
            case 0:
                node.append_attribute("type") = "int";
                node.text().set(m.ints[i]);
                break;
            case 1:
                node.append_attribute("type") = "double";
                std::snprintf(number, sizeof number, "%g", m.doubles[i]);
                node.text().set(number);
                break;
            default:
                node.append_attribute("type") = "string";
                node.text().set(m.strings[i].c_str());
                break;
            }
        }
    }
    else
    {
        for (int i = 0; i < n / 4; ++i)
        {
            pugi::xml_node item = root.append_child("item");
            AddMember(item, "m_Name", "string", m.strings[i].c_str());
            std::snprintf(number, sizeof number, "%d", m.ints[i]);
            AddMember(item, "m_Count", "int", number);
            std::snprintf(number, sizeof number, "%g", m.doubles[i]);
            AddMember(item, "m_Scale", "double", number);
            AddMember(item, "m_Flag", "int", (i & 1) ? "1" : "0");
        }
    }
    std::vector<char> out;
    VectorWriter writer(out);
    doc.save(writer, "\t");
    return out;
}

double WalkPugi(pugi::xml_node parent)
{
    double sum = 0;
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
    {
        const char* type = node.attribute("type").value();
        if (std::strcmp(type, "int") == 0)
            sum += node.text().as_int();
        else if (std::strcmp(type, "double") == 0)
            sum += node.text().as_double();
        else if (std::strcmp(type, "string") == 0)
            sum += double(std::strlen(node.child_value()));
        else
            sum += WalkPugi(node);
    }
    return sum;
}

double ReadPugi(std::vector<char>& buffer)
{
    pugi::xml_document doc;
    doc.load_buffer_inplace(buffer.data(), buffer.size() - 1);
    return WalkPugi(doc.child("R"));
}

// raw rapidxml

double WalkRapid(rapidxml::xml_node<char>* parent)
{
    double sum = 0;
    for (auto* node = parent->first_node(); node; node = node->next_sibling())
    {
        auto* attribute = node->first_attribute("type");
        const char* type = attribute ? attribute->value() : "";
        if (std::strcmp(type, "int") == 0)
            sum += std::atoi(node->value());
        else if (std::strcmp(type, "double") == 0)
            sum += std::strtod(node->value(), nullptr);
        else if (std::strcmp(type, "string") == 0)
            sum += double(node->value_size());
        else
            sum += WalkRapid(node);
    }
    return sum;
}

double ReadRapid(std::vector<char>& buffer)
{
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    return WalkRapid(doc.first_node("R"));
}

// The printed document of our writer with a terminating zero, for every reader.
const std::vector<char>& Document(int n, Shape shape)
{
    static std::vector<char> docs[2][2];
    std::vector<char>& doc = docs[n == 100000][shape == Shape::Nested];
    if (doc.empty())
    {
        doc = WriteOurs(MembersOf(n), n, shape);
        doc.push_back('\0');
    }
    return doc;
}

// Deep: DeepLevels elements "d", each inside the one before, each holding the members
// m_0 ... m_{DeepBefore-1} ahead of the next level and DeepAfter more behind it.
const int DeepLevels = AArchiveXMLReader::MaxDepth - 2;  // inside the root, around the members
const int DeepBefore = 16;
const int DeepAfter = 4;

const std::vector<char>& DeepDocument()
{
    static std::vector<char> doc;
    if (doc.empty())
    {
        const Members& m = MembersOf(10000);
        std::string text = "<R>";
        auto member = [&](int i) {
            text += "<" + m.keys[i] + ">" + std::to_string(m.ints[i]) + "</" + m.keys[i] + ">";
        };
        for (int level = 0; level < DeepLevels; ++level)
        {
            text += "<d>";
            for (int i = 0; i < DeepBefore; ++i)
                member(i);
        }
        for (int level = 0; level < DeepLevels; ++level)
        {
            for (int i = DeepBefore; i < DeepBefore + DeepAfter; ++i)
                member(i);
            text += "</d>";
        }
        text += "</R>";
        doc.assign(text.begin(), text.end());
        doc.push_back('\0');
    }
    return doc;
}

// Each side: the members of a level ahead of the next one by name, the next level, and the
// members behind it on the way back.
double ReadDeepOurs(std::vector<char>& buffer)
{
    const Members& m = MembersOf(10000);
    AArchiveXMLReader reader;
    reader.ReadMemory(buffer);
    reader.Begin("R");
    double sum = 0;
    auto read = [&](int first, int end) {
        for (int i = first; i < end; ++i)
        {
            int value = 0;
            reader.Serialize(m.keys[i], value);
            sum += value;
        }
    };
    int depth = 0;
    while (reader.PushNode("d"))
    {
        read(0, DeepBefore);
        ++depth;
    }
    for (; depth > 0; --depth)
    {
        read(DeepBefore, DeepBefore + DeepAfter);
        reader.PopNode();
    }
    return sum;
}

double ReadDeepPugi(std::vector<char>& buffer)
{
    const Members& m = MembersOf(10000);
    pugi::xml_document doc;
    doc.load_buffer_inplace(buffer.data(), buffer.size() - 1);
    double sum = 0;
    auto read = [&](pugi::xml_node node, int first, int end) {
        for (int i = first; i < end; ++i)
            sum += node.child(m.keys[i].c_str()).text().as_int();
    };
    pugi::xml_node node = doc.child("R");
    for (pugi::xml_node next; (next = node.child("d")); node = next)
        read(next, 0, DeepBefore);
    for (; node != doc.child("R"); node = node.parent())
        read(node, DeepBefore, DeepBefore + DeepAfter);
    return sum;
}

double ReadDeepRapid(std::vector<char>& buffer)
{
    const Members& m = MembersOf(10000);
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    double sum = 0;
    auto read = [&](rapidxml::xml_node<char>* node, int first, int end) {
        for (int i = first; i < end; ++i)
            sum += std::atoi(node->first_node(m.keys[i].c_str(), m.keys[i].size())->value());
    };
    rapidxml::xml_node<char>* root = doc.first_node("R");
    rapidxml::xml_node<char>* node = root;
    for (rapidxml::xml_node<char>* next; (next = node->first_node("d")); node = next)
        read(next, 0, DeepBefore);
    for (; node != root; node = node->parent())
        read(node, DeepBefore, DeepBefore + DeepAfter);
    return sum;
}

// Benchmarks

template <class Write>
void Writes(benchmark::State& state, Shape shape, Write write)
{
    const int n = int(state.range(0));
    const Members& m = MembersOf(n);
    for (auto _ : state)
    {
        std::vector<char> out = write(m, n, shape);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

// The one timed loop of the readers: each pass reads a fresh copy of doc (the copy untimed:
// parsing in place consumes the buffer) and keeps what read returns; items members a pass.
template <class Read>
void ReadCopies(benchmark::State& state, const std::vector<char>& doc, int64_t items, Read read)
{
    std::vector<char> buffer;
    for (auto _ : state)
    {
        state.PauseTiming();
        buffer = doc;
        state.ResumeTiming();
        benchmark::DoNotOptimize(read(buffer));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * items);
}

template <class Read>
void Reads(benchmark::State& state, Shape shape, Read read)
{
    const int n = int(state.range(0));
    ReadCopies(state, Document(n, shape), n,
               [&](std::vector<char>& buffer) { return read(buffer, MembersOf(n), n, shape); });
}

// Each side as an adapter: writing a document, reading it back whole and reading the deep one
// (raw rapidxml does not write).
struct Ours
{
    static constexpr const char* name = "zorvane";
    static std::vector<char> write(const Members& m, int n, Shape s) { return WriteOurs(m, n, s); }
    static double read(std::vector<char>& b, const Members& m, int n, Shape s)
    {
        return ReadOurs(b, m, n, s);
    }
    static double readDeep(std::vector<char>& b) { return ReadDeepOurs(b); }
};

struct Pugi
{
    static constexpr const char* name = "pugixml";
    static std::vector<char> write(const Members& m, int n, Shape s) { return WritePugi(m, n, s); }
    static double read(std::vector<char>& b, const Members&, int, Shape) { return ReadPugi(b); }
    static double readDeep(std::vector<char>& b) { return ReadDeepPugi(b); }
};

struct Rapid
{
    static constexpr const char* name = "rapidxml";
    static double read(std::vector<char>& b, const Members&, int, Shape) { return ReadRapid(b); }
    static double readDeep(std::vector<char>& b) { return ReadDeepRapid(b); }
};

// Each operation on the flat and on the nested documents.
template <class I>
void WriteFlat(benchmark::State& s)
{
    Writes(s, Shape::Flat, I::write);
}
template <class I>
void WriteNested(benchmark::State& s)
{
    Writes(s, Shape::Nested, I::write);
}
template <class I>
void ReadFlat(benchmark::State& s)
{
    Reads(s, Shape::Flat, I::read);
}
template <class I>
void ReadNested(benchmark::State& s)
{
    Reads(s, Shape::Nested, I::read);
}

// Reading n flat members by name: the time per member (items per second) should not fall as n
// grows faster than a plain walk of the same document does (the walk shows the memory effects of
// larger documents alone). Beside ours: raw rapidxml walking the document, and pugixml reading
// every member by name as ours does, with the type ours reads it as.

// Member i of a flat pugixml document, read as ReadOurs reads it.
double ReadPugiMember(pugi::xml_node node, int i)
{
    switch (i % 3)
    {
    case 0: return node.text().as_int();
    case 1: return node.text().as_double();
    default: return double(std::strlen(node.child_value()));
    }
}

// root.child(name) for each member, as a pugixml user writes it: each lookup scans from the
// first child, so reading in document order costs n^2 / 2 name comparisons.
double ReadPugiByName(std::vector<char>& buffer, const Members& m, int n)
{
    pugi::xml_document doc;
    doc.load_buffer_inplace(buffer.data(), buffer.size() - 1);
    const pugi::xml_node root = doc.child("R");
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += ReadPugiMember(root.child(m.keys[i].c_str()), i);
    return sum;
}

// By name from a cursor: the sibling after the last member found is tried first, and only a
// miss scans from the first child, so members in document order cost one comparison each.
double ReadPugiCursor(std::vector<char>& buffer, const Members& m, int n)
{
    pugi::xml_document doc;
    doc.load_buffer_inplace(buffer.data(), buffer.size() - 1);
    const pugi::xml_node root = doc.child("R");
    pugi::xml_node cursor = root.first_child();
    double sum = 0;
    for (int i = 0; i < n; ++i)
    {
        const char* key = m.keys[i].c_str();
        pugi::xml_node node =
            cursor && std::strcmp(cursor.name(), key) == 0 ? cursor : root.child(key);
        sum += ReadPugiMember(node, i);
        if (node)
            cursor = node.next_sibling();
    }
    return sum;
}

// The sides of xml_read_by_name.
struct GrowingOurs
{
    static constexpr const char* name = "zorvane";
    static double read(std::vector<char>& b, const Members& m, int n)
    {
        return ReadOurs(b, m, n, Shape::Flat);
    }
};

struct GrowingRapidWalk
{
    static constexpr const char* name = "rapidxml_walk";
    static double read(std::vector<char>& b, const Members&, int) { return ReadRapid(b); }
};

struct GrowingPugi
{
    static constexpr const char* name = "pugixml";
    static double read(std::vector<char>& b, const Members& m, int n)
    {
        return ReadPugiByName(b, m, n);
    }
};

struct GrowingPugiCursor
{
    static constexpr const char* name = "pugixml_cursor";
    static double read(std::vector<char>& b, const Members& m, int n)
    {
        return ReadPugiCursor(b, m, n);
    }
};

template <class I>
void ReadGrowing(benchmark::State& state)
{
    const int n = int(state.range(0));
    Members m(n);
    std::vector<char> doc = WriteOurs(m, n, Shape::Flat);
    doc.push_back('\0');
    ReadCopies(state, doc, n, [&](std::vector<char>& buffer) { return I::read(buffer, m, n); });
}

template <class I>
void ReadDeep(benchmark::State& state)
{
    ReadCopies(state, DeepDocument(), DeepLevels * (DeepBefore + DeepAfter), I::readDeep);
}

ZBENCH_PEERS(WriteFlat, "xml_write_flat", Ours, Pugi)
    .Arg(10000)
    .Arg(100000)
    .Unit(benchmark::kMillisecond);
ZBENCH_PEERS(WriteNested, "xml_write_nested", Ours, Pugi)
    .Arg(10000)
    .Arg(100000)
    .Unit(benchmark::kMillisecond);
ZBENCH_PEERS(ReadFlat, "xml_read_flat", Ours, Pugi, Rapid)
    .Arg(10000)
    .Arg(100000)
    .Unit(benchmark::kMillisecond);
ZBENCH_PEERS(ReadNested, "xml_read_nested", Ours, Pugi, Rapid)
    .Arg(10000)
    .Arg(100000)
    .Unit(benchmark::kMillisecond);
ZBENCH_PEERS(ReadGrowing, "xml_read_by_name", GrowingOurs, GrowingRapidWalk, GrowingPugiCursor)
    .RangeMultiplier(10)
    .Range(1000, 1000000)
    .Unit(benchmark::kMillisecond);
// The quadratic lookups up to 10^4 members only: a pass over 10^5 takes many seconds, 10^6
// many minutes.
ZBENCH_PEERS(ReadGrowing, "xml_read_by_name", GrowingPugi)
    .RangeMultiplier(10)
    .Range(1000, 10000)
    .Unit(benchmark::kMillisecond);
ZBENCH_PEERS(ReadDeep, "xml_read_deep", Ours, Pugi, Rapid).Unit(benchmark::kMillisecond);

// Peak memory: each side writes and reads back one document in a child process of its own; the
// child reports how far its peak resident size rose above where it started.
long PeakKiB(const std::function<void()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(fds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        work();
        ::getrusage(RUSAGE_SELF, &after);
        const long rise = after.ru_maxrss - before.ru_maxrss;
        (void)!::write(fds[1], &rise, sizeof rise);
        ::_exit(0);
    }
    ::close(fds[1]);
    long rise = -1;
    if (::read(fds[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return rise;
}

void PrintPeakMemory()
{
    for (int n : {10000, 100000})
    {
        const Members& m = MembersOf(n);
        for (Shape shape : {Shape::Flat, Shape::Nested})
        {
            const long ours = PeakKiB([&] {
                std::vector<char> doc = WriteOurs(m, n, shape);
                doc.push_back('\0');
                benchmark::DoNotOptimize(ReadOurs(doc, m, n, shape));
            });
            const long pugi = PeakKiB([&] {
                std::vector<char> doc = WritePugi(m, n, shape);
                doc.push_back('\0');
                benchmark::DoNotOptimize(ReadPugi(doc));
            });
            std::fprintf(stderr,
                         "xml_peak_memory_%s/%d  zorvane %ld KiB  pugixml %ld KiB  ratio %.3f\n",
                         shape == Shape::Flat ? "flat" : "nested", n, ours, pugi,
                         pugi > 0 ? double(ours) / double(pugi) : 0.0);
        }
    }
    std::vector<char> deep = DeepDocument();
    const long ours = PeakKiB([&] { benchmark::DoNotOptimize(ReadDeepOurs(deep)); });
    const long pugi = PeakKiB([&] { benchmark::DoNotOptimize(ReadDeepPugi(deep)); });
    std::fprintf(stderr,
                 "xml_peak_memory_deep/%zu bytes  zorvane %ld KiB  pugixml %ld KiB  ratio %.3f\n",
                 deep.size() - 1, ours, pugi, pugi > 0 ? double(ours) / double(pugi) : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every side frees a document of megabytes per iteration. Whether the allocator hands that
    // memory back to the system (and the next iteration faults it in again) depends on where the
    // earlier benchmarks left the heap; keeping it in the process measures the same work on every
    // side in every order. The peak-memory children below are forked before this matters.
    PrintPeakMemory();
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
