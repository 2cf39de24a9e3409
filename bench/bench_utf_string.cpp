// UTF-16 string conversions over 1 MiB of mixed-script text (ASCII, Latin, Greek, Cyrillic,
// CJK, Hangul, Arabic and emoji), side by side with utfcpp and ICU on the same bytes and units:
// UTF-8 into a string, the UTF-8 and UTF-32 views back out, and finding a code point beyond the
// BMP against std::u16string::find.
#include "ZorvaneBase/Util/QorUTFString.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>
#include <utf8.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The same text in UTF-8, as our string and as UTF-16 for the peers; the needle U+1F984 only
// appears at the very end, so every search scans the whole text.
struct Data {
    std::string utf8;
    qor::UTFString ours;
    std::u16string u16;

    Data()
    {
        const char* const line =
            "The quick brown fox jumps over the lazy dog. Gr\xC3\xB6\xC3\x9F" "e caf\xC3\xA9 na\xC3\xAFve; "
            "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
            "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "
            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88 "
            "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 "
            "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xF0\x9D\x84\x9E\n";
        while (utf8.size() < (1u << 20))
            utf8 += line;
        utf8 += "\xF0\x9F\xA6\x84";  // U+1F984
        ours.assign(utf8);
        u16 = utf8::utf8to16(utf8);
    }
};

const Data& data()
{
    static const Data d;
    return d;
}

template <class F>
void Convert(benchmark::State& state, std::size_t bytes, F f)
{
    zbench::Generate<std::size_t>(state, 1, [&](std::size_t) { return f(); });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// UTF-8 into UTF-16

void BM_FromUTF8_Zorvane(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return qor::UTFString(d.utf8).size(); });
}

void BM_FromUTF8_Utfcpp(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return utf8::utf8to16(d.utf8).size(); });
}

void BM_FromUTF8_ICU(benchmark::State& state)
{
    const Data& d = data();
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

void BM_ToUTF8_Zorvane(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return d.ours.asUTF8().size(); });
}

void BM_ToUTF8_Utfcpp(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return utf8::utf16to8(d.u16).size(); });
}

void BM_ToUTF8_ICU(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] {
        std::string out(3 * d.u16.size(), '\0');
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF8(&out[0], int32_t(out.size()), &len, reinterpret_cast<const UChar*>(d.u16.data()),
                    int32_t(d.u16.size()), &err);
        out.resize(std::size_t(len));
        return out.size();
    });
}

// UTF-16 to UTF-32

void BM_ToUTF32_Zorvane(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return d.ours.asUTF32().size(); });
}

void BM_ToUTF32_ICU(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] {
        std::vector<UChar32> out(d.u16.size());
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF32(out.data(), int32_t(out.size()), &len, reinterpret_cast<const UChar*>(d.u16.data()),
                     int32_t(d.u16.size()), &err);
        return std::size_t(len);
    });
}

// Finding a code point beyond the BMP

void BM_FindCodePoint_Zorvane(benchmark::State& state)
{
    const Data& d = data();
    Convert(state, d.utf8.size(), [&] { return d.ours.find(0x1F984u); });
}

void BM_FindCodePoint_U16String(benchmark::State& state)
{
    const Data& d = data();
    const std::u16string needle = u"\U0001F984";
    Convert(state, d.utf8.size(), [&] { return d.u16.find(needle); });
}

}  // namespace

BENCHMARK(BM_FromUTF8_Zorvane)->Name("utf8_to_utf16:zorvane");
BENCHMARK(BM_FromUTF8_Utfcpp)->Name("utf8_to_utf16:utfcpp");
BENCHMARK(BM_FromUTF8_ICU)->Name("utf8_to_utf16:icu");
BENCHMARK(BM_ToUTF8_Zorvane)->Name("utf16_to_utf8:zorvane");
BENCHMARK(BM_ToUTF8_Utfcpp)->Name("utf16_to_utf8:utfcpp");
BENCHMARK(BM_ToUTF8_ICU)->Name("utf16_to_utf8:icu");
BENCHMARK(BM_ToUTF32_Zorvane)->Name("utf16_to_utf32:zorvane");
BENCHMARK(BM_ToUTF32_ICU)->Name("utf16_to_utf32:icu");
BENCHMARK(BM_FindCodePoint_Zorvane)->Name("find_code_point:zorvane");
BENCHMARK(BM_FindCodePoint_U16String)->Name("find_code_point:u16string");

BENCHMARK_MAIN();
