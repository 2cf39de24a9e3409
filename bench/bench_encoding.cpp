// String encodings and path queries side by side with their peers on the same data: Base64
// against libb64, UTF-8 <-> UTF-16 and the UTF-8 check against utfcpp's bulk functions, and the
// path queries against std::filesystem::path.
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

extern "C" {
#include <b64/cencode.h>
}
#include <utf8.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using Zorvane::APath;
using Zorvane::AStringUtil;
namespace fs = std::filesystem;

// Texts of about 200 bytes mixing ASCII words with two- and three-byte characters.
std::vector<std::string> MakeTexts()
{
    const char* const words[] = {"path", "model", "caf\xC3\xA9", "\xE2\x82\xAC" "12",
                                 "na\xC3\xAFve", "\xE6\x97\xA5\xE6\x9C\xAC", "texture", "x"};
    std::mt19937 gen(20270101);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::vector<std::string> texts(1000);
    for (std::string& text : texts)
        while (text.size() < 200)
            (text += words[pick(gen)]) += ' ';
    return texts;
}

// Paths of a few directories, with and without extensions.
std::vector<std::string> MakePaths()
{
    const char* const parts[] = {"C:", "data", "models", "library", "sub dir", "textures", "v2"};
    const char* const names[] = {"file.txt", "archive.tar.gz", "model.xml", "README", ".profile"};
    std::mt19937 gen(20270102);
    std::uniform_int_distribution<std::size_t> pickPart(1, std::size(parts) - 1), depth(1, 5);
    std::uniform_int_distribution<std::size_t> pickName(0, std::size(names) - 1);
    std::vector<std::string> paths(1000);
    for (std::string& path : paths)
    {
        path = parts[0];
        for (std::size_t d = depth(gen); d > 0; --d)
            (path += '/') += parts[pickPart(gen)];
        (path += '/') += names[pickName(gen)];
    }
    return paths;
}

struct Data
{
    std::vector<std::string> texts = MakeTexts();
    std::vector<std::wstring> wides;
    std::vector<std::vector<char>> blocks;
    std::vector<APath> paths;
    std::vector<fs::path> fsPaths;

    Data()
    {
        for (const std::string& text : texts)
            wides.push_back(AStringUtil::Utf82W(text));
        std::mt19937 gen(20270103);
        std::uniform_int_distribution<int> byte(0, 255);
        blocks.resize(64);
        for (auto& block : blocks)
            for (int i = 0; i < 4096; ++i)
                block.push_back(char(byte(gen)));
        for (const std::string& path : MakePaths())
        {
            paths.emplace_back(path);
            fsPaths.emplace_back(path);
        }
    }
};

const Data& data()
{
    static const Data d;
    return d;
}

// A stream that writes into one fixed buffer, rewound before each use, so that Base64 is timed
// writing to memory as libb64 does.
class ArrayBuf : public std::streambuf
{
public:
    explicit ArrayBuf(std::size_t size) : m_Buffer(size) {}
    void Rewind() { setp(m_Buffer.data(), m_Buffer.data() + m_Buffer.size()); }
    std::size_t Used() const { return std::size_t(pptr() - pbase()); }

private:
    std::vector<char> m_Buffer;
};

// --- Base64 ---

void BM_Base64Ours(benchmark::State& state)
{
    ArrayBuf buf(8192);
    std::ostream out(&buf);
    zbench::Map<std::size_t>(state, data().blocks, [&](const std::vector<char>& block) {
        buf.Rewind();
        AStringUtil::EncodeBase64(block, out);
        return buf.Used();
    });
}

void BM_Base64Libb64(benchmark::State& state)
{
    std::vector<char> code(8192);
    zbench::Map<std::size_t>(state, data().blocks, [&](const std::vector<char>& block) {
        base64_encodestate s;
        base64_init_encodestate(&s);
        int n = base64_encode_block(block.data(), int(block.size()), code.data(), &s);
        n += base64_encode_blockend(code.data() + n, &s);
        return std::size_t(n);
    });
}

// --- UTF-8 -> UTF-16 ---

void BM_Utf82WOurs(benchmark::State& state)
{
    zbench::Map<std::wstring>(state, data().texts, [](const std::string& t) { return AStringUtil::Utf82W(t); });
}

void BM_Utf82WUtfcpp(benchmark::State& state)
{
    zbench::Map<std::wstring>(state, data().texts, [](const std::string& t) {
        std::wstring w;
        w.reserve(t.size());
        utf8::utf8to16(t.begin(), t.end(), std::back_inserter(w));
        return w;
    });
}

// --- UTF-16 -> UTF-8 ---

void BM_W2Utf8Ours(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().wides, [](const std::wstring& w) { return AStringUtil::W2Utf8(w); });
}

void BM_W2Utf8Utfcpp(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().wides, [](const std::wstring& w) {
        std::string t;
        t.reserve(w.size() * 3);
        utf8::utf16to8(w.begin(), w.end(), std::back_inserter(t));
        return t;
    });
}

// --- The UTF-8 check ---

void BM_IsUtf8Ours(benchmark::State& state)
{
    zbench::Map<char>(state, data().texts, [](const std::string& t) { return char(AStringUtil::IsTextUTF8(t)); });
}

void BM_IsUtf8Utfcpp(benchmark::State& state)
{
    zbench::Map<char>(state, data().texts, [](const std::string& t) { return char(utf8::is_valid(t.begin(), t.end())); });
}

// --- Path queries ---

void BM_FileNameOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetFileName(); });
}

void BM_FileNameStd(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().fsPaths, [](const fs::path& p) { return p.filename().string(); });
}

void BM_ExtensionOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetExtension(); });
}

void BM_ExtensionStd(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().fsPaths, [](const fs::path& p) { return p.extension().string(); });
}

void BM_DirectoryOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetDirectory(); });
}

void BM_DirectoryStd(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().fsPaths, [](const fs::path& p) { return p.parent_path().string(); });
}

}  // namespace

BENCHMARK(BM_Base64Ours)->Name("base64_encode:zorvane");
BENCHMARK(BM_Base64Libb64)->Name("base64_encode:libb64");
BENCHMARK(BM_Utf82WOurs)->Name("utf8_to_utf16:zorvane");
BENCHMARK(BM_Utf82WUtfcpp)->Name("utf8_to_utf16:utfcpp");
BENCHMARK(BM_W2Utf8Ours)->Name("utf16_to_utf8:zorvane");
BENCHMARK(BM_W2Utf8Utfcpp)->Name("utf16_to_utf8:utfcpp");
BENCHMARK(BM_IsUtf8Ours)->Name("utf8_check:zorvane");
BENCHMARK(BM_IsUtf8Utfcpp)->Name("utf8_check:utfcpp");
BENCHMARK(BM_FileNameOurs)->Name("path_file_name:zorvane");
BENCHMARK(BM_FileNameStd)->Name("path_file_name:std");
BENCHMARK(BM_ExtensionOurs)->Name("path_extension:zorvane");
BENCHMARK(BM_ExtensionStd)->Name("path_extension:std");
BENCHMARK(BM_DirectoryOurs)->Name("path_directory:zorvane");
BENCHMARK(BM_DirectoryStd)->Name("path_directory:std");

BENCHMARK_MAIN();
