// Quaternion: the rotation type of the math library, four doubles w (scalar part), x, y, z
// (vector part), stored contiguously in this order.
//
// A unit quaternion represents a rotation; nothing enforces unit length, and the operations
// that assume it say so. Offers the Hamilton product, rotation of vectors, conversions to and
// from angle-axis, rotation matrices and coordinate axes, exp/log, and the interpolations used
// by the rotation spline and the transform builders (Slerp, SlerpExtraSpins, nlerp, Squad,
// Intermediate). The default constructor gives the identity (1, 0, 0, 0). A plain value: no
// heap, no logging, no exceptions.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>
#include <type_traits>
#include <utility>

namespace qor
{

class ZORVANEBASE_EXPORT Quaternion
{
public:
    double w, x, y, z;

    // --- Construction and assignment ---
    // The identity rotation.
    constexpr Quaternion() : w(1.0), x(0.0), y(0.0), z(0.0) {}
    constexpr Quaternion(double fW, double fX, double fY, double fZ) : w(fW), x(fX), y(fY), z(fZ) {}
    // The rotation a rotation matrix describes.
    Quaternion(const Matrix3& rot) { FromRotationMatrix(rot); }
    // The rotation of angle about axis (axis should be unit length).
    Quaternion(const Radian& angle, const Vector3& axis) { FromAngleAxis(angle, axis); }
    // The rotation whose matrix has the three axes as its columns.
    Quaternion(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
    {
        FromAxes(xAxis, yAxis, zAxis);
    }
    // Same, from an array of three axes.
    explicit Quaternion(const Vector3* axes) { FromAxes(axes); }
    // Copies values[0..3] into w, x, y, z; the array must hold four doubles.
    explicit Quaternion(double* values) : w(values[0]), x(values[1]), y(values[2]), z(values[3]) {}
    constexpr Quaternion(const Quaternion&) = default;
    Quaternion& operator=(const Quaternion&) = default;

    void swap(Quaternion& other)
    {
        std::swap(w, other.w);
        std::swap(x, other.x);
        std::swap(y, other.y);
        std::swap(z, other.z);
    }

    // --- Access ---
    // Component i in the order w, x, y, z; the index is not validated.
    double operator[](size_t i) const { return this->*kComponents[i]; }
    double& operator[](size_t i) { return this->*kComponents[i]; }
    // The components as an array of four doubles, w first.
    double* ptr() { return &w; }
    const double* ptr() const { return &w; }
    bool isNaN() const { return w != w || x != x || y != y || z != z; }

    // --- Arithmetic ---
    Quaternion operator+(const Quaternion& q) const
    {
        return Quaternion(w + q.w, x + q.x, y + q.y, z + q.z);
    }
    Quaternion operator-(const Quaternion& q) const
    {
        return Quaternion(w - q.w, x - q.x, y - q.y, z - q.z);
    }
    Quaternion operator-() const { return Quaternion(-w, -x, -y, -z); }
    Quaternion operator*(double s) const { return Quaternion(s * w, s * x, s * y, s * z); }
    // Hamilton product: this rotation applied after r. Each component is summed left to right:
    // w = w r.w - x r.x - y r.y - z r.z, x = w r.x + x r.w + y r.z - z r.y, and so on.
    Quaternion operator*(const Quaternion& r) const;
    // v rotated by this quaternion, which must be unit length (nothing is normalised).
    Vector3 operator*(const Vector3& v) const
    {
        const Vector3 u(x, y, z);
        const Vector3 uv = u.crossProduct(v);
        const Vector3 uuv = u.crossProduct(uv);
        return v + uv * (2.0 * w) + uuv * 2.0;
    }

    // --- Comparison ---
    // Exact on all four components; a NaN makes two quaternions unequal.
    bool operator==(const Quaternion& q) const
    {
        return w == q.w && x == q.x && y == q.y && z == q.z;
    }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
    // Same rotation within an angle: q and -q count as the same rotation.
    bool equals(const Quaternion& q, const Radian& tolerance) const;
    // Same orientation when 1 - (this . q)^2 is strictly below tolerance.
    bool orientationEquals(const Quaternion& q, double tolerance) const
    {
        const double d = Dot(q);
        return 1.0 - d * d < tolerance;
    }

    // --- Measures and inverses ---
    double Dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // The squared length w^2 + x^2 + y^2 + z^2.
    double Norm() const { return w * w + x * x + y * y + z * z; }
    // Scales to unit length and returns the squared length it had; a zero quaternion becomes
    // four NaN components.
    double normalise()
    {
        const double len = Norm();
        const double factor = 1.0 / std::sqrt(len);
        w *= factor;
        x *= factor;
        y *= factor;
        z *= factor;
        return len;
    }
    // The multiplicative inverse; ZERO when the norm is not positive.
    Quaternion Inverse() const
    {
        const double n = Norm();
        if (n > 0.0)
        {
            const double inv = 1.0 / n;
            return Quaternion(w * inv, -x * inv, -y * inv, -z * inv);
        }
        return ZERO;
    }
    // The conjugate, which is the inverse of a unit quaternion.
    Quaternion UnitInverse() const { return Quaternion(w, -x, -y, -z); }
    // Exponential of the pure quaternion (0, x, y, z); the stored w is ignored.
    Quaternion Exp() const;
    // Logarithm of a unit quaternion; the result's w is 0.
    Quaternion Log() const;

    // --- Rotation matrices ---
    // m should be a rotation matrix. A positive trace gives w directly; otherwise the
    // conversion starts from the largest diagonal entry (on a tie the lower index wins).
    void FromRotationMatrix(const Matrix3& m)
    {
        const double trace = m[0][0] + m[1][1] + m[2][2];
        double root;
        if (trace > 0.0)
        {
            root = std::sqrt(trace + 1.0);
            w = 0.5 * root;
            root = 0.5 / root;
            x = (m[2][1] - m[1][2]) * root;
            y = (m[0][2] - m[2][0]) * root;
            z = (m[1][0] - m[0][1]) * root;
        }
        else if (m[1][1] > m[0][0] ? m[2][2] > m[1][1] : m[2][2] > m[0][0])
        {
            root = std::sqrt(m[2][2] - m[0][0] - m[1][1] + 1.0);
            z = 0.5 * root;
            root = 0.5 / root;
            w = (m[1][0] - m[0][1]) * root;
            x = (m[0][2] + m[2][0]) * root;
            y = (m[1][2] + m[2][1]) * root;
        }
        else if (m[1][1] > m[0][0])
        {
            root = std::sqrt(m[1][1] - m[2][2] - m[0][0] + 1.0);
            y = 0.5 * root;
            root = 0.5 / root;
            w = (m[0][2] - m[2][0]) * root;
            z = (m[2][1] + m[1][2]) * root;
            x = (m[0][1] + m[1][0]) * root;
        }
        else
        {
            root = std::sqrt(m[0][0] - m[1][1] - m[2][2] + 1.0);
            x = 0.5 * root;
            root = 0.5 / root;
            w = (m[2][1] - m[1][2]) * root;
            y = (m[1][0] + m[0][1]) * root;
            z = (m[2][0] + m[0][2]) * root;
        }
    }
    void ToRotationMatrix(Matrix3& m) const
    {
        const double tx = x + x, ty = y + y, tz = z + z;
        const double twx = tx * w, twy = ty * w, twz = tz * w;
        const double txx = tx * x, txy = ty * x, txz = tz * x;
        const double tyy = ty * y, tyz = tz * y, tzz = tz * z;
        m[0][0] = 1.0 - (tyy + tzz);
        m[0][1] = txy - twz;
        m[0][2] = txz + twy;
        m[1][0] = txy + twz;
        m[1][1] = 1.0 - (txx + tzz);
        m[1][2] = tyz - twx;
        m[2][0] = txz - twy;
        m[2][1] = tyz + twx;
        m[2][2] = 1.0 - (txx + tyy);
    }

    // --- Angle and axis ---
    // h = angle / 2: (cos h, sin h * axis); the axis is not normalised.
    void FromAngleAxis(const Radian& angle, const Vector3& axis)
    {
        const double half = angle.valueRadians() * 0.5;
        const double s = std::sin(half);
        w = std::cos(half);
        x = s * axis.x;
        y = s * axis.y;
        z = s * axis.z;
    }
    // Angle in [0, pi] and unit axis (to single precision); angle 0 and axis (1, 0, 0) when the
    // vector part vanishes.
    void ToAngleAxis(Radian& angle, Vector3& axis) const;
    void ToAngleAxis(Degree& angle, Vector3& axis) const;

    // --- Coordinate axes ---
    // The rotation whose matrix has the three vectors as columns 0, 1, 2.
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
    void FromAxes(const Vector3* axes);
    // Columns 0, 1, 2 of the rotation matrix.
    void ToAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const;
    void ToAxes(Vector3* axes) const;
    // Column 0, 1 or 2 of the rotation matrix alone.
    Vector3 xAxis() const
    {
        const double ty = y + y, tz = z + z;
        const double twy = ty * w, twz = tz * w;
        const double txy = ty * x, txz = tz * x;
        const double tyy = ty * y, tzz = tz * z;
        return Vector3(1.0 - (tyy + tzz), txy + twz, txz - twy);
    }
    Vector3 yAxis() const
    {
        const double tx = x + x, ty = y + y, tz = z + z;
        const double twx = tx * w, twz = tz * w;
        const double txx = tx * x, txy = ty * x;
        const double tyz = tz * y, tzz = tz * z;
        return Vector3(txy - twz, 1.0 - (txx + tzz), tyz + twx);
    }
    Vector3 zAxis() const
    {
        const double tx = x + x, ty = y + y, tz = z + z;
        const double twx = tx * w, twy = ty * w;
        const double txx = tx * x, txz = tz * x;
        const double tyy = ty * y, tyz = tz * y;
        return Vector3(txz + twy, tyz - twx, 1.0 - (txx + tyy));
    }

    // --- Euler-style angles ---
    // With fromColumn true each angle comes from one column of the rotation matrix, otherwise
    // from the classic closed forms.
    Radian getRoll(bool fromColumn = true) const;
    Radian getPitch(bool fromColumn = true) const;
    Radian getYaw(bool fromColumn = true) const;

    // --- Interpolation (t = 0 at p, t = 1 at q) ---
    // Spherical linear interpolation; with shortestArc, q is negated when p . q < 0. Nearly
    // parallel keys fall back to the normalised linear blend.
    static Quaternion Slerp(double t, const Quaternion& p, const Quaternion& q,
                            bool shortestArc = false);
    // Slerp with extra full turns; no shortest-arc handling and no normalisation.
    static Quaternion SlerpExtraSpins(double t, const Quaternion& p, const Quaternion& q,
                                      int spins);
    // Normalised linear interpolation.
    static Quaternion nlerp(double t, const Quaternion& p, const Quaternion& q,
                            bool shortestArc = false)
    {
#if QOR_LANES
        // Lanes (w, x) and (y, z); the dot product and the squared length are summed left to
        // right as in Dot and Norm, and -q is q with its sign bits flipped, as negation is.
        const Lanes p0 = LoadLanes(&p.w), p1 = LoadLanes(&p.y);
        const Lanes q0 = LoadLanes(&q.w), q1 = LoadLanes(&q.y);
        const double c = SumLeftToRight(p0 * q0, p1 * q1);
        const Lanes flip = (c < 0.0 && shortestArc) ? Lanes{-0.0, -0.0} : Lanes{0.0, 0.0};
        const Lanes vt = {t, t};
        const Lanes r0 = p0 + (FlipSigns(q0, flip) - p0) * vt;
        const Lanes r1 = p1 + (FlipSigns(q1, flip) - p1) * vt;
        const double len = SumLeftToRight(r0 * r0, r1 * r1);
        const double f = 1.0 / std::sqrt(len);
        const Lanes factor = {f, f};
        Quaternion r;
        StoreLanes(&r.w, r0 * factor);
        StoreLanes(&r.y, r1 * factor);
        return r;
#else
        const Quaternion target = (p.Dot(q) < 0.0 && shortestArc) ? -q : q;
        Quaternion r = p + (target - p) * t;
        r.normalise();
        return r;
#endif
    }
    // Spherical quadrangle interpolation between p and q with the control points a and b.
    static Quaternion Squad(double t, const Quaternion& p, const Quaternion& a, const Quaternion& b,
                            const Quaternion& q, bool shortestArc = false);
    // Writes the two Squad control points a and b for the key q1 between q0 and q2.
    static void Intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2,
                             Quaternion& a, Quaternion& b);

