// Zip archives: one entry of 64 MiB and 10^4 entries of about 1 KiB, written into a zip file
// (Create, Write of every entry, Destroy) and read back by name from it, each entry into a new
// vector. The peer is raw zlib on the same bytes at the same compression level: compress2 of
// each block for writing, uncompress of each compressed block into a new vector of its size for
// reading, all in memory. The zip side pays besides for the file, the entry headers and
// directory, and the CRC-32 of every entry (zlib's own format checks a cheaper Adler-32). Last,
// the opening of a zip of many names, random or all of one std::hash.
#include "tests/Framework/Serialize/ZipCollidingNames.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "BenchUtil.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace
{

using Zorvane::AArchiveZipReader;
using Zorvane::AArchiveZipWriter;
using Zorvane::APath;

struct Block
{
    std::string name;
    std::vector<char> bytes;
};

// Text with numbers in it, like a document with many members: deflate shrinks it about four
// times.
std::vector<char> Document(std::size_t size, std::uint32_t seed)
{
    std::vector<char> out;
    out.reserve(size + 64);
    while (out.size() < size)
    {
        seed = seed * 1664525u + 1013904223u;
        const std::string line = "\t<m_" + std::to_string(seed % 97) + " type=\"double\">" +
                                 std::to_string(seed >> 8) + "." + std::to_string(seed % 1000) +
                                 "</m>\n";
        out.insert(out.end(), line.begin(), line.end());
    }
    out.resize(size);
    return out;
}

const std::vector<Block>& Blocks(int kind)
{
    static const std::vector<Block> large = {{"large.bin", Document(std::size_t(64) << 20, 1)}};
    static const std::vector<Block> small = [] {
        std::vector<Block> blocks;
        for (int i = 0; i < 10000; ++i)
            blocks.push_back(
                {"entries/" + std::to_string(i) + ".xml", Document(512 + (i * 37) % 1024, i)});
        return blocks;
    }();
    return kind == 0 ? large : small;
}

std::int64_t TotalBytes(const std::vector<Block>& blocks)
{
    std::int64_t total = 0;
    for (const Block& b : blocks)
        total += std::int64_t(b.bytes.size());
    return total;
}

std::string ZipPath()
{
    return (std::filesystem::temp_directory_path() /
            ("zorvane-bench-" + std::to_string(::getpid()) + ".zip"))
        .string();
}

void WriteZip(const std::vector<Block>& blocks, const std::string& path)
{
    AArchiveZipWriter zip;
    zip.Create(APath(path));
    for (const Block& b : blocks)
    {
        std::vector<char> bytes = b.bytes;
        zip.Write(bytes, b.name);
    }
}

// The one timed loop: pass runs the whole workload once and returns a value that depends on
// all of it.
template <class Pass>
void Time(benchmark::State& state, std::int64_t bytes, Pass pass)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
}

// Opening a zip of 16384 empty entries whose names are random (argument 0) or all give the same
// std::hash (argument 1): the reader lists every name in a table by its hash. The peer is a
// std::unordered_map of the same names, the table a reader keyed by std::hash would build.
const std::vector<std::string>& OpenNames(int kind)
{
    constexpr std::size_t count = 16384;
    static const std::vector<std::string> colliding = zorvane_test::NamesOfOneStdHash(count);
    static const std::vector<std::string> random = [] {
        std::vector<std::string> names;
        std::uint32_t seed = 1;
        while (names.size() < count)
        {
            std::string name(16, 'n');
            for (char& c : name)
                c = char('a' + ((seed = seed * 1664525u + 1013904223u) >> 24) % 26);
            names.push_back(name);
        }
        return names;
    }();
    return kind == 0 ? random : colliding;
}

// Each side as an adapter: writing the entries, reading them back, opening a zip of many
// names (raw zlib neither opens nor names; the unordered map only opens).
struct Ours
{
    static constexpr const char* name = "zorvane";

    static void write(benchmark::State& state)
    {
        const std::vector<Block>& blocks = Blocks(int(state.range(0)));
        const std::string path = ZipPath();
        // The entries are handed over in vectors made beforehand, as a caller holds its data.
        std::vector<std::vector<char>> copies;
        for (const Block& b : blocks)
            copies.push_back(b.bytes);
        Time(state, TotalBytes(blocks), [&] {
            AArchiveZipWriter zip;
            zip.Create(APath(path));
            bool ok = true;
            for (std::size_t i = 0; i < blocks.size(); ++i)
                ok = zip.Write(copies[i], blocks[i].name) && ok;
            zip.Destroy();
            return ok;
        });
        std::remove(path.c_str());
    }

