/*
 * Converts a colour between its r, g, b components and hue, saturation and brightness, and prints
 * it to a stream. Both conversions work in double and leave alpha alone. Hue is a fraction of a
 * full turn, so red is 0, green one third and blue two thirds.
 */
#include "ZorvaneBase/Math/QorColourValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace qor
{

void ColourValue::getHSB(double* hue, double* saturation, double* brightness) const
{
    // Extremes compared in single precision, then widened.
    const double vMin = static_cast<double>(std::min(r, std::min(g, b)));
    const double vMax = static_cast<double>(std::max(r, std::max(g, b)));
    const double delta = vMax - vMin;

    double h = 0.0;
    double s = 0.0;
    // Near-greys keep hue and saturation 0; this also keeps black from dividing by zero below.
    if (!Math::RealEqual(0.0, delta, static_cast<double>(1e-6f)))
    {
        s = delta / vMax;

        // For (1, 0.5, 0), dr is 0.5, dg 0.5833 and db 0.6667, so the red branch gives h = 0.0833,
        // one twelfth of a turn.
        const double dr = ((vMax - static_cast<double>(r)) / 6.0 + delta * 0.5) / delta;
        const double dg = ((vMax - static_cast<double>(g)) / 6.0 + delta * 0.5) / delta;
        const double db = ((vMax - static_cast<double>(b)) / 6.0 + delta * 0.5) / delta;

        // One third and two thirds as single-precision literals, widened.
        const double oneThird = static_cast<double>(0.3333333f);
        const double twoThirds = static_cast<double>(0.6666667f);
        if (Math::RealEqual(static_cast<double>(r), vMax))
            h = db - dg;
        else if (Math::RealEqual(static_cast<double>(g), vMax))
            h = (dr + oneThird) - db;
        else if (Math::RealEqual(static_cast<double>(b), vMax))
            h = (dg + twoThirds) - dr;

        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.0833, wrapped to
        // 0.9167.
        if (h < 0.0)
            h += 1.0;
        if (h > 1.0)
            h -= 1.0;
    }

    if (hue)
        *hue = h;
    if (saturation)
        *saturation = s;
    if (brightness)
        *brightness = vMax;
}

void ColourValue::setHSB(double hue, double saturation, double brightness)
{
    // Wrap the hue into 0 ... 1 by dropping its integer part (1 itself stays 1).
    if (!std::isfinite(hue))
        hue = 0.0;
    if (hue > 1.0)
    {
        hue -= std::trunc(hue);
    }
    else if (hue < 0.0)
    {
        hue -= std::trunc(hue);
        // Here -0.25 becomes 0.75, and -1 becomes 1, which the h6 test folds back to 0.
        hue += 1.0;
    }

    brightness = Math::saturate(brightness);
    saturation = Math::saturate(saturation);

    if (brightness == 0.0)
    {
        r = g = b = 0.0f;
        return;
    }
    if (saturation == 0.0)
    {
        r = g = b = static_cast<float>(brightness);
        return;
    }

    double h6 = hue * 6.0;
    // Without this, hue 1 would reach the default case with f = 0 and give magenta instead of red.
    if (h6 >= 6.0)
        h6 = 0.0;
    // h6 lies in [0, 6) here, so the sector is 0 ... 5.
    const int domain = static_cast<int>(h6);
    const double f = h6 - static_cast<double>(domain);

    const float v = static_cast<float>(brightness);
    // Within a sector p1 is the constant lowest level, p2 falls from v to p1 and p3 rises from p1
    // to v. Hue 0.25 at full saturation and brightness has domain 1 and f = 0.5, giving (0.5, 1,
    // 0).
    const float p1 = static_cast<float>(brightness * (1.0 - saturation));
    const float p2 = static_cast<float>(brightness * (1.0 - saturation * f));
    const float p3 = static_cast<float>(brightness * (1.0 - saturation * (1.0 - f)));

    // clang-format off
    switch (domain) {
    case 0: r = v;  g = p3; b = p1; break;
    case 1: r = p2; g = v;  b = p1; break;
    case 2: r = p1; g = v;  b = p3; break;
    case 3: r = p1; g = p2; b = v;  break;
    case 4: r = p3; g = p1; b = v;  break;
    default: r = v; g = p1; b = p2; break;
    }
    // clang-format on
}

std::ostream& operator<<(std::ostream& o, const ColourValue& c)
{
    o << "ColourValue(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return o;
}

}  // namespace qor
