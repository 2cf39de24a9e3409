// Scalar toolbox of the math subsystem: the angle types Radian and Degree, the process-wide
// angle unit that decides how plain numbers are read as angles, sine/tangent lookup tables,
// clamped wrappers of the standard math functions, the library's random source, the circle
// constants and the Gaussian density.
//
// Construct one Math object (Math m; or Math m(size);) before any table lookup
// (Sin/Cos/Tan with fromTable = true) and keep it alive while tables are used. Everything else
// is static and usable at any time.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <list>
#include <utility>
#include <vector>

namespace qor
{

class Degree;
class Vector2;
class Vector3;
class Vector4;
class Matrix3;
class Matrix4;
class Quaternion;
class Plane;
class Ray;
class Sphere;
class AxisAlignedBox;
class PlaneBoundedVolume;

// An angle in radians, stored as one double.
class ZORVANEBASE_EXPORT Radian
{
public:
    // --- Construction ---
    constexpr explicit Radian(double r = 0.0) : mRad(r) {}
    constexpr Radian(const Degree& d);
    Radian& operator=(double r)
    {
        mRad = r;
        return *this;
    }
    Radian& operator=(const Degree& d);

    // --- Access ---
    constexpr double valueRadians() const { return mRad; }
    constexpr double valueDegrees() const;
    // The value in the current angle unit (see Math::setAngleUnit).
    double valueAngleUnits() const;

    // --- Arithmetic ---
    constexpr const Radian& operator+() const { return *this; }
    constexpr Radian operator-() const { return Radian(-mRad); }
    constexpr Radian operator+(const Radian& r) const { return Radian(mRad + r.mRad); }
    constexpr Radian operator-(const Radian& r) const { return Radian(mRad - r.mRad); }
    constexpr Radian operator*(const Radian& r) const { return Radian(mRad * r.mRad); }
    constexpr Radian operator*(double f) const { return Radian(mRad * f); }
    constexpr Radian operator/(double f) const { return Radian(mRad / f); }
    Radian& operator+=(const Radian& r)
    {
        mRad += r.mRad;
        return *this;
    }
    Radian& operator-=(const Radian& r)
    {
        mRad -= r.mRad;
        return *this;
    }
    Radian& operator*=(double f)
    {
        mRad *= f;
        return *this;
    }
    Radian& operator/=(double f)
    {
        mRad /= f;
        return *this;
    }

    // --- Comparison (exact, on the stored radians) ---
    constexpr bool operator<(const Radian& r) const { return mRad < r.mRad; }
    constexpr bool operator<=(const Radian& r) const { return mRad <= r.mRad; }
    constexpr bool operator==(const Radian& r) const { return mRad == r.mRad; }
    constexpr bool operator!=(const Radian& r) const { return mRad != r.mRad; }
    constexpr bool operator>=(const Radian& r) const { return mRad >= r.mRad; }
    constexpr bool operator>(const Radian& r) const { return mRad > r.mRad; }

private:
    double mRad;
};

// An angle in degrees, stored as one double.
class ZORVANEBASE_EXPORT Degree
{
public:
    // --- Construction ---
    constexpr explicit Degree(double d = 0.0) : mDeg(d) {}
    constexpr Degree(const Radian& r);
    Degree& operator=(double d)
    {
        mDeg = d;
        return *this;
    }
    Degree& operator=(const Radian& r);

    // --- Access ---
    constexpr double valueDegrees() const { return mDeg; }
    constexpr double valueRadians() const;
    // The value in the current angle unit (see Math::setAngleUnit).
    double valueAngleUnits() const;

    // --- Arithmetic ---
    constexpr const Degree& operator+() const { return *this; }
    constexpr Degree operator-() const { return Degree(-mDeg); }
    constexpr Degree operator+(const Degree& d) const { return Degree(mDeg + d.mDeg); }
    constexpr Degree operator-(const Degree& d) const { return Degree(mDeg - d.mDeg); }
    constexpr Degree operator*(const Degree& d) const { return Degree(mDeg * d.mDeg); }
    constexpr Degree operator*(double f) const { return Degree(mDeg * f); }
    constexpr Degree operator/(double f) const { return Degree(mDeg / f); }
    Degree& operator+=(const Degree& d)
    {
        mDeg += d.mDeg;
        return *this;
    }
    Degree& operator-=(const Degree& d)
    {
        mDeg -= d.mDeg;
        return *this;
    }
    Degree& operator*=(double f)
    {
        mDeg *= f;
        return *this;
    }
    Degree& operator/=(double f)
    {
        mDeg /= f;
        return *this;
    }

