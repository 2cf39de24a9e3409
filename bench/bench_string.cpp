// Text conversion and splitting: StringConverter's printing and reading of numbers against
// snprintf / strtod (and std::to_chars / std::from_chars, reported on their own rows), and
// StringUtil::split against boost::split, on the same data.
//
// The converter keeps the stream semantics its callers rely on (the global stream locale, or
// the converter locale on request; width, fill and format flags); the C functions format and
// read straight from a buffer in the C locale. The printing peers use the same formats as the
// converter's defaults ("%g", six significant digits; "%d").
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

#include "BenchUtil.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace
{

struct Data
{
    std::vector<double> values;         // spread over many magnitudes
    std::vector<std::string> texts;     // the same values printed with 17 digits
    std::vector<int> ints;              // spread over every magnitude of int
    std::vector<std::string> intTexts;  // the same integers as text
    std::vector<std::string> lines;     // 16 words separated by blanks, tabs and line feeds
};

const Data& data()
{
    static const Data d = [] {
        Data out;
        std::mt19937 gen(42);
        std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
        std::uniform_int_distribution<int> exponent(-8, 8);
        std::uniform_int_distribution<int> wordLength(1, 9);
        const char separators[] = {' ', ' ', '\t', '\n'};
        char buf[64];
        for (int i = 0; i < 1024; ++i)
        {
            const double v = mantissa(gen) * std::pow(10.0, exponent(gen));
            out.values.push_back(v);
            std::snprintf(buf, sizeof buf, "%.17g", v);
            out.texts.emplace_back(buf);
            const int n = int(gen() >> (1 + gen() % 31)) * ((gen() & 1) ? 1 : -1);
            out.ints.push_back(n);
            std::snprintf(buf, sizeof buf, "%d", n);
            out.intTexts.emplace_back(buf);
        }
        for (int i = 0; i < 256; ++i)
        {
            std::string line;
            for (int w = 0; w < 16; ++w)
            {
                if (w)
                    line += separators[gen() % 4];
                line.append(std::size_t(wordLength(gen)), char('a' + gen() % 26));
            }
            out.lines.push_back(line);
        }
        return out;
    }();
    return d;
}

// Printing a double with six significant digits

void BM_ToStringOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().values,
                             [](double v) { return qor::StringConverter::toString(v); });
}

// Each value printed by snprintf with the format, as a string.
template <class T>
void SnprintfEach(benchmark::State& state, const std::vector<T>& values, const char* format)
{
    zbench::Map<std::string>(state, values, [format](T v) {
        char buf[512];
        const int n = std::snprintf(buf, sizeof buf, format, v);
        return std::string(buf, std::size_t(n));
    });
}

void BM_ToStringSnprintf(benchmark::State& state)
{
    SnprintfEach(state, data().values, "%g");
}

void BM_ToStringToChars(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().values, [](double v) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
        return std::string(buf, r.ptr);
    });
}

// Printing a double with three decimals in a field of twelve

void BM_ToStringFixedOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().values, [](double v) {
        return qor::StringConverter::toString(v, 3, 12, ' ', std::ios::fixed);
    });
}

void BM_ToStringFixedSnprintf(benchmark::State& state)
{
    SnprintfEach(state, data().values, "%12.3f");
}

// Printing an int

void BM_ToStringIntOurs(benchmark::State& state)
{
    zbench::Map<std::string>(state, data().ints,
                             [](int v) { return qor::StringConverter::toString(v); });
}

void BM_ToStringIntSnprintf(benchmark::State& state)
{
    SnprintfEach(state, data().ints, "%d");
}

// Reading a double

void BM_ParseRealOurs(benchmark::State& state)
{
    zbench::Map<double>(state, data().texts,
                        [](const std::string& s) { return qor::StringConverter::parseReal(s); });
}

void BM_ParseRealStrtod(benchmark::State& state)
{
    zbench::Map<double>(state, data().texts,
                        [](const std::string& s) { return std::strtod(s.c_str(), nullptr); });
}

void BM_ParseRealFromChars(benchmark::State& state)
{
    zbench::Map<double>(state, data().texts, [](const std::string& s) {
        double v = 0.0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() ? v : 0.0;
    });
}

// Reading an int and a size

void BM_ParseIntOurs(benchmark::State& state)
{
    zbench::Map<int>(state, data().intTexts,
                     [](const std::string& s) { return qor::StringConverter::parseInt(s); });
}

void BM_ParseIntStrtol(benchmark::State& state)
{
    zbench::Map<int>(state, data().intTexts,
                     [](const std::string& s) { return int(std::strtol(s.c_str(), nullptr, 10)); });
}

void BM_ParseSizeOurs(benchmark::State& state)
{
    zbench::Map<unsigned long long>(state, data().intTexts, [](const std::string& s) {
        return qor::StringConverter::parseSizeT(s);
    });
}

void BM_ParseSizeStrtoull(benchmark::State& state)
{
    zbench::Map<unsigned long long>(state, data().intTexts, [](const std::string& s) {
        return std::strtoull(s.c_str(), nullptr, 10);
    });
}

// Splitting a line into words

void BM_SplitOurs(benchmark::State& state)
{
    zbench::Map<std::vector<std::string>>(state, data().lines, [](const std::string& s) {
        return qor::StringUtil::split(s, "\t\n ");
    });
}

void BM_SplitBoost(benchmark::State& state)
{
    zbench::Map<std::vector<std::string>>(state, data().lines, [](const std::string& s) {
        std::vector<std::string> words;
        boost::split(words, s, boost::is_any_of("\t\n "), boost::token_compress_on);
        return words;
    });
}

}  // namespace

BENCHMARK(BM_ToStringOurs)->Name("to_string_double:zorvane");
BENCHMARK(BM_ToStringSnprintf)->Name("to_string_double:snprintf");
BENCHMARK(BM_ToStringToChars)->Name("to_string_double_charconv:to_chars");
BENCHMARK(BM_ToStringFixedOurs)->Name("to_string_double_fixed_width:zorvane");
BENCHMARK(BM_ToStringFixedSnprintf)->Name("to_string_double_fixed_width:snprintf");
BENCHMARK(BM_ToStringIntOurs)->Name("to_string_int:zorvane");
BENCHMARK(BM_ToStringIntSnprintf)->Name("to_string_int:snprintf");
BENCHMARK(BM_ParseRealOurs)->Name("parse_real:zorvane");
BENCHMARK(BM_ParseRealStrtod)->Name("parse_real:strtod");
BENCHMARK(BM_ParseRealFromChars)->Name("parse_real_charconv:from_chars");
BENCHMARK(BM_ParseIntOurs)->Name("parse_int:zorvane");
BENCHMARK(BM_ParseIntStrtol)->Name("parse_int:strtol");
BENCHMARK(BM_ParseSizeOurs)->Name("parse_size_t:zorvane");
BENCHMARK(BM_ParseSizeStrtoull)->Name("parse_size_t:strtoull");
BENCHMARK(BM_SplitOurs)->Name("split_words:zorvane");
BENCHMARK(BM_SplitBoost)->Name("split_words:boost_split");

BENCHMARK_MAIN();