    static void read(benchmark::State& state)
    {
        const std::vector<Block>& blocks = Blocks(int(state.range(0)));
        const std::string path = ZipPath();
        WriteZip(blocks, path);
        Time(state, TotalBytes(blocks), [&] {
            AArchiveZipReader zip;
            zip.Create(APath(path));
            std::size_t total = 0;
            for (std::size_t i = 0; i < blocks.size(); ++i)
            {
                std::vector<char> out;
                zip.Read(out, blocks[i].name);
                total += out.size() + std::size_t(out.back());
            }
            return total;
        });
        std::remove(path.c_str());
    }

    static void open(benchmark::State& state)
    {
        const std::vector<std::string>& names = OpenNames(int(state.range(0)));
        const std::string path = ZipPath();
        {
            AArchiveZipWriter zip;
            zip.Create(APath(path));
            for (const std::string& name : names)
            {
                std::vector<char> empty;
                zip.Write(empty, name);
            }
        }
        Time(state, 0, [&] {
            AArchiveZipReader zip;
            zip.Create(APath(path));
            return zip.IsValid();
        });
        std::remove(path.c_str());
    }
};

struct Zlib
{
    static constexpr const char* name = "zlib";

    static void write(benchmark::State& state)
    {
        const std::vector<Block>& blocks = Blocks(int(state.range(0)));
        std::vector<std::vector<Bytef>> out;
        for (const Block& b : blocks)
            out.emplace_back(compressBound(uLong(b.bytes.size())));
        Time(state, TotalBytes(blocks), [&] {
            uLong total = 0;
            for (std::size_t i = 0; i < blocks.size(); ++i)
            {
                uLongf length = uLongf(out[i].size());
                compress2(out[i].data(), &length,
                          reinterpret_cast<const Bytef*>(blocks[i].bytes.data()),
                          uLong(blocks[i].bytes.size()), Z_DEFAULT_COMPRESSION);
                total += length;
            }
            return total;
        });
    }

    static void read(benchmark::State& state)
    {
        const std::vector<Block>& blocks = Blocks(int(state.range(0)));
        std::vector<std::vector<Bytef>> compressed;
        for (const Block& b : blocks)
        {
            uLongf length = compressBound(uLong(b.bytes.size()));
            std::vector<Bytef> c(length);
            compress2(c.data(), &length, reinterpret_cast<const Bytef*>(b.bytes.data()),
                      uLong(b.bytes.size()), Z_DEFAULT_COMPRESSION);
            c.resize(length);
            compressed.push_back(std::move(c));
        }
        Time(state, TotalBytes(blocks), [&] {
            std::size_t total = 0;
            for (std::size_t i = 0; i < blocks.size(); ++i)
            {
                // The size is known beforehand, as a zip's directory gives it.
                std::vector<char> out(blocks[i].bytes.size());
                uLongf length = uLongf(out.size());
                uncompress(reinterpret_cast<Bytef*>(out.data()), &length, compressed[i].data(),
                           uLong(compressed[i].size()));
                total += length + std::size_t(out.back());
            }
            return total;
        });
    }
};

struct StdMap
{
    static constexpr const char* name = "std-unordered_map";

    static void open(benchmark::State& state)
    {
        const std::vector<std::string>& names = OpenNames(int(state.range(0)));
        Time(state, 0, [&] {
            std::unordered_map<std::string, std::size_t> table;
            for (const std::string& name : names)
                table.emplace(name, table.size());
            return table.size();
        });
    }
};

// Argument 0: one 64 MiB entry; argument 1: 10^4 small entries. Opening: argument 0, random
// names; argument 1, names of one std::hash.
ZBENCH_PEER_MEMBERS(write, "zip_write", Ours, Zlib).Arg(0).Arg(1).Unit(benchmark::kMillisecond);
ZBENCH_PEER_MEMBERS(read, "zip_read", Ours, Zlib).Arg(0).Arg(1).Unit(benchmark::kMillisecond);
ZBENCH_PEER_MEMBERS(open, "zip_open", Ours, StdMap).Arg(0).Arg(1).Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