    // --- Comparison (exact, on the stored degrees) ---
    constexpr bool operator<(const Degree& d) const { return mDeg < d.mDeg; }
    constexpr bool operator<=(const Degree& d) const { return mDeg <= d.mDeg; }
    constexpr bool operator==(const Degree& d) const { return mDeg == d.mDeg; }
    constexpr bool operator!=(const Degree& d) const { return mDeg != d.mDeg; }
    constexpr bool operator>=(const Degree& d) const { return mDeg >= d.mDeg; }
    constexpr bool operator>(const Degree& d) const { return mDeg > d.mDeg; }

private:
    double mDeg;
};

// Writes "Radian(" value ")" / "Degree(" value ")" with the stream's own formatting.
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Radian& r);
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Degree& d);

// Scalar functions, tables, angle unit and random source. All members are static except the
// constructor, the destructor and the table builder; all data are public process-wide statics.
class ZORVANEBASE_EXPORT Math
{
public:
    // --- Types ---
    // How plain numbers are read as angles. Fixed 32-bit underlying type: values other than
    // the two below are representable and are read as documented at each conversion.
    enum AngleUnit : int32_t
    {
        ANGLE_UNIT_DEGREE = 0,
        ANGLE_UNIT_RADIAN = 1
    };

    // A random source a host may install with SetRandomValueProvider. The library never owns
    // or deletes it.
    class ZORVANEBASE_EXPORT RandomValueProvider
    {
    public:
        virtual ~RandomValueProvider();
        // The next random value in the range 0 to 1.
        virtual double nextUnitValue() = 0;
    };

    // --- Constants ---
    static constexpr double POS_INFINITY = std::numeric_limits<double>::infinity();
    static constexpr double NEG_INFINITY = -std::numeric_limits<double>::infinity();
    static constexpr double PI = 3.141592653589793;  // 4 * atan(1)
    static constexpr double TWO_PI = PI * 2.0;
    static constexpr double HALF_PI = PI * 0.5;
    static constexpr double fDeg2Rad = PI / 180.0;
    static constexpr double fRad2Deg = 180.0 / PI;
    static constexpr double LOG2 = 0.6931471805599453;  // log(2)

    // --- Process-wide state ---
    static AngleUnit msAngleUnit;
    static int32_t mTrigTableSize;
    // mTrigTableSize / TWO_PI: turns an angle in radians into a table index.
    static double mTrigTableFactor;
    static double* mSinTable;
    static double* mTanTable;
    // Installed random source; null means the standard generator.
    static RandomValueProvider* mRandProvider;

    // --- Construction and tables ---
    // Builds the process-wide tables with tableSize entries each and resets the angle unit to
    // degrees. A size beyond the signed 32-bit range throws std::bad_alloc (a
    // std::bad_array_new_length). A later Math object replaces the tables of an earlier one.
    explicit Math(unsigned int tableSize = 4096);
    // Releases the tables this object built, if the statics still point at them.
    ~Math();
    Math(const Math&) = delete;
    Math& operator=(const Math&) = delete;

    // --- Trigonometry ---
    static double Sin(double radians, bool fromTable = false)
    {
        return fromTable ? SinTable(radians) : std::sin(radians);
    }
    static double Sin(const Radian& radians, bool fromTable = false)
    {
        return Sin(radians.valueRadians(), fromTable);
    }
    static double Cos(double radians, bool fromTable = false)
    {
        return fromTable ? SinTable(radians + HALF_PI) : std::cos(radians);
    }
    static double Cos(const Radian& radians, bool fromTable = false)
    {
        return Cos(radians.valueRadians(), fromTable);
    }
    static double Tan(double radians, bool fromTable = false)
    {
        return fromTable ? TanTable(radians) : std::tan(radians);
    }
    static double Tan(const Radian& radians, bool fromTable = false)
    {
        return Tan(radians.valueRadians(), fromTable);
    }

