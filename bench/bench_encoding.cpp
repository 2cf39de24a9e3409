// String encodings and path queries side by side with their peers on the same data: Base64
// against libb64, UTF-8 <-> UTF-16 and the UTF-8 check against utfcpp's bulk functions and ICU,
// and the path queries against std::filesystem::path. The UTF rows run over texts of about 200
// bytes: ASCII words mixed with a few accented and CJK ones (unnamed), random words drawn from
// several scripts of the BMP ("words"), pure ASCII ("ascii") and pure CJK ("cjk").
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

extern "C" {
#include <b64/cencode.h>
}
#include <unicode/ustring.h>
#include <unicode/utypes.h>
#include <utf8.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

namespace
{

using Zorvane::APath;
using Zorvane::AStringUtil;
namespace fs = std::filesystem;

// Texts of about 200 bytes mixing ASCII words with two- and three-byte characters.
std::vector<std::string> MakeTexts()
{
    // The non-ASCII characters are spelled as UTF-8 bytes, so the data does not depend on the
    // source encoding. The literal before "12" is closed first because a hex escape takes every
    // hex digit that follows: "\xAC12" would be read as a single escape.
    const char* const words[] = {"path",
                                 "model",
                                 "caf\xC3\xA9",
                                 "\xE2\x82\xAC"
                                 "12",
                                 "na\xC3\xAFve",
                                 "\xE6\x97\xA5\xE6\x9C\xAC",
                                 "texture",
                                 "x"};
    std::mt19937 gen(20270101);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::vector<std::string> texts(1000);
    // Words are added until the text reaches 200 bytes, so it can overshoot. The longest word has
    // 7 bytes plus a space, which turns 199 into 207 at most.
    for (std::string& text : texts)
        while (text.size() < 200)
            (text += words[pick(gen)]) += ' ';
    return texts;
}

// Texts of about 200 bytes of words of one to nine characters, each word from one of the given
// alphabets picked at random.
std::vector<std::string> MakeScriptTexts(const std::vector<std::vector<unsigned>>& scripts,
                                         unsigned seed)
{
    std::mt19937 gen(seed);
    // The lengths count characters, not bytes: a CJK word of nine characters takes 27 bytes plus a
    // space, so a text can reach 227 bytes. Neither scripts nor an alphabet may be empty, as
    // size() - 1 would wrap around.
    std::uniform_int_distribution<std::size_t> script(0, scripts.size() - 1), length(1, 9);
    std::vector<std::string> texts(1000);
    for (std::string& text : texts)
        while (text.size() < 200)
        {
            // The alphabet is chosen once per word, so scripts change only at spaces and never
            // inside a word.
            const std::vector<unsigned>& letters = scripts[script(gen)];
            std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
            // append encodes one code point as UTF-8: 'a' adds one byte, 0xE9 two and 0x65E5
            // three.
            for (std::size_t n = length(gen); n > 0; --n)
                utf8::append(letters[letter(gen)], std::back_inserter(text));
            text += ' ';
        }
    return texts;
}

const std::vector<unsigned> kAscii = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'k', 'l', 'm',
                                      'n', 'o', 'r', 's', 't', 'u', 'A', 'T', '0', '7', '.', '-'};
// Mixes three ASCII letters with nine letters of two bytes each, so the encoded length changes
// within a word.
const std::vector<unsigned> kLatin = {'e',  'a',  'r',  0xE9, 0xE8,  0xFC,
                                      0xF6, 0xE4, 0xDF, 0xE7, 0x151, 0x161};
// These and the Cyrillic letters lie below 0x800 and take two bytes each in UTF-8.
const std::vector<unsigned> kGreek = {0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5,
                                      0x3BB, 0x3BC, 0x3BD, 0x3C0, 0x3AC};
const std::vector<unsigned> kCyrillic = {0x430, 0x431, 0x432, 0x434, 0x435,
                                         0x438, 0x43A, 0x43D, 0x44F};
// These lie between 0x800 and 0xFFFF: three bytes each in UTF-8, but a single UTF-16 unit.
const std::vector<unsigned> kCjk = {0x65E5, 0x672C, 0x8A9E, 0x4E2D, 0x6587,
                                    0x5B57, 0x3042, 0x30AB, 0x6F22, 0x751F};

// The UTF texts by name, with their wide forms.
struct UtfTexts
{
    std::vector<std::string> texts;
    // One entry per text, at the same index. Our conversion to UTF-8 and the utfcpp one read
    // these, while ICU reads u16s.
    std::vector<std::wstring> wides;
    std::vector<std::u16string> u16s;

    explicit UtfTexts(std::vector<std::string> t) : texts(std::move(t))
    {
        for (const std::string& text : texts)
        {
            // This form is made by the library's own conversion, the next one by utfcpp. All the
            // characters are in the BMP, so no surrogate pairs arise.
            wides.push_back(AStringUtil::Utf82W(text));
            u16s.push_back(utf8::utf8to16(text));
        }
    }
};

