// A 4-component vector of doubles: homogeneous coordinates for the 4x4 transforms. A plain
// copyable value with public components x, y, z, w (contiguous, in this order), component-wise
// arithmetic and the dot product. Built from a Vector3 it gets w = 1. The default constructor
// leaves the components unset.
#pragma once

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <iosfwd>
#include <type_traits>
#include <utility>

namespace qor
{

class ZORVANEBASE_EXPORT Vector4
{
public:
    double x, y, z, w;

    // --- Construction and assignment ---
    // Leaves the components unset.
    Vector4() = default;
    constexpr Vector4(double fX, double fY, double fZ, double fW) : x(fX), y(fY), z(fZ), w(fW) {}
    // Every component set to scaler.
    constexpr explicit Vector4(double scaler) : x(scaler), y(scaler), z(scaler), w(scaler) {}
    // Copies the first four doubles.
    constexpr explicit Vector4(const double* r) : x(r[0]), y(r[1]), z(r[2]), w(r[3]) {}
    constexpr explicit Vector4(double* r) : x(r[0]), y(r[1]), z(r[2]), w(r[3]) {}
    // Converts the first four ints.
    constexpr explicit Vector4(const int* r)
        : x(static_cast<double>(r[0])),
          y(static_cast<double>(r[1])),
          z(static_cast<double>(r[2])),
          w(static_cast<double>(r[3]))
    {
    }
    // x, y, z from the point, w = 1.
    constexpr explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}

    Vector4& operator=(double s)
    {
        x = s;
        y = s;
        z = s;
        w = s;
        return *this;
    }
    // x, y, z from the point, w = 1.
    Vector4& operator=(const Vector3& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
        w = 1.0;
        return *this;
    }
    void swap(Vector4& other)
    {
        std::swap(x, other.x);
        std::swap(y, other.y);
        std::swap(z, other.z);
        std::swap(w, other.w);
    }

    // --- Access ---
    // Component i (0 = x, 1 = y, 2 = z, 3 = w); an index past the end addresses the last
    // component.
    double operator[](size_t i) const
    {
        switch (i)
        {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: return w;
        }
    }
    double& operator[](size_t i)
    {
        switch (i)
        {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: return w;
        }
    }
    // The components as an array of four doubles.
    double* ptr() { return &x; }
    const double* ptr() const { return &x; }

    // --- Comparison ---
    bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4& v) const { return !(*this == v); }

    // --- Arithmetic ---
    Vector4 operator+(const Vector4& v) const
    {
        return Vector4(x + v.x, y + v.y, z + v.z, w + v.w);
    }
    Vector4 operator-(const Vector4& v) const
    {
        return Vector4(x - v.x, y - v.y, z - v.z, w - v.w);
    }
    Vector4 operator*(const Vector4& v) const
    {
        return Vector4(x * v.x, y * v.y, z * v.z, w * v.w);
    }
    Vector4 operator/(const Vector4& v) const
    {
        return Vector4(x / v.x, y / v.y, z / v.z, w / v.w);
    }
    Vector4 operator*(double s) const { return Vector4(x * s, y * s, z * s, w * s); }
    // Multiplies by one reciprocal, so it may differ in the last bit from four divisions.
    Vector4 operator/(double s) const
    {
        const double inv = 1.0 / s;
        return Vector4(x * inv, y * inv, z * inv, w * inv);
    }
    Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    const Vector4& operator+() const { return *this; }

    Vector4& operator+=(const Vector4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4& operator*=(const Vector4& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        w *= v.w;
        return *this;
    }
    Vector4& operator/=(const Vector4& v)
    {
        x /= v.x;
        y /= v.y;
        z /= v.z;
        w /= v.w;
        return *this;
    }
    Vector4& operator+=(double s)
    {
        x += s;
        y += s;
        z += s;
        w += s;
        return *this;
    }
    Vector4& operator-=(double s)
    {
        x -= s;
        y -= s;
        z -= s;
        w -= s;
        return *this;
    }
    Vector4& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator/=(double s)
    {
        const double inv = 1.0 / s;
        x *= inv;
        y *= inv;
        z *= inv;
        w *= inv;
        return *this;
    }

    // --- Queries ---
    double dotProduct(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    bool isNaN() const { return x != x || y != y || z != z || w != w; }

    // --- Constants ---
    static const Vector4 ZERO;
};

inline constexpr Vector4 Vector4::ZERO{0.0, 0.0, 0.0, 0.0};

static_assert(std::is_standard_layout<Vector4>::value, "Vector4 must be standard layout");
static_assert(std::is_trivially_copyable<Vector4>::value, "Vector4 must be trivially copyable");
static_assert(sizeof(Vector4) == 4 * sizeof(double), "Vector4 components must be contiguous");
static_assert(offsetof(Vector4, y) == sizeof(double) &&
                  offsetof(Vector4, z) == 2 * sizeof(double) &&
                  offsetof(Vector4, w) == 3 * sizeof(double),
              "Vector4 components must lie in declaration order");

// Writes "Vector4(" x ", " y ", " z ", " w ")" with the stream's own formatting.
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Vector4& v);

}  // namespace qor