    // Clamped: arguments at or below -1 (and NaN) give the lower end of the range.
    static Radian ACos(double x)
    {
        if (!(x > -1.0))
            return Radian(PI);
        if (x < 1.0)
            return Radian(std::acos(x));
        return Radian(0.0);
    }
    static Radian ASin(double x)
    {
        if (!(x > -1.0))
            return Radian(-HALF_PI);
        if (x < 1.0)
            return Radian(std::asin(x));
        return Radian(HALF_PI);
    }
    static Radian ATan(double x) { return Radian(std::atan(x)); }
    static Radian ATan2(double y, double x) { return Radian(std::atan2(y, x)); }

    // --- Angle units ---
    static void setAngleUnit(AngleUnit unit) { msAngleUnit = unit; }
    static AngleUnit getAngleUnit() { return msAngleUnit; }
    static double DegreesToRadians(double degrees) { return fDeg2Rad * degrees; }
    static double RadiansToDegrees(double radians) { return fRad2Deg * radians; }
    // Any unit other than degrees counts as radians here...
    static double AngleUnitsToRadians(double units)
    {
        return msAngleUnit != ANGLE_UNIT_DEGREE ? units : fDeg2Rad * units;
    }
    static double RadiansToAngleUnits(double radians)
    {
        return msAngleUnit != ANGLE_UNIT_DEGREE ? radians : fRad2Deg * radians;
    }
    // ...and any unit other than radians counts as degrees here.
    static double AngleUnitsToDegrees(double units)
    {
        return msAngleUnit == ANGLE_UNIT_RADIAN ? fRad2Deg * units : units;
    }
    static double DegreesToAngleUnits(double degrees)
    {
        return msAngleUnit == ANGLE_UNIT_RADIAN ? fDeg2Rad * degrees : degrees;
    }