// The values index the array in utfTexts, so both must keep the same order.
enum TextKind
{
    MIXED,
    WORDS,
    ASCII,
    CJK
};

const UtfTexts& utfTexts(TextKind kind)
{
    // The first call builds all four sets, whichever kind is asked for. The benchmarks call this
    // while forming the arguments of Map, so the work is done before Map starts. Each script set
    // has its own seed, so changing one leaves the others as they are.
    static const UtfTexts t[] = {
        UtfTexts(MakeTexts()),
        UtfTexts(MakeScriptTexts({kAscii, kLatin, kGreek, kCyrillic, kCjk}, 20270105)),
        UtfTexts(MakeScriptTexts({kAscii}, 20270106)),
        UtfTexts(MakeScriptTexts({kCjk}, 20270107)),
    };
    return t[kind];
}

// Paths of a few directories, with and without extensions.
std::vector<std::string> MakePaths()
{
    const char* const parts[] = {"C:", "data", "models", "library", "sub dir", "textures", "v2"};
    const char* const names[] = {"file.txt", "archive.tar.gz", "model.xml", "README", ".profile"};
    std::mt19937 gen(20270102);
    // Drawing starts at 1 because parts[0] is reserved for the front of the path. With a depth of
    // 2 a result could be "C:/data/v2/file.txt".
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
    std::vector<std::vector<char>> blocks;
    std::vector<APath> paths;
    std::vector<fs::path> fsPaths;

    Data()
    {
        std::mt19937 gen(20270103);
        // The standard distributions do not accept char as their type, so an int is drawn and
        // narrowed.
        std::uniform_int_distribution<int> byte(0, 255);
        blocks.resize(64);
        for (auto& block : blocks)
            for (int i = 0; i < 4096; ++i)
                block.push_back(char(byte(gen)));
        // Both path types are built from the same strings in the same order, so the rows of a pair
        // query identical paths.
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
    // Sets both the start and the write position to the front of the buffer. Before the first call
    // there is no room to write at all. overflow() is not overridden, so output past the end fails
    // and puts the ostream into an error state instead of growing the buffer.
    void Rewind() { setp(m_Buffer.data(), m_Buffer.data() + m_Buffer.size()); }
    // The number of characters written since the last Rewind.
    std::size_t Used() const { return std::size_t(pptr() - pbase()); }

private:
    std::vector<char> m_Buffer;
};

// --- Base64 ---

void BM_Base64Ours(benchmark::State& state)
{
    // A block of 4096 bytes makes 1366 groups of four, or 5464 characters before any line breaks,
    // so one block fits. Two would not, hence the Rewind before each.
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
        // The state carries leftover bytes between calls, so each block starts with a fresh one.
        base64_encodestate s;
        base64_init_encodestate(&s);
        int n = base64_encode_block(block.data(), int(block.size()), code.data(), &s);
        // Writes what the block call held back, directly after its output. As 4096 is 3 * 1365 +
        // 1, one byte is left over and is finished here with padding.
        n += base64_encode_blockend(code.data() + n, &s);
        return std::size_t(n);
    });
}

// --- UTF-8 -> UTF-16 ---

void BM_Utf82WOurs(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::wstring>(state, utfTexts(kind).texts,
                              [](const std::string& t) { return AStringUtil::Utf82W(t); });
}

void BM_Utf82WUtfcpp(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::wstring>(state, utfTexts(kind).texts, [](const std::string& t) {
        std::wstring w;
        // UTF-16 never needs more units than UTF-8 needs bytes, so appending causes no
        // reallocation.
        w.reserve(t.size());
        utf8::utf8to16(t.begin(), t.end(), std::back_inserter(w));
        return w;
    });
}

void BM_Utf82WICU(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::u16string>(state, utfTexts(kind).texts, [](const std::string& t) {
        // ICU writes 16-bit units, whereas wchar_t may be wider, so this row returns a u16string.
        // One unit per input byte is always enough: "caf\xC3\xA9" has 5 bytes and gives 4 units.
        std::u16string w(t.size(), u'\0');
        int32_t len = 0;
        // ICU functions return at once if the code passed in already holds a failure, so it must
        // start as U_ZERO_ERROR. Pure ASCII fills the buffer exactly, leaving no room for a
        // terminator; ICU reports that as a warning, not as a failure.
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8(reinterpret_cast<UChar*>(&w[0]), int32_t(w.size()), &len, t.data(),
                      int32_t(t.size()), &err);
        // Cuts off the unused tail, so the string has the converted length.
        w.resize(std::size_t(len));
        return w;
    });
}

// --- UTF-16 -> UTF-8 ---

void BM_W2Utf8Ours(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::string>(state, utfTexts(kind).wides,
                             [](const std::wstring& w) { return AStringUtil::W2Utf8(w); });
}

