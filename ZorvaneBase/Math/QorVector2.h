// A 2-D vector of doubles: points, directions and texture coordinates in the plane. A plain
// copyable value with public components x, y (contiguous, in this order), named constants,
// component-wise arithmetic and planar geometric queries. The default constructor leaves the
// components unset.
#pragma once

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <iosfwd>
#include <type_traits>
#include <utility>

namespace qor
{

class ZORVANEBASE_EXPORT Vector2
{
public:
    double x, y;

    // --- Construction and assignment ---
    // Leaves the components unset.
    Vector2() = default;
    constexpr Vector2(double fX, double fY) : x(fX), y(fY) {}
    // Every component set to scaler.
    constexpr explicit Vector2(double scaler) : x(scaler), y(scaler) {}
    // Copies the first two doubles.
    constexpr explicit Vector2(const double* r) : x(r[0]), y(r[1]) {}
    constexpr explicit Vector2(double* r) : x(r[0]), y(r[1]) {}
    // Converts the first two ints.
    constexpr explicit Vector2(const int* r)
        : x(static_cast<double>(r[0])), y(static_cast<double>(r[1]))
    {
    }

    Vector2& operator=(double s)
    {
        x = s;
        y = s;
        return *this;
    }
    void swap(Vector2& other)
    {
        std::swap(x, other.x);
        std::swap(y, other.y);
    }

    // --- Access ---
    // Component i (0 = x, 1 = y); an index past the end addresses the last component.
    double operator[](size_t i) const
    {
        switch (i)
        {
        case 0: return x;
        default: return y;
        }
    }
    double& operator[](size_t i)
    {
        switch (i)
        {
        case 0: return x;
        default: return y;
        }
    }
    // The components as an array of two doubles.
    double* ptr() { return &x; }
    const double* ptr() const { return &x; }

    // --- Comparison ---
    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return !(*this == v); }
    // True only if every component is strictly less (greater) than v's.
    bool operator<(const Vector2& v) const { return x < v.x && y < v.y; }
    bool operator>(const Vector2& v) const { return x > v.x && y > v.y; }

