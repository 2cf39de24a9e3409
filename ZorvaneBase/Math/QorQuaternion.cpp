// Quaternion: the axis conversions, exp/log, Euler-style angles and interpolations that are not
// inline, plus the two Vector3 members built on quaternions (getRotationTo, randomDeviant).
#include "ZorvaneBase/Math/QorQuaternion.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace qor
{

// --- Angle and axis ---
void Quaternion::ToAngleAxis(Radian& angle, Vector3& axis) const
{
    const double sqrLength = x * x + y * y + z * z;
    // The inverse length is taken in single precision; a squared length that is positive in
    // double but rounds to 0 as a float (at most half the smallest float) would give an
    // infinite inverse, so such a quaternion is read as the identity like one with an exactly
    // zero vector part.
    const double vanishesAsFloat =
        0.5 * static_cast<double>(std::numeric_limits<float>::denorm_min());
    if (sqrLength > vanishesAsFloat)
    {
        angle = Math::ACos(w) * 2.0;
        const double invLength = Math::InvSqrt(sqrLength);
        axis.x = x * invLength;
        axis.y = y * invLength;
        axis.z = z * invLength;
    }
    else
    {
        angle = Radian(0.0);
        axis.x = 1.0;
        axis.y = 0.0;
        axis.z = 0.0;
    }
}

void Quaternion::ToAngleAxis(Degree& angle, Vector3& axis) const
{
    Radian r;
    ToAngleAxis(r, axis);
    angle = Degree(r.valueRadians() * Math::fRad2Deg);
}

// --- Coordinate axes ---
void Quaternion::FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    Matrix3 rot;
    rot.FromAxes(xAxis, yAxis, zAxis);
    FromRotationMatrix(rot);
}

void Quaternion::FromAxes(const Vector3* axes)
{
    FromAxes(axes[0], axes[1], axes[2]);
}

void Quaternion::ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const
{
    Matrix3 rot;
    ToRotationMatrix(rot);
    xAxis = rot.GetColumn(0);
    yAxis = rot.GetColumn(1);
    zAxis = rot.GetColumn(2);
}

void Quaternion::ToAxes(Vector3* axes) const
{
    ToAxes(axes[0], axes[1], axes[2]);
}

// --- Exponential and logarithm ---
Quaternion Quaternion::Exp() const
{
    // exp(a * u) = cos a + u sin a for the unit vector u; the vector part is left unscaled
    // when sin a is too small to divide by.
    const double angle = std::sqrt(x * x + y * y + z * z);
    const double s = std::sin(angle);
    Quaternion result;
    result.w = std::cos(angle);
    if (std::fabs(s) >= msEpsilon)
    {
        const double coeff = s / angle;
        result.x = coeff * x;
        result.y = coeff * y;
        result.z = coeff * z;
    }
    else
    {
        result.x = x;
        result.y = y;
        result.z = z;
    }
    return result;
}

Quaternion Quaternion::Log() const
{
    // For q = cos a + u sin a, log q = a * u.
    Quaternion result;
    result.w = 0.0;
    if (std::fabs(w) < 1.0)
    {
        const double angle = Math::ACos(w).valueRadians();
        const double s = std::sin(angle);
        if (std::fabs(s) >= msEpsilon)
        {
            const double coeff = angle / s;
            result.x = coeff * x;
            result.y = coeff * y;
            result.z = coeff * z;
            return result;
        }
    }
    result.x = x;
    result.y = y;
    result.z = z;
    return result;
}

// --- Euler-style angles ---
Radian Quaternion::getRoll(bool fromColumn) const
{
    if (fromColumn)
    {
        const double ty = y + y, tz = z + z;
        const double twz = tz * w, txy = ty * x, tyy = ty * y, tzz = tz * z;
        return Radian(std::atan2(txy + twz, 1.0 - (tyy + tzz)));
    }
    return Radian(std::atan2(2.0 * (x * y + w * z), w * w + x * x - y * y - z * z));
}

