// StringConverter: numbers, booleans, angles, the math value types and two small enumerations
// to text and back.
//
// A number's text is exactly what the operators of a new standard string stream read and write.
// That stream would get msLocale only while msUseLocale is set (matrix text always gets it), and
// the global stream locale otherwise. In the classic locale the numbers are converted without a
// stream, by the C functions the stream's facets use there; other locales use one stream per
// thread, reset for every conversion. Parsing never fails loudly: each parse* takes a default
// and returns it, or the parts of it the text does not replace, when the text does not fit.
//
//     Vector3 v = StringConverter::parseVector3("1 2.5 3");        // (1, 2.5, 3)
//     std::string s = StringConverter::toString(3.14159, 3, 8, '0'); // "00003.14"
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorColourValue.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace qor
{

// Which colour buffer to draw into; texts "Back", "Back Left", "Back Right".
enum ColourBufferType : int32_t
{
    COLOUR_BUFFER_BACK = 0,
    COLOUR_BUFFER_BACK_LEFT = 1,
    COLOUR_BUFFER_BACK_RIGHT = 2
};

// Stereo rendering mode; texts "None", "Frame Sequential".
enum StereoModeType : int32_t
{
    STEREO_MODE_NONE = 0,
    STEREO_MODE_FRAME_SEQUENTIAL = 1
};

class ZORVANEBASE_EXPORT StringConverter
{
public:
    // Locale of the conversion streams
    // Builds the named locale over all categories, then stores it and its name. An unknown
    // name throws the standard library's std::runtime_error and changes nothing.
    static void setDefaultStringLocale(const std::string& loc);
    static std::string getDefaultStringLocale() { return msDefaultStringLocale; }
    static void setUseLocale(bool useLocale) { msUseLocale = useLocale; }
    static bool isUseLocale() { return msUseLocale; }

    // Text to value
    // One number read by the stream (leading white space skipped, anything after the number
    // ignored), or the default when none can be read or it is out of the type's range.
    static double parseReal(const std::string& val, double defaultValue = 0);
    static int parseInt(const std::string& val, int defaultValue = 0);
    static unsigned int parseUnsignedInt(const std::string& val, unsigned int defaultValue = 0);
    // 32-bit values: read as int / unsigned int, whatever long holds on this platform.
    static long parseLong(const std::string& val, long defaultValue = 0);
    static unsigned long parseUnsignedLong(const std::string& val, unsigned long defaultValue = 0);
    static unsigned long long parseSizeT(const std::string& val,
                                         unsigned long long defaultValue = 0);
    // A number in the current angle unit. A failed parse reads the default's radian value as a
    // number in that unit too.
    static Radian parseAngle(const std::string& val, Radian defaultValue = Radian(0));
    // A leading "true", "yes", "1", "on" (true) or "false", "no", "0", "off" (false), in any
    // case; the text is not trimmed.
    static bool parseBool(const std::string& val, bool defaultValue = false);

    // Composite values: words separated by runs of blanks, tabs and line feeds. The wrong
    // number of words gives the default; a word that is not a number keeps that component of
    // the default.
    static Vector2 parseVector2(const std::string& val,
                                const Vector2& defaultValue = Vector2::ZERO);
    static Vector3 parseVector3(const std::string& val,
                                const Vector3& defaultValue = Vector3::ZERO);
    static Vector4 parseVector4(const std::string& val,
                                const Vector4& defaultValue = Vector4::ZERO);
    // w x y z
    static Quaternion parseQuaternion(const std::string& val,
                                      const Quaternion& defaultValue = Quaternion::IDENTITY);
    // Row by row.
    static Matrix3 parseMatrix3(const std::string& val,
                                const Matrix3& defaultValue = Matrix3::IDENTITY);
    static Matrix4 parseMatrix4(const std::string& val,
                                const Matrix4& defaultValue = Matrix4::IDENTITY);
    // r g b a, or r g b with alpha 1.
    static ColourValue parseColourValue(const std::string& val,
                                        const ColourValue& defaultValue = ColourValue::Black);

    // Exact, case-sensitive names; anything else gives the default.
    static ColourBufferType parseColourBuffer(const std::string& val,
                                              ColourBufferType defaultValue = COLOUR_BUFFER_BACK);
    static StereoModeType parseStereoMode(const std::string& val,
                                          StereoModeType defaultValue = STEREO_MODE_NONE);

    // The words of the text, split as for the composite values.
    static std::vector<std::string> parseStringVector(const std::string& val);
    // Whether the whole text is one float: leading white space is allowed, nothing after it.
    static bool isNumber(const std::string& val);

    // Value to text
    // flags are std::ios_base::fmtflags values (std::ios::fixed, ...), added to the stream's
    // own; the width applies to the number.
    static std::string toString(double val, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', int flags = 0);
    static std::string toString(float val, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', int flags = 0);
    // The value in the current angle unit.
    static std::string toString(Radian val, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', int flags = 0);
    static std::string toString(Degree val, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', int flags = 0);
    static std::string toString(int val, unsigned short width = 0, char fill = ' ', int flags = 0);
    static std::string toString(unsigned int val, unsigned short width = 0, char fill = ' ',
                                int flags = 0);
    static std::string toString(long val, unsigned short width = 0, char fill = ' ', int flags = 0);
    static std::string toString(unsigned long val, unsigned short width = 0, char fill = ' ',
                                int flags = 0);
    static std::string toString(unsigned long long val, unsigned short width = 0, char fill = ' ',
                                int flags = 0);
    // "true" / "false", or "yes" / "no" when yesNo is set.
    static std::string toString(bool val, bool yesNo = false);

    // Components in storage order with default formatting, separated by single blanks.
    static std::string toString(const Vector2& val);
    static std::string toString(const Vector3& val);
    static std::string toString(const Vector4& val);
    static std::string toString(const Quaternion& val);
    // Always in msLocale, whatever msUseLocale says.
    static std::string toString(const Matrix3& val);
    static std::string toString(const Matrix4& val);
    static std::string toString(const ColourValue& val);
    static std::string toString(const std::vector<std::string>& val);

    // The enumerator's text; other values throw UnimplementedException.
    static std::string toString(ColourBufferType val);
    static std::string toString(StereoModeType val);

    // Settings
    static std::string msDefaultStringLocale;  // name msLocale was built from ("C")
    static std::locale msLocale;               // the named locale "C" until changed
    static bool msUseLocale;                   // false: streams keep the global locale
};

}  // namespace qor