    // --- Arithmetic ---
    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator*(const Vector2& v) const { return Vector2(x * v.x, y * v.y); }
    Vector2 operator/(const Vector2& v) const { return Vector2(x / v.x, y / v.y); }
    Vector2 operator*(double s) const { return Vector2(x * s, y * s); }
    // Multiplies by one reciprocal, so it may differ in the last bit from two divisions.
    Vector2 operator/(double s) const
    {
        const double inv = 1.0 / s;
        return Vector2(x * inv, y * inv);
    }
    Vector2 operator-() const { return Vector2(-x, -y); }
    const Vector2& operator+() const { return *this; }

    Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2& operator*=(const Vector2& v)
    {
        x *= v.x;
        y *= v.y;
        return *this;
    }
    Vector2& operator/=(const Vector2& v)
    {
        x /= v.x;
        y /= v.y;
        return *this;
    }
    Vector2& operator+=(double s)
    {
        x += s;
        y += s;
        return *this;
    }
    Vector2& operator-=(double s)
    {
        x -= s;
        y -= s;
        return *this;
    }
    Vector2& operator*=(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(double s)
    {
        const double inv = 1.0 / s;
        x *= inv;
        y *= inv;
        return *this;
    }

    // --- Lengths and distances ---
    double length() const { return std::sqrt(x * x + y * y); }
    double squaredLength() const { return x * x + y * y; }
    double distance(const Vector2& v) const { return std::sqrt(squaredDistance(v)); }
    double squaredDistance(const Vector2& v) const { return (*this - v).squaredLength(); }
    // Squared length strictly below 1e-12.
    bool isZeroLength() const { return squaredLength() < 1e-12; }
    bool isNaN() const { return x != x || y != y; }

    // --- Products ---
    double dotProduct(const Vector2& v) const { return x * v.x + y * v.y; }
    // The z component of the 3-D cross product: x * v.y - y * v.x.
    double crossProduct(const Vector2& v) const { return x * v.y - y * v.x; }

    // --- Component-wise helpers ---
    Vector2 midPoint(const Vector2& v) const { return Vector2((x + v.x) * 0.5, (y + v.y) * 0.5); }
    // Each component replaced by v's where v's is strictly smaller (makeFloor) / greater.
    void makeFloor(const Vector2& v)
    {
        if (v.x < x)
            x = v.x;
        if (v.y < y)
            y = v.y;
    }
    void makeCeil(const Vector2& v)
    {
        if (v.x > x)
            x = v.x;
        if (v.y > y)
            y = v.y;
    }

    // --- Normalisation ---
    // Scales to unit length by one reciprocal and returns the previous length; a vector of
    // zero (or NaN) length is left unchanged.
    double normalise()
    {
        const double len = std::sqrt(x * x + y * y);
        if (len > 0.0)
        {
            const double inv = 1.0 / len;
            x *= inv;
            y *= inv;
        }
        return len;
    }
    Vector2 normalisedCopy() const
    {
        Vector2 r = *this;
        r.normalise();
        return r;
    }

    // --- Geometry ---
    // (-y, x): this turned a quarter anticlockwise, not normalised.
    Vector2 perpendicular() const { return Vector2(-y, x); }
    // Mirror image about the line with the given normal: this - 2 (this . normal) normal.
    Vector2 reflect(const Vector2& normal) const
    {
        return *this - normal * (2.0 * dotProduct(normal));
    }
    // Angle between the two directions; a vanishing length product is replaced by 1e-6f, so
    // the angle to a zero vector is pi/2.
    Radian angleBetween(const Vector2& other) const;
    // Anticlockwise angle from this direction to other, in [0, 2 pi).
    Radian angleTo(const Vector2& other) const;
    // This vector turned by a random angle in [-angle, angle] (uses Math::RangeRandom).
    Vector2 randomDeviant(Radian angle) const;

    // --- Constants ---
    static const Vector2 ZERO;
    static const Vector2 UNIT_X;
    static const Vector2 UNIT_Y;
    static const Vector2 NEGATIVE_UNIT_X;
    static const Vector2 NEGATIVE_UNIT_Y;
    static const Vector2 UNIT_SCALE;
};

inline constexpr Vector2 Vector2::ZERO{0.0, 0.0};
inline constexpr Vector2 Vector2::UNIT_X{1.0, 0.0};
inline constexpr Vector2 Vector2::UNIT_Y{0.0, 1.0};
inline constexpr Vector2 Vector2::NEGATIVE_UNIT_X{-1.0, 0.0};
inline constexpr Vector2 Vector2::NEGATIVE_UNIT_Y{0.0, -1.0};
inline constexpr Vector2 Vector2::UNIT_SCALE{1.0, 1.0};

static_assert(std::is_standard_layout<Vector2>::value, "Vector2 must be standard layout");
static_assert(std::is_trivially_copyable<Vector2>::value, "Vector2 must be trivially copyable");
static_assert(sizeof(Vector2) == 2 * sizeof(double), "Vector2 components must be contiguous");
static_assert(offsetof(Vector2, y) == sizeof(double),
              "Vector2 components must lie in declaration order");

// Writes "Vector2(" x ", " y ")" with the stream's own formatting.
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Vector2& v);

// --- Inline geometry ---
inline Radian Vector2::angleBetween(const Vector2& other) const
{
    double lenProduct = length() * other.length();
    const double minProduct = static_cast<double>(1e-6f);
    if (lenProduct < minProduct)
        lenProduct = minProduct;
    double f = dotProduct(other) / lenProduct;
    if (f < -1.0)
        f = -1.0;
    else if (f > 1.0)
        f = 1.0;
    return Math::ACos(f);
}

inline Radian Vector2::angleTo(const Vector2& other) const
{
    const Radian angle = angleBetween(other);
    if (crossProduct(other) < 0.0)
        return Radian(Math::TWO_PI) - angle;
    return angle;
}

inline Vector2 Vector2::randomDeviant(Radian angle) const
{
    const double a = Math::RangeRandom(-1.0, 1.0) * angle.valueRadians();
    const double c = std::cos(a), s = std::sin(a);
    return Vector2(x * c - y * s, y * c + x * s);
}

}  // namespace qor
