// Large inputs: reading and writing XML archive documents of 10^5 and 10^6 members, writing
// and reading back zips of 10^4 and 10^5 entries, and converting images of 16384 x 1638 and
// 16384 x 16384 pixels. Each size runs once, in a child
// process of its own, which reports the time of the operation alone and its peak resident memory
// (getrusage) above what the child held when it started; the input is made in the child too, so
// the peak covers input and work. Between the two sizes of a case the input grows tenfold: time
// and memory should grow by about the same factor (the counters ns_per_item and bytes_per_item
// stay level). After the runs the program prints those growth factors to stderr.
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Image/APixelBox.h"
#include "ZorvaneBase/Framework/Image/APixelFormat.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

struct Measure
{
    double seconds = 0.0;
    double peakBytes = 0.0;
};

long MaxRssKb()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs work in a child process; work makes its input and returns the seconds its timed part
// took. Aborts the program when the child fails.
Measure InChild(const std::function<double()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        std::abort();
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(channel[0]);
        const long before = MaxRssKb();
        Measure m;
        m.seconds = work();
        m.peakBytes = double(MaxRssKb() - before) * 1024.0;
        const bool written = ::write(channel[1], &m, sizeof m) == ssize_t(sizeof m);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    Measure m;
    const bool read = ::read(channel[0], &m, sizeof m) == ssize_t(sizeof m);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "large input: the measuring child failed\n");
        std::abort();
    }
    return m;
}

template <class F>
double Timed(F f)
{
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// --- XML archives ---

// A flat document of n int members m_0 ... m_(n-1), as the writer prints them, zero-terminated.
// Made as text so that the reading child's peak holds the reader's work and not a writer's.
std::vector<char> FlatDocument(int64_t n)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R version=\"1.0\">\n";
    text.reserve(std::size_t(n) * 40);
    for (int64_t i = 0; i < n; ++i)
    {
        const std::string key = "m_" + std::to_string(i);
        text += "\t<" + key + " type=\"int\">" + std::to_string(i % 1000) + "</" + key + ">\n";
    }
    text += "</R>\n\n";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return buffer;
}

std::vector<std::string> Keys(int64_t n)
{
    std::vector<std::string> keys;
    keys.reserve(std::size_t(n));
    for (int64_t i = 0; i < n; ++i)
        keys.push_back("m_" + std::to_string(i));
    return keys;
}

// Parses the document and reads every member by name.
double ReadDocument(int64_t n)
{
    std::vector<char> buffer = FlatDocument(n);
    const std::vector<std::string> keys = Keys(n);
    long sum = 0;
    const double seconds = Timed([&] {
        Zorvane::AArchiveXMLReader reader;
        if (!reader.ReadMemory(buffer) || !reader.Begin("R"))
            std::abort();
        for (const std::string& key : keys)
        {
            int v = -1;
            reader.Serialize(key, v);
            sum += v;
        }
    });
    benchmark::DoNotOptimize(sum);
    return seconds;
}

// Records n int members and prints the document to memory.
double WriteDocument(int64_t n)
{
    const std::vector<std::string> keys = Keys(n);
    std::vector<char> out;
    const double seconds = Timed([&] {
        Zorvane::AArchiveXMLWriter writer;
        writer.Begin("R");
        for (int64_t i = 0; i < n; ++i)
        {
            int v = int(i % 1000);
            writer.Serialize(keys[std::size_t(i)], v);
        }
        writer.WriteMemory(out);
    });
    benchmark::DoNotOptimize(out.data());
    return seconds;
}

// --- Zip archives ---

// A scratch file for the zips, removed when the object goes.
struct ScratchFile
{
    ScratchFile()
    {
        char pattern[] = "/tmp/zorvane-large-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0)
            std::abort();
        ::close(fd);
        path = pattern;
    }
    ~ScratchFile() { ::unlink(path.c_str()); }
    std::string path;
};

// The bytes of entry i: a short text, different for every entry.
std::vector<char> EntryBytes(int64_t i)
{
    const std::string text = "entry " + std::to_string(i) + " of the large zip\n";
    return std::vector<char>(text.begin(), text.end());
}

void WriteZip(const std::string& path, const std::vector<std::string>& names)
{
    Zorvane::AArchiveZipWriter zip;
    if (!zip.Create(Zorvane::APath(path)))
        std::abort();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        std::vector<char> bytes = EntryBytes(int64_t(i));
        if (!zip.Write(bytes, names[i]))
            std::abort();
    }
    zip.Destroy();
}