    // --- Constants ---
    static const Quaternion ZERO;
    static const Quaternion IDENTITY;
    // 1e-3 as a single-precision constant, widened: 0.0010000000474974513.
    static constexpr double msEpsilon = static_cast<double>(1e-3f);

private:
    // Component addresses for operator[], in the order w, x, y, z.
    static constexpr double Quaternion::*kComponents[4] = {&Quaternion::w, &Quaternion::x,
                                                           &Quaternion::y, &Quaternion::z};
};

inline constexpr Quaternion Quaternion::ZERO{0.0, 0.0, 0.0, 0.0};
inline constexpr Quaternion Quaternion::IDENTITY{1.0, 0.0, 0.0, 0.0};

static_assert(std::is_standard_layout<Quaternion>::value, "Quaternion must be standard layout");
static_assert(std::is_trivially_copyable<Quaternion>::value,
              "Quaternion must be trivially copyable");
static_assert(sizeof(Quaternion) == 4 * sizeof(double), "Quaternion components must be contiguous");
static_assert(offsetof(Quaternion, x) == sizeof(double) &&
                  offsetof(Quaternion, y) == 2 * sizeof(double) &&
                  offsetof(Quaternion, z) == 3 * sizeof(double),
              "Quaternion components must lie in the order w, x, y, z");

// --- Free operators ---
// All four components times s.
inline Quaternion operator*(double s, const Quaternion& q)
{
    return Quaternion(s * q.w, s * q.x, s * q.y, s * q.z);
}

// Writes "Quaternion(" w ", " x ", " y ", " z ")" with the stream's own formatting.
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Quaternion& q);

