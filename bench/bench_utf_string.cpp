// UTF-16 string conversions over 1 MiB texts, side by side with utfcpp and ICU on the same bytes
// and units: UTF-8 into a string, the UTF-8 and UTF-32 views back out, and finding a code point
// beyond the BMP against std::u16string::find. Four texts: one mixed-script line repeated
// ("line"), random words drawn from several scripts so that no branch pattern repeats
// ("words"), pure ASCII ("ascii") and pure CJK ("cjk").
#include "ZorvaneBase/Util/QorUTFString.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>
#include <utf8.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kSize = 1u << 20;

std::string LineText()
{
    const char* const line =
        "The quick brown fox jumps over the lazy dog. Gr\xC3\xB6\xC3\x9F"
        "e caf\xC3\xA9 na\xC3\xAFve; "
        "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
        "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88 "
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 "
        "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xF0\x9D\x84\x9E\n";
    std::string text;
    while (text.size() < kSize)
        text += line;
    return text;
}

// Words of one to nine characters, each drawn from one of a few scripts picked at random.
std::string WordsText()
{
    const std::vector<std::vector<unsigned>> scripts = {
        {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'k', 'l', 'm', 'n', 'o', 'r', 's', 't', 'u'},
        {'e', 'a', 'r', 0xE9, 0xE8, 0xFC, 0xF6, 0xE4, 0xDF, 0xE7, 0x151, 0x161, 0x17E},
        {0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3C1, 0x3C3, 0x3AC},
        {0x430, 0x431, 0x432, 0x434, 0x435, 0x438, 0x43A, 0x43B, 0x43C, 0x43D, 0x43E, 0x440, 0x44F},
        {0x65E5, 0x672C, 0x8A9E, 0x4E2D, 0x6587, 0x5B57, 0x3042, 0x30AB, 0x6F22, 0x5B66, 0x751F},
        {0x1F600, 0x1F680, 0x1F98B, 0x1D11E, 0x1F44D, 0x2764, 0x1F30D},
    };
    std::mt19937 gen(20270103);
    std::uniform_int_distribution<std::size_t> script(0, scripts.size() - 1), length(1, 9);
    std::string text;
    while (text.size() < kSize)
    {
        const std::vector<unsigned>& letters = scripts[script(gen)];
        std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
        for (std::size_t n = length(gen); n > 0; --n)
            utf8::append(letters[letter(gen)], std::back_inserter(text));
        text += (gen() % 8 == 0) ? ", " : " ";
    }
    return text;
}

std::string AsciiText()
{
    std::mt19937 gen(20270104);
    std::string text;
    while (text.size() < kSize)
    {
        for (std::size_t n = 1 + gen() % 9; n > 0; --n)
            text += char('a' + gen() % 26);
        text += ' ';
    }
    return text;
}

std::string CjkText()
{
    std::mt19937 gen(20270105);
    std::string text;
    while (text.size() < kSize)
        utf8::append(0x4E00 + gen() % 0x5000, std::back_inserter(text));
    return text;
}

// One text in UTF-8, as our string and as UTF-16 for the peers; the needle U+1F984 is added at
// the very end, so every search scans the whole text.
struct Data
{
    std::string utf8;
    qor::UTFString ours;
    std::u16string u16;

    explicit Data(std::string text) : utf8(std::move(text))
    {
        utf8 += "\xF0\x9F\xA6\x84";  // U+1F984
        ours.assign(utf8);
        u16 = utf8::utf8to16(utf8);
    }
};

enum Text
{
    LINE,
    WORDS,
    ASCII,
    CJK
};

const Data& data(Text t)
{
    static const Data d[] = {Data(LineText()), Data(WordsText()), Data(AsciiText()),
                             Data(CjkText())};
    return d[t];
}

template <class F>
void Convert(benchmark::State& state, std::size_t bytes, F f)
{
    zbench::Generate<std::size_t>(state, 1, [&](std::size_t) { return f(); });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// UTF-8 into UTF-16

void BM_FromUTF8_Zorvane(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return qor::UTFString(d.utf8).size(); });
}

void BM_FromUTF8_Utfcpp(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return utf8::utf8to16(d.utf8).size(); });
}

void BM_FromUTF8_ICU(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] {
        std::u16string out(d.utf8.size(), u'\0');
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8(reinterpret_cast<UChar*>(&out[0]), int32_t(out.size()), &len, d.utf8.data(),
                      int32_t(d.utf8.size()), &err);
        out.resize(std::size_t(len));
        return out.size();
    });
}

// UTF-16 back to UTF-8 (our view keeps its buffer between requests, by design)

void BM_ToUTF8_Zorvane(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return d.ours.asUTF8().size(); });
}

void BM_ToUTF8_Utfcpp(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return utf8::utf16to8(d.u16).size(); });
}

void BM_ToUTF8_ICU(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] {
        std::string out(3 * d.u16.size(), '\0');
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF8(&out[0], int32_t(out.size()), &len,
                    reinterpret_cast<const UChar*>(d.u16.data()), int32_t(d.u16.size()), &err);
        out.resize(std::size_t(len));
        return out.size();
    });
}

// UTF-16 to UTF-32

void BM_ToUTF32_Zorvane(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return d.ours.asUTF32().size(); });
}

void BM_ToUTF32_ICU(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] {
        std::vector<UChar32> out(d.u16.size());
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF32(out.data(), int32_t(out.size()), &len,
                     reinterpret_cast<const UChar*>(d.u16.data()), int32_t(d.u16.size()), &err);
        return std::size_t(len);
    });
}

// Finding a code point beyond the BMP

void BM_FindCodePoint_Zorvane(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    Convert(state, d.utf8.size(), [&] { return d.ours.find(0x1F984u); });
}

void BM_FindCodePoint_U16String(benchmark::State& state, Text t)
{
    const Data& d = data(t);
    const std::u16string needle = u"\U0001F984";
    Convert(state, d.utf8.size(), [&] { return d.u16.find(needle); });
}

// Every operation over every text, named "operation:implementation/text".
void RegisterAll()
{
    const struct
    {
        const char* op;
        const char* impl;
        void (*fn)(benchmark::State&, Text);
    } rows[] = {
        {"utf8_to_utf16", "zorvane", BM_FromUTF8_Zorvane},
        {"utf8_to_utf16", "utfcpp", BM_FromUTF8_Utfcpp},
        {"utf8_to_utf16", "icu", BM_FromUTF8_ICU},
        {"utf16_to_utf8", "zorvane", BM_ToUTF8_Zorvane},
        {"utf16_to_utf8", "utfcpp", BM_ToUTF8_Utfcpp},
        {"utf16_to_utf8", "icu", BM_ToUTF8_ICU},
        {"utf16_to_utf32", "zorvane", BM_ToUTF32_Zorvane},
        {"utf16_to_utf32", "icu", BM_ToUTF32_ICU},
        {"find_code_point", "zorvane", BM_FindCodePoint_Zorvane},
        {"find_code_point", "u16string", BM_FindCodePoint_U16String},
    };
    const struct
    {
        const char* name;
        Text text;
    } texts[] = {{"line", LINE}, {"words", WORDS}, {"ascii", ASCII}, {"cjk", CJK}};
    for (const auto& row : rows)
        for (const auto& text : texts)
            benchmark::RegisterBenchmark(
                (std::string(row.op) + ":" + row.impl + "/" + text.name).c_str(), row.fn,
                text.text);
}

// Registered before main runs, as the BENCHMARK macros do.
const int kRegistered = (RegisterAll(), 0);

}  // namespace

BENCHMARK_MAIN();
