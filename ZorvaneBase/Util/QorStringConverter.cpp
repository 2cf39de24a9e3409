#include "ZorvaneBase/Util/QorStringConverter.h"

#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>

namespace qor
{

// In this order: the locale is built from the name.
std::string StringConverter::msDefaultStringLocale = "C";
std::locale StringConverter::msLocale = std::locale(StringConverter::msDefaultStringLocale.c_str());
bool StringConverter::msUseLocale = false;

namespace
{

// Separators of the words of composite values.
const char* const kWordSeparators = "\t\n ";

// A conversion stream gets the converter locale only when asked to, or always for matrices.
template <class Stream>
void applyLocale(Stream& stream, bool always = false)
{
    if (always || StringConverter::msUseLocale)
        stream.imbue(StringConverter::msLocale);
}

// One value read from the text as a Read, or the default (which keeps its full T value).
template <class Read, class T = Read>
T parseNumber(const std::string& val, T defaultValue)
{
    std::istringstream stream(val);
    applyLocale(stream);
    Read ret{};
    stream >> ret;
    return stream.fail() ? defaultValue : static_cast<T>(ret);
}

// A number with the given field width, fill and extra format flags; precision < 0 keeps the
// stream's own.
template <class T>
std::string formatNumber(T val, int precision, unsigned short width, char fill, int flags)
{
    std::ostringstream stream;
    applyLocale(stream);
    if (precision >= 0)
        stream.precision(precision);
    stream.width(width);
    stream.fill(fill);
    if (flags)
        stream.setf(static_cast<std::ios_base::fmtflags>(flags));
    stream << val;
    return stream.str();
}

// Values separated by single blanks with the stream's default formatting.
template <class T, std::size_t N>
std::string joinValues(const T (&values)[N], bool alwaysLocale = false)
{
    std::ostringstream stream;
    applyLocale(stream, alwaysLocale);
    for (std::size_t i = 0; i < N; ++i)
    {
        if (i)
            stream << ' ';
        stream << values[i];
    }
    return stream.str();
}

// The words of a composite value; empty unless there are exactly count of them.
std::vector<std::string> compositeWords(const std::string& val, std::size_t count)
{
    std::vector<std::string> words = StringUtil::split(val, kWordSeparators);
    if (words.size() != count)
        words.clear();
    return words;
}

// Each word parsed into the component it stands for, which keeps its value when the word is no
// number. Returns false, changing nothing, for the wrong number of words.
template <std::size_t N>
bool parseComponents(const std::string& val, double* const (&components)[N])
{
    const std::vector<std::string> words = compositeWords(val, N);
    if (words.empty())
        return false;
    for (std::size_t i = 0; i < N; ++i)
        *components[i] = StringConverter::parseReal(words[i], *components[i]);
    return true;
}

template <std::size_t N, class M>
M parseMatrix(const std::string& val, const M& defaultValue)
{
    const std::vector<std::string> words = compositeWords(val, N * N);
    if (words.empty())
        return defaultValue;
    M ret = defaultValue;
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            ret[r][c] = StringConverter::parseReal(words[r * N + c], defaultValue[r][c]);
    return ret;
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

// The double rounded to float, with magnitudes beyond the float range (at or above the midpoint
// between the largest float and 2^128) becoming infinities, as IEEE rounding gives them,
// instead of an undefined conversion.
float narrowToFloat(double v)
{
    constexpr double kOverflow = 0x1.ffffffp+127; // 2^128 - 2^103
    if (v >= kOverflow)
        return std::numeric_limits<float>::infinity();
    if (v <= -kOverflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

} // namespace

// Locale of the conversion streams

void StringConverter::setDefaultStringLocale(const std::string& loc)
{
    // Built first: an unknown name throws before anything is stored, so the name always says
    // what msLocale was built from.
    std::locale built(loc.c_str());
    std::string name = loc;
    msLocale = built;
    msDefaultStringLocale.swap(name);
}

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

Radian StringConverter::parseAngle(const std::string& val, Radian defaultValue)
{
    return Radian(Math::AngleUnitsToRadians(parseReal(val, defaultValue.valueRadians())));
}

bool StringConverter::parseBool(const std::string& val, bool defaultValue)
{
    for (const char* word : {"true", "yes", "1", "on"})
        if (StringUtil::startsWith(val, word, true))
            return true;
    for (const char* word : {"false", "no", "0", "off"})
        if (StringUtil::startsWith(val, word, true))
            return false;
    return defaultValue;
}

Vector2 StringConverter::parseVector2(const std::string& val, const Vector2& defaultValue)
{
    Vector2 ret = defaultValue;
    double* const components[] = {&ret.x, &ret.y};
    return parseComponents(val, components) ? ret : defaultValue;
}

Vector3 StringConverter::parseVector3(const std::string& val, const Vector3& defaultValue)
{
    Vector3 ret = defaultValue;
    double* const components[] = {&ret.x, &ret.y, &ret.z};
    return parseComponents(val, components) ? ret : defaultValue;
}

Vector4 StringConverter::parseVector4(const std::string& val, const Vector4& defaultValue)
{
    Vector4 ret = defaultValue;
    double* const components[] = {&ret.x, &ret.y, &ret.z, &ret.w};
    return parseComponents(val, components) ? ret : defaultValue;
}

Quaternion StringConverter::parseQuaternion(const std::string& val, const Quaternion& defaultValue)
{
    Quaternion ret = defaultValue;
    double* const components[] = {&ret.w, &ret.x, &ret.y, &ret.z};
    return parseComponents(val, components) ? ret : defaultValue;
}

Matrix3 StringConverter::parseMatrix3(const std::string& val, const Matrix3& defaultValue)
{
    return parseMatrix<3>(val, defaultValue);
}

Matrix4 StringConverter::parseMatrix4(const std::string& val, const Matrix4& defaultValue)
{
    return parseMatrix<4>(val, defaultValue);
}

ColourValue StringConverter::parseColourValue(const std::string& val, const ColourValue& defaultValue)
{
    const std::vector<std::string> words = StringUtil::split(val, kWordSeparators);
    if (words.size() != 3 && words.size() != 4)
        return defaultValue;
    return ColourValue(narrowToFloat(parseReal(words[0], defaultValue.r)),
                       narrowToFloat(parseReal(words[1], defaultValue.g)),
                       narrowToFloat(parseReal(words[2], defaultValue.b)),
                       words.size() == 4 ? narrowToFloat(parseReal(words[3], defaultValue.a)) : 1.0f);
}

ColourBufferType StringConverter::parseColourBuffer(const std::string& val,
                                                    ColourBufferType defaultValue)
{
    if (val == "Back")
        return COLOUR_BUFFER_BACK;
    if (val == "Back Left")
        return COLOUR_BUFFER_BACK_LEFT;
    if (val == "Back Right")
        return COLOUR_BUFFER_BACK_RIGHT;
    return defaultValue;
}

StereoModeType StringConverter::parseStereoMode(const std::string& val, StereoModeType defaultValue)
{
    if (val == "None")
        return STEREO_MODE_NONE;
    if (val == "Frame Sequential")
        return STEREO_MODE_FRAME_SEQUENTIAL;
    return defaultValue;
}

std::vector<std::string> StringConverter::parseStringVector(const std::string& val)
{
    return StringUtil::split(val, kWordSeparators);
}

bool StringConverter::isNumber(const std::string& val)
{
    std::istringstream stream(val);
    applyLocale(stream);
    float number = 0.0f;
    stream >> number;
    return !stream.fail() && stream.eof();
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

std::string StringConverter::toString(Radian val, unsigned short precision, unsigned short width,
                                      char fill, int flags)
{
    return toString(Math::RadiansToAngleUnits(val.valueRadians()), precision, width, fill, flags);
}

std::string StringConverter::toString(Degree val, unsigned short precision, unsigned short width,
                                      char fill, int flags)
{
    return toString(Math::DegreesToAngleUnits(val.valueDegrees()), precision, width, fill, flags);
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

std::string StringConverter::toString(bool val, bool yesNo)
{
    if (val)
        return yesNo ? "yes" : "true";
    return yesNo ? "no" : "false";
}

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

std::string StringConverter::toString(const std::vector<std::string>& val)
{
    std::ostringstream stream;
    applyLocale(stream);
    for (std::size_t i = 0; i < val.size(); ++i)
    {
        if (i)
            stream << ' ';
        stream << val[i];
    }
    return stream.str();
}

std::string StringConverter::toString(ColourBufferType val)
{
    switch (val)
    {
    case COLOUR_BUFFER_BACK: return "Back";
    case COLOUR_BUFFER_BACK_LEFT: return "Back Left";
    case COLOUR_BUFFER_BACK_RIGHT: return "Back Right";
    }
    raiseException(EXC_UNIMPLEMENTED, EXC_UNIMPLEMENTED, "Unsupported colour buffer value",
                   "StringConverter::toString(const ColourBufferType& val)", __FILE__, 567);
}

std::string StringConverter::toString(StereoModeType val)
{
    switch (val)
    {
    case STEREO_MODE_NONE: return "None";
    case STEREO_MODE_FRAME_SEQUENTIAL: return "Frame Sequential";
    }
    raiseException(EXC_UNIMPLEMENTED, EXC_UNIMPLEMENTED, "Unsupported stereo mode value",
                   "StringConverter::toString(const StereoModeType& val)", __FILE__, 604);
}

} // namespace qor