// --- Inline members ---
inline Quaternion Quaternion::operator*(const Quaternion& r) const
{
    // The plain sums on purpose: inlined, they leave the four components in registers, so a
    // chain of products (an accumulated spin, a bone hierarchy) runs at the latency of one
    // multiply and three additions per step. Hand-made two-lane forms need a lane shuffle of
    // the previous result before its first product, which only adds to every step; over
    // independent products the compiler pairs the lanes by itself, and the pairs (w, x) and
    // (y, z) are stored whole.
    const double qw = w * r.w - x * r.x - y * r.y - z * r.z;
    const double qx = w * r.x + x * r.w + y * r.z - z * r.y;
    const double qy = w * r.y + y * r.w + z * r.x - x * r.z;
    const double qz = w * r.z + z * r.w + x * r.y - y * r.x;
    Quaternion q;
    StoreLanePairs(q.ptr(), qw, qx, qy, qz);
    return q;
}

inline bool Quaternion::equals(const Quaternion& q, const Radian& tolerance) const
{
    const double d = Dot(q);
    const Radian angle = Math::ACos(2.0 * d * d - 1.0);
    return Math::Abs(angle) <= tolerance;
}

inline Quaternion Quaternion::Slerp(double t, const Quaternion& p, const Quaternion& q,
                                    bool shortestArc)
{
    // With shortestArc, a negative cosine flips q to -q (multiplying by -1 negates exactly).
    double c = p.Dot(q);
    const double sign = (c < 0.0 && shortestArc) ? -1.0 : 1.0;
    c *= sign;
    const Quaternion target = q * sign;

    if (std::fabs(c) < 1.0 - msEpsilon)
    {
        const double s = std::sqrt(1.0 - c * c);
        const double angle = std::atan2(s, c);
        const double invSin = 1.0 / s;
        const double k0 = std::sin((1.0 - t) * angle) * invSin;
        const double k1 = std::sin(t * angle) * invSin;
        return k0 * p + k1 * target;
    }

    // Nearly parallel (or anti-parallel): the sine form loses precision, blend linearly.
    Quaternion r = (1.0 - t) * p + t * target;
    r.normalise();
    return r;
}

}  // namespace qor
