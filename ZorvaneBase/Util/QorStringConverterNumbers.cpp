// StringConverter's numbers as text: every conversion of a single number and the printing of
// the math values, each exactly as a new string stream in the conversion locale would give it.
// In the classic locale the numbers are converted here without a stream, by the C functions and
// rules the stream's number facets use there; other locales take one reused stream per thread.
#include "ZorvaneBase/Util/QorStringConverter.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <sstream>
#include <type_traits>

namespace qor
{

namespace
{

using FmtFlags = std::ios_base::fmtflags;

// The flags of a new stream.
constexpr FmtFlags kStreamFlags = std::ios_base::skipws | std::ios_base::dec;

// Which locale a conversion takes
// A conversion stream would get the converter locale only when asked to, or always for
// matrices, and keep the global stream locale otherwise. Only the classic locale is converted
// without a stream.
class ConversionLocale
{
public:
    explicit ConversionLocale(bool always = false)
        : mLocale(always || StringConverter::msUseLocale ? StringConverter::msLocale
                                                         : std::locale()),
          mClassic(mLocale == classic())
    {
    }
    const std::locale& get() const { return mLocale; }
    bool isClassic() const { return mClassic; }

private:
    static const std::locale& classic()
    {
        static const std::locale& c = std::locale::classic();
        return c;
    }

