// StringConverter: the locale settings, the composite values read word by word, booleans, the
// word lists and the enumeration names. The numbers themselves are in
// QorStringConverterNumbers.cpp.
#include "ZorvaneBase/Util/QorStringConverter.h"

#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/internal/QorFloatNarrowing.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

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

}  // namespace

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

ColourValue StringConverter::parseColourValue(const std::string& val,
                                              const ColourValue& defaultValue)
{
    const std::vector<std::string> words = StringUtil::split(val, kWordSeparators);
    if (words.size() != 3 && words.size() != 4)
        return defaultValue;
    return ColourValue(narrowToFloat(parseReal(words[0], defaultValue.r)),
                       narrowToFloat(parseReal(words[1], defaultValue.g)),
                       narrowToFloat(parseReal(words[2], defaultValue.b)),
                       words.size() == 4 ? narrowToFloat(parseReal(words[3], defaultValue.a))
                                         : 1.0f);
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

// Value to text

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

std::string StringConverter::toString(bool val, bool yesNo)
{
    if (val)
        return yesNo ? "yes" : "true";
    return yesNo ? "no" : "false";
}

std::string StringConverter::toString(const std::vector<std::string>& val)
{
    // Words written into a stream without a field width come out as they are, in any locale.
    std::string out;
    for (std::size_t i = 0; i < val.size(); ++i)
    {
        if (i)
            out += ' ';
        out += val[i];
    }
    return out;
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

}  // namespace qor