    // --- Scalar functions ---
    static double Abs(double x) { return std::fabs(x); }
    static Radian Abs(const Radian& r) { return Radian(std::fabs(r.valueRadians())); }
    static Degree Abs(const Degree& d) { return Degree(std::fabs(d.valueDegrees())); }
    // The most negative int has no positive counterpart and is returned unchanged.
    static int IAbs(int x) { return x < 0 ? static_cast<int>(0u - static_cast<unsigned>(x)) : x; }
    static double Ceil(double x) { return std::ceil(x); }
    static double Floor(double x) { return std::floor(x); }
    // Single-precision ceil/floor truncated to int; NaN and values outside the int range give
    // INT_MIN, the x86 conversion result.
    static int ICeil(float x) { return floatToInt(std::ceil(x)); }
    static int IFloor(float x) { return floatToInt(std::floor(x)); }
    static double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }
    static Radian Sign(const Radian& r) { return Radian(Sign(r.valueRadians())); }
    static Degree Sign(const Degree& d) { return Degree(Sign(d.valueDegrees())); }
    static int ISign(int x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
    static double Sqr(double x) { return x * x; }
    static double Sqrt(double x) { return std::sqrt(x); }
    static Radian Sqrt(const Radian& r) { return Radian(std::sqrt(r.valueRadians())); }
    static Degree Sqrt(const Degree& d) { return Degree(std::sqrt(d.valueDegrees())); }
    // Computed in single precision and widened: InvSqrt(2.0) == 0.7071067690849304.
    static double InvSqrt(double x)
    {
        const float f = static_cast<float>(x);
        const float r = 1.0f / std::sqrt(f);
        return static_cast<double>(r);
    }
    static double Exp(double x) { return std::exp(x); }
    static double Log(double x) { return std::log(x); }
    static double Pow(double base, double exponent) { return std::pow(base, exponent); }
    static double Log2(double x) { return std::log(x) / LOG2; }
    static double LogN(double base, double x) { return std::log(x) / std::log(base); }
    static bool isNaN(double x) { return x != x; }
    // 0 below 0, 1 above 1, else x; NaN passes through.
    static float saturate(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
    static double saturate(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
    // tolerance >= |b - a|; false when either value is NaN.
    static bool RealEqual(double a, double b,
                          double tolerance = std::numeric_limits<double>::epsilon())
    {
        return tolerance >= std::fabs(b - a);
    }

    // --- Random numbers ---
    static void SetRandomValueProvider(RandomValueProvider* provider) { mRandProvider = provider; }
    // A value in [0, 1]: the provider's, or the standard generator's 0 ... 32767 mapped onto
    // 0 ... 1 in single precision (both ends included).
    static double UnitRandom()
    {
        if (mRandProvider)
            return mRandProvider->nextUnitValue();
        const float u = static_cast<float>(msStandardRandom()) / 32767.0f;
        return static_cast<double>(u);
    }
    static double RangeRandom(double low, double high) { return (high - low) * UnitRandom() + low; }
    static double SymmetricRandom() { return 2.0 * UnitRandom() - 1.0; }

    // --- Density ---
    static double gaussianDistribution(double x, double offset, double scale)
    {
        const double d = x - offset;
        const double nom = std::exp(d * d / (-2.0 * (scale * scale)));
        const double denom = std::sqrt(2.0 * PI) * scale;
        return nom / denom;
    }

    // --- Intersection tests (defined in QorMathIntersection.cpp) ---
    // Ray tests return (hit, t) with the hit point origin + direction * t. The slab and the
    // triangle tests also come inline, with the same results, in QorMathInline.h.
    // Ray and plane: (t >= 0, t); a parallel ray gives (false, 0).
    static std::pair<bool, double> intersects(const Ray& ray, const Plane& plane);
    // Ray and sphere: the nearer non-negative hit; an origin inside is a hit at 0 when
    // hitFromInside is true (otherwise the exit); a sphere wholly behind the ray is a miss.
    static std::pair<bool, double> intersects(const Ray& ray, const Sphere& sphere,
                                              bool hitFromInside);
    // Ray and box by its faces: (true, 0) from inside, else the nearest face hit.
    static std::pair<bool, double> intersects(const Ray& ray, const AxisAlignedBox& box);
    // Ray and box by slabs: entry and exit parameters through the optional pointers.
    static bool intersects(const Ray& ray, const AxisAlignedBox& box, double* d1, double* d2);
    // Ray and triangle a, b, c with the given normal; the flags accept hits from the side the
    // normal points to (positive) and from behind (negative). Edges count as hits.
    static std::pair<bool, double> intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                              const Vector3& c, const Vector3& normal,
                                              bool acceptPositive, bool acceptNegative);
    // The same with the normal (b - a) x (c - a).
    static std::pair<bool, double> intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                              const Vector3& c, bool acceptPositive,
                                              bool acceptNegative);
    // Ray and the convex volume bounded by the planes: (true, 0) from inside, else the entry
    // parameter; positiveOutside tells that the positive side of each plane is outside.
    static std::pair<bool, double> intersects(const Ray& ray, const std::list<Plane>& planes,
                                              bool positiveOutside);
    static std::pair<bool, double> intersects(const Ray& ray, const std::vector<Plane>& planes,
                                              bool positiveOutside);
    // Sphere and box, sphere and plane, plane and box: touching counts.
    static bool intersects(const Sphere& sphere, const AxisAlignedBox& box);
    static bool intersects(const Sphere& sphere, const Plane& plane);
    static bool intersects(const Plane& plane, const AxisAlignedBox& box);

    // Point in triangle by winding, edges and vertices included (tolerance 1e-3f).
    static bool pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b,
                             const Vector2& c);
    static bool pointInTri3D(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                             const Vector3& normal);

    // Face normals of the triangle a, b, c: (b - a) x (c - a), normalised or not; the
    // Vector4 forms add the plane constant -(n . a) as w.
    static Vector3 calculateBasicFaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);
    static Vector3 calculateBasicFaceNormalWithoutNormalize(const Vector3& a, const Vector3& b,
                                                            const Vector3& c);
    static Vector4 calculateFaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);
    static Vector4 calculateFaceNormalWithoutNormalize(const Vector3& a, const Vector3& b,
                                                       const Vector3& c);
    // The unit tangent of a textured triangle: positions p1, p2, p3 with texture coordinates
    // (tu1, tv1), (tu2, tv2), (tu3, tv3).
    static Vector3 calculateTangentSpaceVector(const Vector3& p1, const Vector3& p2,
                                               const Vector3& p3, double tu1, double tv1,
                                               double tu2, double tv2, double tu3, double tv3);

    // --- Builders (defined in QorMathBuilders.cpp) ---
    // Distance from the origin (not the centre) to the farthest corner of the box's stored
    // minimum and maximum, whatever its extent; an infinite box gives +infinity.
    static double boundingRadiusFromAABB(const AxisAlignedBox& aabb);
    // The reflection about the plane, built from its normal as given (a true reflection only
    // for a unit normal).
    static Matrix4 buildReflectionMatrix(const Plane& p);
    // The view matrix of a camera at position with the given orientation: the inverse of its
    // rigid transform, followed by the reflection when one is given (it may be null).
    static Matrix4 makeViewMatrix(const Vector3& position, const Quaternion& orientation,
                                  const Matrix4* reflectMatrix);

