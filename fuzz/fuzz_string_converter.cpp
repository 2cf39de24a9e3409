// Every text-to-value conversion on arbitrary text: the single numbers, angles, booleans, the
// vectors, quaternion, matrices and colour, the enumeration names, the word list and the
// number test. The first byte picks the angle unit and whether the converter locale is applied;
// the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ZorvaneBase/Util/QorStringConverter.h"

using namespace qor;

namespace
{

// A value that has the wrong number of words must come back as the default, bit for bit.
template <class T>
void checkDefaultKept(const T& got, const T& def, std::size_t words, std::size_t count)
{
    if (words != count && !(got == def))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    Math::setAngleUnit((mode & 1) ? Math::ANGLE_UNIT_RADIAN : Math::ANGLE_UNIT_DEGREE);
    StringConverter::setUseLocale((mode & 2) != 0);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    volatile double sink = 0.0;
    sink = sink + StringConverter::parseReal(text, 1.0);
    sink = sink + StringConverter::parseInt(text, 2);
    sink = sink + StringConverter::parseUnsignedInt(text, 3u);
    sink = sink + double(StringConverter::parseLong(text, 4L));
    sink = sink + double(StringConverter::parseUnsignedLong(text, 5ul));
    sink = sink + double(StringConverter::parseSizeT(text, 6ull));
    sink = sink + StringConverter::parseAngle(text, Radian(0.5)).valueRadians();
    sink = sink + (StringConverter::parseBool(text, true) ? 1.0 : 0.0);
    sink = sink + (StringConverter::isNumber(text) ? 1.0 : 0.0);
    sink = sink + StringConverter::parseColourBuffer(text, COLOUR_BUFFER_BACK_LEFT);
    sink = sink + StringConverter::parseStereoMode(text, STEREO_MODE_FRAME_SEQUENTIAL);

    const std::size_t words = StringConverter::parseStringVector(text).size();
    checkDefaultKept(StringConverter::parseVector2(text, Vector2(1, 2)), Vector2(1, 2), words, 2);
    checkDefaultKept(StringConverter::parseVector3(text, Vector3(1, 2, 3)), Vector3(1, 2, 3), words,
                     3);
    checkDefaultKept(StringConverter::parseVector4(text, Vector4(1, 2, 3, 4)), Vector4(1, 2, 3, 4),
                     words, 4);
    checkDefaultKept(StringConverter::parseQuaternion(text, Quaternion::IDENTITY),
                     Quaternion::IDENTITY, words, 4);
    checkDefaultKept(StringConverter::parseMatrix3(text, Matrix3::IDENTITY), Matrix3::IDENTITY,
                     words, 9);
    checkDefaultKept(StringConverter::parseMatrix4(text, Matrix4::IDENTITY), Matrix4::IDENTITY,
                     words, 16);
    const ColourValue colour = StringConverter::parseColourValue(text, ColourValue::Blue);
    if (words != 3 && words != 4 && !(colour == ColourValue::Blue))
        std::abort();
    // What the printers make of the parsed values must not fault either.
    sink = sink + double(StringConverter::toString(colour).size());
    sink = sink + double(StringConverter::toString(StringConverter::parseMatrix4(text)).size());
    return 0;
}