Radian Quaternion::getPitch(bool fromColumn) const
{
    if (fromColumn)
    {
        const double tx = x + x, tz = z + z;
        const double twx = tx * w, txx = tx * x, tyz = tz * y, tzz = tz * z;
        return Radian(std::atan2(tyz + twx, 1.0 - (txx + tzz)));
    }
    return Radian(std::atan2(2.0 * (y * z + w * x), w * w - x * x - y * y + z * z));
}

Radian Quaternion::getYaw(bool fromColumn) const
{
    if (fromColumn)
    {
        const double tx = x + x, ty = y + y, tz = z + z;
        const double twy = ty * w, txx = tx * x, txz = tz * x, tyy = ty * y;
        return Radian(std::atan2(txz + twy, 1.0 - (txx + tyy)));
    }
    return Math::ASin(-2.0 * (x * z - w * y));
}

// --- Interpolation ---
Quaternion Quaternion::SlerpExtraSpins(double t, const Quaternion& p, const Quaternion& q,
                                       int spins)
{
    const double angle = Math::ACos(p.Dot(q)).valueRadians();
    if (std::fabs(angle) < msEpsilon)
        return p;

    const double s = std::sin(angle);
    const double phase = static_cast<double>(spins) * Math::PI * t;
    const double invSin = 1.0 / s;
    const double k0 = std::sin((1.0 - t) * angle - phase) * invSin;
    const double k1 = std::sin(t * angle + phase) * invSin;
    return k0 * p + k1 * q;
}

Quaternion Quaternion::Squad(double t, const Quaternion& p, const Quaternion& a,
                             const Quaternion& b, const Quaternion& q, bool shortestArc)
{
    const double slerpT = (t + t) * (1.0 - t);
    const Quaternion outer = Slerp(t, p, q, shortestArc);
    const Quaternion inner = Slerp(t, a, b, false);
    return Slerp(slerpT, outer, inner, false);
}

void Quaternion::Intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2,
                              Quaternion& a, Quaternion& b)
{
    const Quaternion p0 = q0.UnitInverse() * q1;
    const Quaternion p2 = q1.UnitInverse() * q2;
    const Quaternion arg = 0.25 * (p0.Log() - p2.Log());
    a = q1 * arg.Exp();
    b = q1 * (-arg).Exp();
}

// --- Stream output ---
std::ostream& operator<<(std::ostream& o, const Quaternion& q)
{
    o << "Quaternion(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
    return o;
}

// --- Vector3 members built on quaternions ---
Quaternion Vector3::getRotationTo(const Vector3& dest, const Vector3& fallbackAxis) const
{
    Vector3 from = *this;
    Vector3 to = dest;
    from.normalise();
    to.normalise();

    const double d = from.dotProduct(to);
    if (d >= 1.0)
        return Quaternion::IDENTITY;

    // The opposite-direction threshold is formed in single precision.
    const float oppositeLimit = 1e-6f - 1.0f;
    if (d < static_cast<double>(oppositeLimit))
    {
        Quaternion q;
        if (fallbackAxis != Vector3::ZERO)
        {
            q.FromAngleAxis(Radian(Math::PI), fallbackAxis);
        }
        else
        {
            // Any axis perpendicular to this direction will do.
            Vector3 axis = Vector3::UNIT_X.crossProduct(*this);
            if (axis.isZeroLength())
                axis = Vector3::UNIT_Y.crossProduct(*this);
            axis.normalise();
            q.FromAngleAxis(Radian(Math::PI), axis);
        }
        return q;
    }

    const double s = std::sqrt((1.0 + d) * 2.0);
    const double invS = 1.0 / s;
    const Vector3 c = from.crossProduct(to);
    Quaternion q(s * 0.5, c.x * invS, c.y * invS, c.z * invS);
    q.normalise();
    return q;
}

Vector3 Vector3::randomDeviant(const Radian& angle, const Vector3& up) const
{
    Vector3 newUp = (up != Vector3::ZERO) ? up : perpendicular();

    // Spin the perpendicular about this vector by a random angle, then turn this vector
    // about it.
    Quaternion q;
    q.FromAngleAxis(Radian(Math::UnitRandom() * Math::TWO_PI), *this);
    newUp = q * newUp;

    q.FromAngleAxis(angle, newUp);
    return q * (*this);
}

}  // namespace qor
