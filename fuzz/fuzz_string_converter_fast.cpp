// The converter's number texts against a plain transcription of what a new string stream per
// call gives: every toString of a number (any precision, width, fill and flags) and every parse*
// and isNumber on arbitrary text must match it byte for byte and bit for bit, and keep matching
// while the converter's reused streams change locale from call to call. The locales: the
// classic one (global or as the converter locale), two with a comma as decimal point (one
// groups thousands with '.'), each as the converter locale or as the global one.
//
// Input: mode, 8 bytes of a value, precision, width (2 bytes each), fill, flags (4 bytes), then
// the text to read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ios>
#include <locale>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "ZorvaneBase/Util/QorStringConverter.h"

using qor::StringConverter;

namespace
{

struct CommaNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

struct GroupingNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

const std::locale& commaLocale()
{
    static const std::locale loc(std::locale::classic(), new CommaNumpunct);
    return loc;
}

const std::locale& groupingLocale()
{
    static const std::locale loc(std::locale::classic(), new GroupingNumpunct);
    return loc;
}

// The settings of one input: the global locale, the converter locale and whether it is used.
void applyMode(uint8_t mode)
{
    static const std::locale named("C");
    const std::locale* locales[] = {&named, &commaLocale(), &groupingLocale()};
    const std::locale& chosen = *locales[(mode >> 1) % 3];
    const bool asGlobal = (mode & 8) != 0;
    StringConverter::msUseLocale = (mode & 1) != 0;
    StringConverter::msLocale = asGlobal ? named : chosen;
    std::locale::global(asGlobal ? chosen : std::locale::classic());
}

// The transcription: a new stream for every conversion.
std::locale referenceLocale(bool always)
{
    return always || StringConverter::msUseLocale ? StringConverter::msLocale : std::locale();
}

template <class T>
std::string referenceText(T val, int precision, unsigned short width, char fill, int flags)
{
    std::ostringstream stream;
    stream.imbue(referenceLocale(false));
    if (precision >= 0)
        stream.precision(precision);
    stream.width(width);
    stream.fill(fill);
    if (flags)
        stream.setf(static_cast<std::ios_base::fmtflags>(flags));
    stream << val;
    return stream.str();
}

template <class T, std::size_t N>
std::string referenceJoin(const T (&values)[N], bool always)
{
    std::ostringstream stream;
    stream.imbue(referenceLocale(always));
    for (std::size_t i = 0; i < N; ++i)
    {
        if (i)
            stream << ' ';
        stream << values[i];
    }
    return stream.str();
}

template <class Read, class T = Read>
T referenceParse(const std::string& val, T defaultValue)
{
    std::istringstream stream(val);
    stream.imbue(referenceLocale(false));
    Read ret{};
    stream >> ret;
    return stream.fail() ? defaultValue : static_cast<T>(ret);
}

bool referenceIsNumber(const std::string& val)
{
    std::istringstream stream(val);
    stream.imbue(referenceLocale(false));
    float number = 0.0f;
    stream >> number;
    return !stream.fail() && stream.eof();
}

template <class T>
void requireSameBits(const T& a, const T& b)
{
    zfuzz::Require(std::memcmp(&a, &b, sizeof(T)) == 0);
}

template <class T>
T take(const uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// Every number conversion of the value and the text, against the transcription.
void compareAll(uint64_t bits, int precision, unsigned short width, char fill, int flags,
                const std::string& text)
{
    double real;
    std::memcpy(&real, &bits, sizeof real);
    float single;
    const auto low = uint32_t(bits);
    std::memcpy(&single, &low, sizeof single);

    zfuzz::Require(StringConverter::toString(real, uint16_t(precision), width, fill, flags) ==
                   referenceText(real, precision, width, fill, flags));
    zfuzz::Require(StringConverter::toString(single, uint16_t(precision), width, fill, flags) ==
                   referenceText(single, precision, width, fill, flags));
    zfuzz::Require(StringConverter::toString(int(low), width, fill, flags) ==
                   referenceText(int(low), -1, width, fill, flags));
    zfuzz::Require(StringConverter::toString(low, width, fill, flags) ==
                   referenceText(low, -1, width, fill, flags));
    zfuzz::Require(StringConverter::toString(long(bits), width, fill, flags) ==
                   referenceText(long(bits), -1, width, fill, flags));
    zfuzz::Require(
        StringConverter::toString(static_cast<unsigned long>(bits), width, fill, flags) ==
        referenceText(static_cast<unsigned long>(bits), -1, width, fill, flags));
    zfuzz::Require(
        StringConverter::toString(static_cast<unsigned long long>(bits), width, fill, flags) ==
        referenceText(static_cast<unsigned long long>(bits), -1, width, fill, flags));

    // Default formatting right after the caller's: nothing of it may stay with a reused stream.
    const double triple[] = {real, double(single), -real};
    zfuzz::Require(StringConverter::toString(qor::Vector3(triple[0], triple[1], triple[2])) ==
                   referenceJoin(triple, false));
    const double nine[] = {real, 0.5, -1.25, double(single), 1e300, 3, 7, 8, 9};
    zfuzz::Require(StringConverter::toString(qor::Matrix3(nine[0], nine[1], nine[2], nine[3],
                                                          nine[4], nine[5], nine[6], nine[7],
                                                          nine[8])) == referenceJoin(nine, true));
    const float colour[] = {single, 0.5f, 1.0f, -2.0f};
    zfuzz::Require(
        StringConverter::toString(qor::ColourValue(colour[0], colour[1], colour[2], colour[3])) ==
        referenceJoin(colour, false));

    requireSameBits(StringConverter::parseReal(text, 9.5), referenceParse<double>(text, 9.5));
    zfuzz::Require(StringConverter::parseInt(text, 7) == referenceParse<int>(text, 7));
    zfuzz::Require(StringConverter::parseUnsignedInt(text, 7u) ==
                   referenceParse<unsigned int>(text, 7u));
    zfuzz::Require(StringConverter::parseLong(text, 1L << 40) ==
                   referenceParse<int, long>(text, 1L << 40));
    zfuzz::Require(StringConverter::parseUnsignedLong(text, 1ul << 40) ==
                   referenceParse<unsigned int, unsigned long>(text, 1ul << 40));
    zfuzz::Require(StringConverter::parseSizeT(text, 7ull) ==
                   referenceParse<unsigned long long>(text, 7ull));
    zfuzz::Require(StringConverter::isNumber(text) == referenceIsNumber(text));

    // What was printed reads back as the stream reads it.
    const std::string printed =
        StringConverter::toString(real, uint16_t(precision), width, fill, flags);
    requireSameBits(StringConverter::parseReal(printed, 9.5), referenceParse<double>(printed, 9.5));
    zfuzz::Require(StringConverter::isNumber(printed) == referenceIsNumber(printed));
    const std::string printedInt = StringConverter::toString(long(bits), width, fill, flags);
    zfuzz::Require(StringConverter::parseSizeT(printedInt, 7ull) ==
                   referenceParse<unsigned long long>(printedInt, 7ull));
    zfuzz::Require(StringConverter::parseInt(printedInt, 7) == referenceParse<int>(printedInt, 7));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto mode = take<uint8_t>(data, size);
    const auto bits = take<uint64_t>(data, size);
    const auto precisionBits = take<uint16_t>(data, size);
    const auto widthBits = take<uint16_t>(data, size);
    const auto fill = take<char>(data, size);
    const auto flags = take<int32_t>(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Mostly short fields; the full range of both when the mode's top bit asks for it.
    const bool wide = (mode & 0x80) != 0;
    const int precision = wide ? precisionBits : precisionBits % 40;
    const auto width = static_cast<unsigned short>(wide ? widthBits : widthBits % 40);

    applyMode(mode);
    compareAll(bits, precision, width, fill, flags, text);
    // The same again under the next mode: the reused streams change locale in between.
    applyMode(uint8_t(mode + 2));
    compareAll(bits, precision, width, fill, flags, text);

    std::locale::global(std::locale::classic());
    StringConverter::msUseLocale = false;
    StringConverter::msLocale = std::locale("C");
    return 0;
}