// Writes a zip of n entries and completes it.
double WriteZipEntries(int64_t n)
{
    ScratchFile file;
    const std::vector<std::string> names = Keys(n);
    return Timed([&] { WriteZip(file.path, names); });
}

// Opens a zip of n entries and reads every entry by name.
double ReadZipEntries(int64_t n)
{
    ScratchFile file;
    const std::vector<std::string> names = Keys(n);
    WriteZip(file.path, names);
    std::size_t total = 0;
    const double seconds = Timed([&] {
        Zorvane::AArchiveZipReader zip;
        if (!zip.Create(Zorvane::APath(file.path)) || !zip.IsValid())
            std::abort();
        std::vector<char> bytes;
        for (const std::string& name : names)
        {
            if (!zip.Read(bytes, name))
                std::abort();
            total += bytes.size();
        }
    });
    benchmark::DoNotOptimize(total);
    return seconds;
}

// --- Pixel conversion ---

constexpr uint32_t kImageWidth = 16384;

// Converts an image of kImageWidth x rows pixels from 32-bit ARGB to 24-bit BGR.
double ConvertImage(int64_t rows)
{
    const std::size_t pixels = std::size_t(kImageWidth) * std::size_t(rows);
    std::vector<uint8_t> src(pixels * 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 131 + (i >> 12));
    std::vector<uint8_t> dst(pixels * 3);
    const double seconds = Timed([&] {
        qor::PixelUtil::bulkPixelConversion(
            qor::PixelBox(kImageWidth, uint32_t(rows), 1, qor::PF_A8R8G8B8, src.data()),
            qor::PixelBox(kImageWidth, uint32_t(rows), 1, qor::PF_B8G8R8, dst.data()));
    });
    benchmark::DoNotOptimize(dst.data());
    return seconds;
}

// --- Benchmarks ---

// What each case measured at each number of items, for the growth factors printed at the end.
std::map<std::string, std::map<int64_t, Measure>>& Results()
{
    static std::map<std::string, std::map<int64_t, Measure>> results;
    return results;
}

void Large(benchmark::State& state, const char* name, double (*work)(int64_t), int64_t itemsPerArg)
{
    const int64_t arg = state.range(0);
    const int64_t items = arg * itemsPerArg;
    Measure m;
    for (auto _ : state)
    {
        m = InChild([&] { return work(arg); });
        state.SetIterationTime(m.seconds);
    }
    Results()[name][items] = m;
    state.SetItemsProcessed(int64_t(state.iterations()) * items);
    state.counters["ns_per_item"] = m.seconds * 1e9 / double(items);
    state.counters["peak_MB"] = m.peakBytes / (1024.0 * 1024.0);
    state.counters["bytes_per_item"] = m.peakBytes / double(items);
}

void BM_ReadDocument(benchmark::State& s)
{
    Large(s, "xml_read_large", ReadDocument, 1);
}
void BM_WriteDocument(benchmark::State& s)
{
    Large(s, "xml_write_large", WriteDocument, 1);
}
void BM_WriteZip(benchmark::State& s)
{
    Large(s, "zip_write_large", WriteZipEntries, 1);
}
void BM_ReadZip(benchmark::State& s)
{
    Large(s, "zip_read_large", ReadZipEntries, 1);
}
void BM_ConvertImage(benchmark::State& s)
{
    Large(s, "image_convert_large", ConvertImage, kImageWidth);
}

BENCHMARK(BM_ReadDocument)
    ->Name("xml_read_large:zorvane")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocument)
    ->Name("xml_write_large:zorvane")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteZip)
    ->Name("zip_write_large:zorvane")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadZip)
    ->Name("zip_read_large:zorvane")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertImage)
    ->Name("image_convert_large:zorvane")
    ->Arg(kImageWidth / 10)
    ->Arg(kImageWidth)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Growth from the smaller to the larger size of each case, beside the growth of the input.
void PrintGrowth()
{
    for (const auto& [name, sizes] : Results())
    {
        if (sizes.size() < 2)
            continue;
        const auto& [smallItems, small] = *sizes.begin();
        const auto& [largeItems, large] = *sizes.rbegin();
        std::fprintf(stderr, "%-22s input x%.2f: time x%.2f, peak memory x%.2f (%.1f -> %.1f MB)\n",
                     name.c_str(), double(largeItems) / double(smallItems),
                     large.seconds / small.seconds, large.peakBytes / small.peakBytes,
                     small.peakBytes / 1048576.0, large.peakBytes / 1048576.0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintGrowth();
    return 0;
}