protected:
    // --- Tables ---
    // Fills both tables for the current mTrigTableSize.
    void buildTrigTables();

    // Index of an angle: trunc(factor * x) mod size for x >= 0, mirrored from the end of the
    // table for x < 0 (and NaN), so a tiny negative angle reads the last entry. Angles whose
    // scaled value leaves the int range (and NaN) still land inside the table.
    static int32_t tableIndex(double x)
    {
        const int32_t size = mTrigTableSize;
        int32_t idx;
        if (x >= 0.0)
        {
            idx = floatToInt(mTrigTableFactor * x) % size;
        }
        else
        {
            idx = size - (floatToInt(-(mTrigTableFactor * x)) % size) - 1;
        }
        // Only out-of-range angles (converted to INT_MIN) can leave [0, size) above.
        if (idx < 0)
            idx += size;
        else if (idx >= size)
            idx -= size;
        return idx;
    }
    static double SinTable(double radians) { return mSinTable[tableIndex(radians)]; }
    static double TanTable(double radians) { return mTanTable[tableIndex(radians)]; }

    // --- Standard random source ---
    // Returns the standard generator's value reduced to 0 ... 32767 (std::rand() % 32768 by
    // default). Tests may point it elsewhere to force particular values.
    using StandardRandomFunction = int (*)();
    static StandardRandomFunction msStandardRandom;

    // Truncation toward zero; NaN and values outside the int range give INT_MIN.
    static int floatToInt(double v)
    {
        if (v > -2147483649.0 && v < 2147483648.0)
            return static_cast<int>(v);
        return std::numeric_limits<int>::min();
    }

private:
    // The tables this object built (released by the destructor only while still installed).
    double* mOwnSinTable = nullptr;
    double* mOwnTanTable = nullptr;
};

// --- Radian / Degree conversions (need Math's constants) ---
inline constexpr Radian::Radian(const Degree& d) : mRad(d.valueRadians()) {}
inline Radian& Radian::operator=(const Degree& d)
{
    mRad = d.valueRadians();
    return *this;
}
inline constexpr double Radian::valueDegrees() const
{
    return mRad * Math::fRad2Deg;
}
inline double Radian::valueAngleUnits() const
{
    return Math::RadiansToAngleUnits(mRad);
}

inline constexpr Degree::Degree(const Radian& r) : mDeg(r.valueDegrees()) {}
inline Degree& Degree::operator=(const Radian& r)
{
    mDeg = r.valueDegrees();
    return *this;
}
inline constexpr double Degree::valueRadians() const
{
    return mDeg * Math::fDeg2Rad;
}
inline double Degree::valueAngleUnits() const
{
    return Math::DegreesToAngleUnits(mDeg);
}

}  // namespace qor