void BM_W2Utf8Utfcpp(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::string>(state, utfTexts(kind).wides, [](const std::wstring& w) {
        std::string t;
        // A single UTF-16 unit becomes at most three bytes, and a surrogate pair becomes four from
        // two units, so this bound always holds.
        t.reserve(w.size() * 3);
        utf8::utf16to8(w.begin(), w.end(), std::back_inserter(t));
        return t;
    });
}

void BM_W2Utf8ICU(benchmark::State& state, TextKind kind)
{
    zbench::Map<std::string>(state, utfTexts(kind).u16s, [](const std::u16string& w) {
        // The same bound of three bytes per unit, but here as real length, because ICU writes
        // through a raw pointer. The resize below trims it to len.
        std::string t(w.size() * 3, '\0');
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF8(&t[0], int32_t(t.size()), &len, reinterpret_cast<const UChar*>(w.data()),
                    int32_t(w.size()), &err);
        t.resize(std::size_t(len));
        return t;
    });
}

// --- The UTF-8 check ---

void BM_IsUtf8Ours(benchmark::State& state, TextKind kind)
{
    // The texts are valid UTF-8, so both check rows time the accepting case, with no malformed
    // sequence to stop at early.
    zbench::Map<char>(state, utfTexts(kind).texts,
                      [](const std::string& t) { return char(AStringUtil::IsTextUTF8(t)); });
}

void BM_IsUtf8Utfcpp(benchmark::State& state, TextKind kind)
{
    zbench::Map<char>(state, utfTexts(kind).texts, [](const std::string& t) {
        return char(utf8::is_valid(t.begin(), t.end()));
    });
}

// Every UTF row over every text, named "operation:implementation" for the mixed texts and
// "operation:implementation/text" for the others.
void RegisterUtf()
{
    // The operation before the colon is the same for all implementations that are compared. The
    // check has no ICU row.
    const struct
    {
        const char* name;
        void (*fn)(benchmark::State&, TextKind);
    } rows[] = {
        {"utf8_to_utf16:zorvane", BM_Utf82WOurs},  {"utf8_to_utf16:utfcpp", BM_Utf82WUtfcpp},
        {"utf8_to_utf16:icu", BM_Utf82WICU},       {"utf16_to_utf8:zorvane", BM_W2Utf8Ours},
        {"utf16_to_utf8:utfcpp", BM_W2Utf8Utfcpp}, {"utf16_to_utf8:icu", BM_W2Utf8ICU},
        {"utf8_check:zorvane", BM_IsUtf8Ours},     {"utf8_check:utfcpp", BM_IsUtf8Utfcpp},
    };
    const struct
    {
        const char* suffix;
        TextKind kind;
    } kinds[] = {{"", MIXED}, {"/words", WORDS}, {"/ascii", ASCII}, {"/cjk", CJK}};
    // Eight rows by four texts give 32 benchmarks, such as "utf8_to_utf16:icu/cjk". The kind is
    // handed on to the function as its second argument.
    for (const auto& row : rows)
        for (const auto& kind : kinds)
            benchmark::RegisterBenchmark((std::string(row.name) + kind.suffix).c_str(), row.fn,
                                         kind.kind);
}

// Registered before main runs, as the BENCHMARK macros do.
const int kRegistered = (RegisterUtf(), 0);

// --- Path queries ---

void BM_FileNameOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetFileName(); });
}

void BM_FileNameStd(benchmark::State& state)
{
    // filename() yields another path, so the conversion to a string is part of the measured work;
    // it gives this row the same result type as ours.
    zbench::Map<std::string>(state, data().fsPaths,
                             [](const fs::path& p) { return p.filename().string(); });
}

void BM_ExtensionOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetExtension(); });
}

void BM_ExtensionStd(benchmark::State& state)
{
    // The standard keeps the dot and takes only the last extension: "archive.tar.gz" gives ".gz",
    // while "README" and ".profile" give an empty string.
    zbench::Map<std::string>(state, data().fsPaths,
                             [](const fs::path& p) { return p.extension().string(); });
}

void BM_DirectoryOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().paths, [](const APath& p) { return p.GetDirectory(); });
}

void BM_DirectoryStd(benchmark::State& state)
{
    // For "C:/data/v2/file.txt" this gives "C:/data/v2", without a trailing separator.
    zbench::Map<std::string>(state, data().fsPaths,
                             [](const fs::path& p) { return p.parent_path().string(); });
}

}  // namespace

BENCHMARK(BM_Base64Ours)->Name("base64_encode:zorvane");
BENCHMARK(BM_Base64Libb64)->Name("base64_encode:libb64");
BENCHMARK(BM_FileNameOurs)->Name("path_file_name:zorvane");
BENCHMARK(BM_FileNameStd)->Name("path_file_name:std");
BENCHMARK(BM_ExtensionOurs)->Name("path_extension:zorvane");
BENCHMARK(BM_ExtensionStd)->Name("path_extension:std");
BENCHMARK(BM_DirectoryOurs)->Name("path_directory:zorvane");
BENCHMARK(BM_DirectoryStd)->Name("path_directory:std");

BENCHMARK_MAIN();
