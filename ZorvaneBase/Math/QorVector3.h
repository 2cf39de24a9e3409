// A 3-D vector of doubles: points, directions, scale factors. A plain copyable value with
// public components x, y, z (contiguous, in this order), named constants, component-wise
// arithmetic and the geometric queries the other math classes build on. The default
// constructor leaves the components unset.
#pragma once

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qor
{

class Quaternion;

class ZORVANEBASE_EXPORT Vector3
{
public:
    double x, y, z;

    // --- Construction and assignment ---
    // Leaves the components unset.
    Vector3() = default;
    constexpr Vector3(double fX, double fY, double fZ) : x(fX), y(fY), z(fZ) {}
    // Every component set to scaler.
    constexpr explicit Vector3(double scaler) : x(scaler), y(scaler), z(scaler) {}
    // Copies the first three doubles.
    constexpr explicit Vector3(const double* r) : x(r[0]), y(r[1]), z(r[2]) {}
    constexpr explicit Vector3(double* r) : x(r[0]), y(r[1]), z(r[2]) {}
    // Converts the first three ints.
    constexpr explicit Vector3(const int* r)
        : x(static_cast<double>(r[0])), y(static_cast<double>(r[1])), z(static_cast<double>(r[2]))
    {
    }

    Vector3& operator=(double s)
    {
        x = s;
        y = s;
        z = s;
        return *this;
    }
    void swap(Vector3& other)
    {
        std::swap(x, other.x);
        std::swap(y, other.y);
        std::swap(z, other.z);
    }

    // --- Access ---
    // Component i (0 = x, 1 = y, 2 = z); an index past the end addresses the last component.
    double operator[](size_t i) const
    {
        switch (i)
        {
        case 0: return x;
        case 1: return y;
        default: return z;
        }
    }
    double& operator[](size_t i)
    {
        switch (i)
        {
        case 0: return x;
        case 1: return y;
        default: return z;
        }
    }
    // The components as an array of three doubles.
    double* ptr() { return &x; }
    const double* ptr() const { return &x; }

    // --- Comparison ---
    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3& v) const { return !(*this == v); }
    // True only if every component is strictly less (greater) than v's.
    bool operator<(const Vector3& v) const { return x < v.x && y < v.y && z < v.z; }
    bool operator>(const Vector3& v) const { return x > v.x && y > v.y && z > v.z; }

    // --- Arithmetic ---
    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator*(const Vector3& v) const { return Vector3(x * v.x, y * v.y, z * v.z); }
    Vector3 operator/(const Vector3& v) const { return Vector3(x / v.x, y / v.y, z / v.z); }
    Vector3 operator*(double s) const { return Vector3(x * s, y * s, z * s); }
    // Multiplies by one reciprocal, so it may differ in the last bit from three divisions.
    Vector3 operator/(double s) const
    {
        const double inv = 1.0 / s;
        return Vector3(x * inv, y * inv, z * inv);
    }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    const Vector3& operator+() const { return *this; }

    Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(const Vector3& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    Vector3& operator/=(const Vector3& v)
    {
        x /= v.x;
        y /= v.y;
        z /= v.z;
        return *this;
    }
    Vector3& operator+=(double s)
    {
        x += s;
        y += s;
        z += s;
        return *this;
    }
    Vector3& operator-=(double s)
    {
        x -= s;
        y -= s;
        z -= s;
        return *this;
    }
    Vector3& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(double s)
    {
        const double inv = 1.0 / s;
        x *= inv;
        y *= inv;
        z *= inv;
        return *this;
    }

    // --- Lengths and distances ---
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double squaredLength() const { return x * x + y * y + z * z; }
    double distance(const Vector3& v) const { return std::sqrt(squaredDistance(v)); }
    double squaredDistance(const Vector3& v) const { return (*this - v).squaredLength(); }
    // Squared length strictly below 1e-12.
    bool isZeroLength() const { return squaredLength() < 1e-12; }
    bool isNaN() const { return x != x || y != y || z != z; }

    // --- Products ---
    // (x * v.x + y * v.y) + z * v.z; the first two products are formed as one pair where the
    // compiler offers two-lane vectors (same rounding, fewer instructions).
    double dotProduct(const Vector3& v) const
    {
#if QOR_LANES
        const Lanes p = Lanes{x, y} * Lanes{v.x, v.y};
        const double xy = p[0] + p[1];
        return xy + z * v.z;
#else
        return x * v.x + y * v.y + z * v.z;
#endif
    }
    double absDotProduct(const Vector3& v) const
    {
        return std::fabs(x * v.x) + std::fabs(y * v.y) + std::fabs(z * v.z);
    }
    Vector3 crossProduct(const Vector3& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    // --- Component-wise helpers ---
    Vector3 midPoint(const Vector3& v) const
    {
        return Vector3((x + v.x) * 0.5, (y + v.y) * 0.5, (z + v.z) * 0.5);
    }
    // Each component replaced by v's where v's is strictly smaller (makeFloor) / greater.
    void makeFloor(const Vector3& v)
    {
        if (v.x < x)
            x = v.x;
        if (v.y < y)
            y = v.y;
        if (v.z < z)
            z = v.z;
    }
    void makeCeil(const Vector3& v)
    {
        if (v.x > x)
            x = v.x;
        if (v.y > y)
            y = v.y;
        if (v.z > z)
            z = v.z;
    }

    // --- Normalisation ---
    // Scales to unit length by one reciprocal and returns the previous length; a vector of
    // zero (or NaN) length is left unchanged.
    double normalise()
    {
        const double len = std::sqrt(x * x + y * y + z * z);
        if (len > 0.0)
        {
            const double inv = 1.0 / len;
            x *= inv;
            y *= inv;
            z *= inv;
        }
        return len;
    }
    Vector3 normalisedCopy() const
    {
        Vector3 r = *this;
        r.normalise();
        return r;
    }

    // --- Geometry ---
    // A unit vector perpendicular to this one: this x UNIT_X, or this x UNIT_Y when this is
    // parallel to the x axis.
    Vector3 perpendicular() const;
    // Mirror image about the plane with the given normal: this - 2 (this . normal) normal.
    Vector3 reflect(const Vector3& normal) const
    {
        return *this - normal * (2.0 * dotProduct(normal));
    }
    // Angle between the two directions; a vanishing length product is replaced by 1e-6f, so
    // the angle to a zero vector is pi/2.
    Radian angleBetween(const Vector3& dest) const;
    // The unit axis constant nearest to this direction; ties go to the later axis.
    Vector3 primaryAxis() const;

    // --- Tolerance tests ---
    // Angle between the (unnormalised) directions within tolerance.
    bool directionEquals(const Vector3& v, const Radian& tolerance) const;
    // Every component within tolerance of v's.
    bool positionEquals(const Vector3& v, double tolerance) const
    {
        return Math::RealEqual(x, v.x, tolerance) && Math::RealEqual(y, v.y, tolerance) &&
               Math::RealEqual(z, v.z, tolerance);
    }
    // Relative test: squared distance within (sum of squared lengths) * tolerance.
    bool positionCloses(const Vector3& v, double tolerance) const
    {
        return squaredDistance(v) <= (squaredLength() + v.squaredLength()) * tolerance;
    }

    // --- Rotations (defined with the quaternions) ---
    // The shortest-arc rotation turning this direction onto dest; for opposite directions the
    // half turn about fallbackAxis, or about a perpendicular when fallbackAxis is ZERO.
    Quaternion getRotationTo(const Vector3& dest,
                             const Vector3& fallbackAxis = Vector3::ZERO) const;
    // This vector turned away from itself by angle about a randomly spun perpendicular (up, or
    // perpendicular() when up is ZERO).
    Vector3 randomDeviant(const Radian& angle, const Vector3& up = Vector3::ZERO) const;

    // --- Constants ---
    static const Vector3 ZERO;
    static const Vector3 UNIT_X;
    static const Vector3 UNIT_Y;
    static const Vector3 UNIT_Z;
    static const Vector3 NEGATIVE_UNIT_X;
    static const Vector3 NEGATIVE_UNIT_Y;
    static const Vector3 NEGATIVE_UNIT_Z;
    static const Vector3 UNIT_SCALE;
};

inline constexpr Vector3 Vector3::ZERO{0.0, 0.0, 0.0};
inline constexpr Vector3 Vector3::UNIT_X{1.0, 0.0, 0.0};
inline constexpr Vector3 Vector3::UNIT_Y{0.0, 1.0, 0.0};
inline constexpr Vector3 Vector3::UNIT_Z{0.0, 0.0, 1.0};
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_X{-1.0, 0.0, 0.0};
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_Y{0.0, -1.0, 0.0};
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_Z{0.0, 0.0, -1.0};
inline constexpr Vector3 Vector3::UNIT_SCALE{1.0, 1.0, 1.0};

static_assert(std::is_standard_layout<Vector3>::value, "Vector3 must be standard layout");
static_assert(std::is_trivially_copyable<Vector3>::value, "Vector3 must be trivially copyable");
static_assert(sizeof(Vector3) == 3 * sizeof(double), "Vector3 components must be contiguous");
static_assert(offsetof(Vector3, y) == sizeof(double) && offsetof(Vector3, z) == 2 * sizeof(double),
              "Vector3 components must lie in declaration order");

// --- Inline geometry ---
inline Vector3 Vector3::perpendicular() const
{
    Vector3 perp = crossProduct(Vector3::UNIT_X);
    if (perp.squaredLength() < 1e-12)
        perp = crossProduct(Vector3::UNIT_Y);
    perp.normalise();
    return perp;
}

inline Radian Vector3::angleBetween(const Vector3& dest) const
{
    double lenProduct = length() * dest.length();
    const double minProduct = static_cast<double>(1e-6f);
    if (lenProduct < minProduct)
        lenProduct = minProduct;
    double f = dotProduct(dest) / lenProduct;
    if (f < -1.0)
        f = -1.0;
    else if (f > 1.0)
        f = 1.0;
    return Math::ACos(f);
}

inline Vector3 Vector3::primaryAxis() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax > ay)
    {
        if (ax > az)
            return x > 0.0 ? Vector3::UNIT_X : Vector3::NEGATIVE_UNIT_X;
        return z > 0.0 ? Vector3::UNIT_Z : Vector3::NEGATIVE_UNIT_Z;
    }
    if (ay > az)
        return y > 0.0 ? Vector3::UNIT_Y : Vector3::NEGATIVE_UNIT_Y;
    return z > 0.0 ? Vector3::UNIT_Z : Vector3::NEGATIVE_UNIT_Z;
}

inline bool Vector3::directionEquals(const Vector3& v, const Radian& tolerance) const
{
    const Radian angle = Math::ACos(dotProduct(v));
    return Math::Abs(angle) <= tolerance;
}

}  // namespace qor