    std::locale mLocale;
    bool mClassic;
};

// The C locale the stream facets convert in, whatever the process locale (setlocale) is;
// null only if it could not be made, and then every conversion takes the stream.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// The reused streams
// One output and one input stream per thread, set before each use to what a new stream in the
// wanted locale would be: state, flags, precision, width, fill and contents. They are imbued
// only when the locale changes. A nested conversion on the same thread (a facet of the locale
// converting a number itself) or one made while the thread ends gets a stream of its own.
struct ThreadStreams
{
    std::ostringstream out;
    std::istringstream in;
    std::locale outLocale = out.getloc();
    std::locale inLocale = in.getloc();
    bool busy = false;
    ~ThreadStreams();
};

thread_local bool tStreamsGone = false;

ThreadStreams::~ThreadStreams()
{
    tStreamsGone = true;
}

ThreadStreams* threadStreams()
{
    if (tStreamsGone)
        return nullptr;
    thread_local ThreadStreams streams;
    return streams.busy ? nullptr : &streams;
}

class BusyScope
{
public:
    explicit BusyScope(bool& busy) : mBusy(busy) { mBusy = true; }
    ~BusyScope() { mBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& mBusy;
};

void resetStream(std::ios& stream, std::locale& current, const std::locale& wanted)
{
    if (!(current == wanted))
    {
        stream.imbue(wanted);
        current = wanted;
    }
    stream.clear();
    stream.flags(kStreamFlags);
    stream.precision(6);
    stream.width(0);
    stream.fill(stream.widen(' '));
}

// The text that write(stream) puts into a new output stream in the locale.
template <class Write>
std::string printWithStream(const std::locale& loc, Write write)
{
    ThreadStreams* streams = threadStreams();
    if (!streams)
    {
        std::ostringstream stream;
        stream.imbue(loc);
        write(stream);
        return stream.str();
    }
    BusyScope busy(streams->busy);
    resetStream(streams->out, streams->outLocale, loc);
    streams->out.str(std::string());
    write(streams->out);
    return streams->out.str();
}

// One value read as by a new input stream on the text in the locale; false when the stream
// fails. atEnd tells whether the reading ended at the end of the text.
template <class Read>
bool readWithStream(const std::string& val, const std::locale& loc, Read& ret, bool& atEnd)
{
    const auto read = [&](std::istringstream& stream) {
        stream >> ret;
        atEnd = stream.eof();
        return !stream.fail();
    };
    ThreadStreams* streams = threadStreams();
    if (!streams)
    {
        std::istringstream stream(val);
        stream.imbue(loc);
        return read(stream);
    }
    BusyScope busy(streams->busy);
    resetStream(streams->in, streams->inLocale, loc);
    streams->in.str(val);
    return read(streams->in);
}

// Printing in the classic locale
// The stream prints a number as the C functions do in the C locale, then pads it to the field
// width: after the fill with left adjustment, after a leading sign or "0x" with internal
// adjustment, before the number otherwise. The classic locale has no grouping and '.' as the
// decimal point, so nothing else changes.

void appendPadded(std::string& out, const char* text, std::size_t len, std::size_t width, char fill,
                  FmtFlags flags)
{
    if (width <= len)
    {
        out.append(text, len);
        return;
    }
    const FmtFlags adjust = flags & std::ios_base::adjustfield;
    std::size_t lead = 0;
    if (adjust == std::ios_base::left)
        lead = len;
    else if (adjust == std::ios_base::internal)
    {
        if (text[0] == '-' || text[0] == '+')
            lead = 1;
        else if (len > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            lead = 2;
    }
    out.append(text, lead);
    out.append(width - len, fill);
    out.append(text + lead, len - lead);
}

// The printf conversion the stream uses for a real with these flags, with ".*" for the
// precision unless the flags ask for hexadecimal (fixed and scientific together).
void realFormat(FmtFlags flags, char (&format)[8], bool& usesPrecision)
{
    char* f = format;
    *f++ = '%';
    if (flags & std::ios_base::showpos)
        *f++ = '+';
    if (flags & std::ios_base::showpoint)
        *f++ = '#';
    const FmtFlags field = flags & std::ios_base::floatfield;
    const bool upper = (flags & std::ios_base::uppercase) != 0;
    usesPrecision = field != std::ios_base::floatfield;
    if (usesPrecision)
    {
        *f++ = '.';
        *f++ = '*';
    }
    if (field == std::ios_base::fixed)
        *f++ = 'f';
    else if (field == std::ios_base::scientific)
        *f++ = upper ? 'E' : 'e';
    else if (field == std::ios_base::floatfield)
        *f++ = upper ? 'A' : 'a';
    else
        *f++ = upper ? 'G' : 'g';
    *f = '\0';
}

// vsnprintf in the C locale, as the stream's facet calls it.
int formatInC(char* buf, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const locale_t previous = uselocale(cLocale());
    const int n = std::vsnprintf(buf, size, format, args);
    uselocale(previous);
    va_end(args);
    return n;
}

void appendReal(std::string& out, double val, int precision, std::size_t width, char fill,
                FmtFlags flags)
{
    char format[8];
    bool usesPrecision = false;
    realFormat(flags, format, usesPrecision);
    const auto print = [&](char* buf, std::size_t size) {
        return usesPrecision ? formatInC(buf, size, format, precision, val)
                             : formatInC(buf, size, format, val);
    };
    char buf[64];
    const int n = print(buf, sizeof buf);
    if (n < 0)
        return;
    if (std::size_t(n) < sizeof buf)
    {
        appendPadded(out, buf, std::size_t(n), width, fill, flags);
        return;
    }
    // Long fixed texts and large precisions: printed again into a buffer of the right size.
    std::string big(std::size_t(n) + 1, '\0');
    print(&big[0], big.size());
    appendPadded(out, big.data(), std::size_t(n), width, fill, flags);
}

// Integers print in decimal whatever the flags add: the stream's own dec flag stays set
// beside them. Only signed types show a plus sign.
template <class T>
void appendInteger(std::string& out, T val, std::size_t width, char fill, FmtFlags flags)
{
    using U = std::make_unsigned_t<T>;
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    U u = val < 0 ? U(U(0) - U(val)) : U(val);
    do
    {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (val < 0)
        *--p = '-';
    else if (std::is_signed<T>::value && (flags & std::ios_base::showpos))
        *--p = '+';
    appendPadded(out, p, std::size_t(end - p), width, fill, flags);
}

// Reading in the classic locale
// What the stream reads there: classic white space skipped, then the longest text of the
// number's form. Nothing read, or a value out of the type's range, fails. atEnd tells whether
// the reading ended at the end of the text. The readers take the text of a std::string, which
// ends in a NUL: neither white space nor part of a number, it stops every scan by itself.

bool isClassicSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return unsigned(c - '0') < 10;
}

// A sign, decimal digits; the magnitude is at most the type's (for a negative signed value,
// the magnitude of its minimum). An unsigned type takes a minus sign by wrapping around.
template <class T>
bool readIntegerClassic(const char* p, const char* end, T& ret, bool& atEnd)
{
    using U = std::make_unsigned_t<T>;
    while (isClassicSpace(*p))
        ++p;
    atEnd = p == end;
    if (atEnd)
        return false;
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    const U max = negative && std::is_signed<T>::value ? U(U(0) - U(std::numeric_limits<T>::min()))
                                                       : U(std::numeric_limits<T>::max());
    // Gathered in 64 bits: nineteen digits always fit, and from the twentieth on an overflow
    // is caught where it happens; a value of the type then is at most max.
    const char* const digits = p;
    unsigned long long result = 0;
    while (isDigit(*p) && p - digits < 19)
        result = result * 10 + unsigned(*p++ - '0');
    bool overflow = false;
    for (; isDigit(*p); ++p)
        overflow |= __builtin_mul_overflow(result, 10ull, &result) ||
                    __builtin_add_overflow(result, (unsigned long long)(*p - '0'), &result);
    atEnd = p == end;
    if (p == digits || overflow || result > max)
        return false;
    ret = T(negative ? U(U(0) - U(result)) : U(result));
    return true;
}

// An int is read as a long and then checked against the int range, as the stream does.
bool readIntegerClassic(const char* p, const char* end, int& ret, bool& atEnd)
{
    long wide = 0;
    if (!readIntegerClassic(p, end, wide, atEnd) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    ret = int(wide);
    return true;
}

// The stream gathers a sign, the digits with one decimal point and an exponent of 'e' or 'E'
// (after a digit) with an optional sign into a text in the C form and converts it with strtod
// (strtof) in the C locale: a text that is not all converted fails, and so does an infinity
// (an overflow). No "inf", "nan" or hexadecimal form gets through the gathering.
template <class Real>
bool readRealClassic(const char* p, const char* end, Real& ret, bool& atEnd)
{
    while (p != end && isClassicSpace(*p))
        ++p;
    atEnd = p == end;
    if (atEnd)
        return false;
    // The gathered text is never longer than what it was gathered from.
    char small[128];
    std::string large;
    char* text = small;
    if (std::size_t(end - p) >= sizeof small)
    {
        large.assign(std::size_t(end - p) + 1, '\0');
        text = &large[0];
    }
    char* t = text;
    if (*p == '+' || *p == '-')
        *t++ = *p++;
    bool mantissa = false;
    // Leading zeros gather as one.
    for (; p != end && *p == '0'; ++p)
        if (!mantissa)
        {
            *t++ = '0';
            mantissa = true;
        }
    bool point = false;
    bool exponent = false;
    while (p != end)
    {
        const char c = *p;
        if (isDigit(c))
        {
            *t++ = c;
            mantissa = true;
        }
        else if (c == '.' && !point && !exponent)
        {
            *t++ = '.';
            point = true;
        }
        else if ((c == 'e' || c == 'E') && !exponent && mantissa)
        {
            *t++ = 'e';
            exponent = true;
            if (++p == end)
                break;
            if (*p != '+' && *p != '-')
                continue;
            *t++ = *p;
        }
        else
            break;
        ++p;
    }
    atEnd = p == end;
    *t = '\0';
    char* converted = nullptr;
    Real value;
    if constexpr (std::is_same<Real, float>::value)
        value = strtof_l(text, &converted, cLocale());
    else
        value = strtod_l(text, &converted, cLocale());
    if (converted == text || *converted != '\0' || std::isinf(value))
        return false;
    ret = value;
    return true;
}

template <class Read>
bool readClassic(const std::string& val, Read& ret, bool& atEnd)
{
    const char* const begin = val.data();
    if constexpr (std::is_floating_point<Read>::value)
        return readRealClassic(begin, begin + val.size(), ret, atEnd);
    else
        return readIntegerClassic(begin, begin + val.size(), ret, atEnd);
}

// Conversions of one number
// As a new stream in the conversion locale reads and writes it.

// One value read as a Read, or false; atEnd as for the readers above.
template <class Read>
bool readNumber(const std::string& val, Read& ret, bool& atEnd)
{
    const ConversionLocale loc;
    if (loc.isClassic() && cLocale())
        return readClassic(val, ret, atEnd);
    return readWithStream(val, loc.get(), ret, atEnd);
}

// One value read from the text as a Read, or the default (which keeps its full T value).
template <class Read, class T = Read>
T parseNumber(const std::string& val, T defaultValue)
{
    Read ret{};
    bool atEnd = false;
    return readNumber(val, ret, atEnd) ? static_cast<T>(ret) : defaultValue;
}

// A number with the given field width, fill and extra format flags; precision < 0 keeps the
// stream's own.
template <class T>
std::string formatNumber(T val, int precision, unsigned short width, char fill, int flags)
{
    const ConversionLocale loc;
    if (loc.isClassic() && cLocale())
    {
        const FmtFlags all = kStreamFlags | static_cast<FmtFlags>(flags);
        std::string out;
        if constexpr (std::is_floating_point<T>::value)
            appendReal(out, double(val), precision < 0 ? 6 : precision, width, fill, all);
        else
            appendInteger(out, val, width, fill, all);
        return out;
    }
    return printWithStream(loc.get(), [&](std::ostream& stream) {
        if (precision >= 0)
            stream.precision(precision);
        stream.width(width);
        stream.fill(fill);
        if (flags)
            stream.setf(static_cast<FmtFlags>(flags));
        stream << val;
    });
}

// Values separated by single blanks with the stream's default formatting.
template <class T, std::size_t N>
std::string joinValues(const T (&values)[N], bool alwaysLocale = false)
{
    const ConversionLocale loc(alwaysLocale);
    if (loc.isClassic() && cLocale())
    {
        std::string out;
        for (std::size_t i = 0; i < N; ++i)
        {
            if (i)
                out += ' ';
            appendReal(out, double(values[i]), 6, 0, ' ', kStreamFlags);
        }
        return out;
    }
    return printWithStream(loc.get(), [&](std::ostream& stream) {
        for (std::size_t i = 0; i < N; ++i)
        {
            if (i)
                stream << ' ';
            stream << values[i];
        }
    });
}

template <std::size_t N, class M>
std::string matrixText(const M& val)
{
    double values[N * N];
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            values[r * N + c] = val[r][c];
    return joinValues(values, true);
}

}  // namespace

// Text to value

double StringConverter::parseReal(const std::string& val, double defaultValue)
{
    return parseNumber<double>(val, defaultValue);
}

int StringConverter::parseInt(const std::string& val, int defaultValue)
{
    return parseNumber<int>(val, defaultValue);
}

unsigned int StringConverter::parseUnsignedInt(const std::string& val, unsigned int defaultValue)
{
    return parseNumber<unsigned int>(val, defaultValue);
}

// long and unsigned long are 32-bit values: read through int and unsigned int.
long StringConverter::parseLong(const std::string& val, long defaultValue)
{
    return parseNumber<int>(val, defaultValue);
}

unsigned long StringConverter::parseUnsignedLong(const std::string& val, unsigned long defaultValue)
{
    return parseNumber<unsigned int>(val, defaultValue);
}

unsigned long long StringConverter::parseSizeT(const std::string& val,
                                               unsigned long long defaultValue)
{
    return parseNumber<unsigned long long>(val, defaultValue);
}

bool StringConverter::isNumber(const std::string& val)
{
    float number = 0.0f;
    bool atEnd = false;
    return readNumber(val, number, atEnd) && atEnd;
}

// Value to text

std::string StringConverter::toString(double val, unsigned short precision, unsigned short width,
                                      char fill, int flags)
{
    return formatNumber(val, precision, width, fill, flags);
}

std::string StringConverter::toString(float val, unsigned short precision, unsigned short width,
                                      char fill, int flags)
{
    return formatNumber(val, precision, width, fill, flags);
}

std::string StringConverter::toString(int val, unsigned short width, char fill, int flags)
{
    return formatNumber(val, -1, width, fill, flags);
}

std::string StringConverter::toString(unsigned int val, unsigned short width, char fill, int flags)
{
    return formatNumber(val, -1, width, fill, flags);
}

std::string StringConverter::toString(long val, unsigned short width, char fill, int flags)
{
    return formatNumber(val, -1, width, fill, flags);
}

std::string StringConverter::toString(unsigned long val, unsigned short width, char fill, int flags)
{
    return formatNumber(val, -1, width, fill, flags);
}

std::string StringConverter::toString(unsigned long long val, unsigned short width, char fill,
                                      int flags)
{
    return formatNumber(val, -1, width, fill, flags);
}

// Components with the stream's default formatting

std::string StringConverter::toString(const Vector2& val)
{
    const double values[] = {val.x, val.y};
    return joinValues(values);
}

std::string StringConverter::toString(const Vector3& val)
{
    const double values[] = {val.x, val.y, val.z};
    return joinValues(values);
}

std::string StringConverter::toString(const Vector4& val)
{
    const double values[] = {val.x, val.y, val.z, val.w};
    return joinValues(values);
}

std::string StringConverter::toString(const Quaternion& val)
{
    const double values[] = {val.w, val.x, val.y, val.z};
    return joinValues(values);
}

std::string StringConverter::toString(const Matrix3& val)
{
    return matrixText<3>(val);
}

std::string StringConverter::toString(const Matrix4& val)
{
    return matrixText<4>(val);
}

std::string StringConverter::toString(const ColourValue& val)
{
    const float values[] = {val.r, val.g, val.b, val.a};
    return joinValues(values);
}

}  // namespace qor
