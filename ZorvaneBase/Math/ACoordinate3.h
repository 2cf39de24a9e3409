// ACoordinate3: a local three-dimensional coordinate system, an origin and three axis
// directions given in world coordinates. Build it from points or directions, map points and
// vectors between world and local coordinates, project points onto its local XY plane and get
// its world, local and relative 4x4 transformation matrices.
//
// The builders (Set, CreateFromPt, ZAxisCoordinates, ResetZaxis) leave the axes unit length,
// mutually perpendicular and right-handed (X x Y = Z) whenever their input is not degenerate.
// Nothing allocates, throws or logs; a degenerate input shows only in the builders' results.
#pragma once

#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

namespace Zorvane
{

class ZORVANEBASE_EXPORT ACoordinate3
{
public:
    // --- Construction ---
    // The world system: origin ZERO and the unit axes.
    constexpr ACoordinate3()
        : origin(qor::Vector3::ZERO),
          axisX(qor::Vector3::UNIT_X),
          axisY(qor::Vector3::UNIT_Y),
          axisZ(qor::Vector3::UNIT_Z)
    {
    }
    // Set(origin, dirX, dirY).
    ACoordinate3(const qor::Vector3& origin, const qor::Vector3& dirX, const qor::Vector3& dirY);
    // ZAxisCoordinates(dirZ) at the given origin.
    ACoordinate3(const qor::Vector3& origin, const qor::Vector3& dirZ);

    // --- Building ---
    // X along dirX, Z along dirX x dirY, Y = Z x X: dirY only picks the side of the XY plane
    // and the sense of Y. False when dirX is zero or parallel to dirY; then Z and Y are zero
    // (or Z is the unnormalised product when dirX is zero).
    bool Set(const qor::Vector3& origin, const qor::Vector3& dirX, const qor::Vector3& dirY);
    // The same in the plane z = 0.
    bool Set(const qor::Vector2& origin, const qor::Vector2& dirX, const qor::Vector2& dirY);
    // ZAxisCoordinates(dirZ) at the given origin; always true.
    bool Set(const qor::Vector3& origin, const qor::Vector3& dirZ);
    // Set(origin, pointOnX - origin, pointInXY - origin).
    bool CreateFromPt(const qor::Vector3& origin, const qor::Vector3& pointOnX,
                      const qor::Vector3& pointInXY);
    // Rebuilds the axes from a Z direction (a zero direction counts as world Z), with Y
    // horizontal: Z x (0, 0, 1), or +-world Y when Z is vertical. The origin stays.
    void ZAxisCoordinates(const qor::Vector3& dirZ);
    // Keeps the direction of Z, turns X into the plane perpendicular to it, rebuilds Y and
    // normalises all three.
    void ResetZaxis();

    // --- Access ---
    void SetOrigion(const qor::Vector3& o) { origin = o; }
    const qor::Vector3& GetOrigion() const { return origin; }
    const qor::Vector3& DirX() const { return axisX; }
    const qor::Vector3& DirY() const { return axisY; }
    const qor::Vector3& DirZ() const { return axisZ; }

    // --- World to local ---
    // The coordinates of the world point p along the axes.
    qor::Vector3 LocalPoint(const qor::Vector3& p) const
    {
        const qor::Vector3 d = p - origin;
        return qor::Vector3(d.dotProduct(axisX), d.dotProduct(axisY), d.dotProduct(axisZ));
    }
    qor::Vector2 LocalPointXY(const qor::Vector3& p) const
    {
        const qor::Vector3 d = p - origin;
        return qor::Vector2(d.dotProduct(axisX), d.dotProduct(axisY));
    }
    // The components of the world vector v along the axes, into each non-null pointer.
    void LocalVector(const qor::Vector3& v, double* x, double* y, double* z) const
    {
        if (x)
            *x = v.dotProduct(axisX);
        if (y)
            *y = v.dotProduct(axisY);
        if (z)
            *z = v.dotProduct(axisZ);
    }
    // Signed height of p above the local XY plane.
    double Distance(const qor::Vector3& p) const { return (p - origin).dotProduct(axisZ); }

    // --- Local to world ---
    qor::Vector3 PointAt(const qor::Vector3& l) const { return PointAt(l.x, l.y, l.z); }
    qor::Vector3 PointAt(double x, double y, double z) const
    {
        return origin + axisX * x + axisY * y + axisZ * z;
    }
    qor::Vector3 PointAt(const qor::Vector2& l) const { return origin + axisX * l.x + axisY * l.y; }
    qor::Vector3 VectorAt(const qor::Vector3& l) const { return VectorAt(l.x, l.y, l.z); }
    qor::Vector3 VectorAt(double x, double y, double z) const
    {
        return axisX * x + axisY * y + axisZ * z;
    }

    // --- Projections ---
    // The projection of p onto the local XY plane.
    qor::Vector3 ClosedPoint(const qor::Vector3& p) const { return PointAt(LocalPointXY(p)); }
    // Moves q into the local XY plane so that the segment from p's projection to q runs along
    // one local axis: the one along which q is farther from p (Y on a tie).
    void PerpendicularPoint(const qor::Vector3& p, qor::Vector3& q) const;

    // --- Matrices ---
    // Columns axisX, axisY, axisZ and origin over the row (0, 0, 0, 1); always true.
    bool GetWorldMatrix(qor::Matrix4& out) const;
    qor::Matrix4 GetWorldMatrix() const;
    // The inverse of the world matrix, mapping world points to local coordinates. The matrix
    // is always written; false when any entry is not finite (degenerate axes).
    bool GetLocalMatrix(qor::Matrix4& out) const;
    // W(this) * W(other)^-1: maps a world point to the world point whose local coordinates in
    // this system equal its local coordinates in other. Always written; false when any entry
    // is not finite.
    bool GetTransformMatrix(const ACoordinate3& other, qor::Matrix4& out) const;

    // --- Tests ---
    // (X x Y) . Z > 0.
    bool IsRightHanded() const { return axisX.crossProduct(axisY).dotProduct(axisZ) > 0.0; }
    // Origin and the three axes each within tolerance per component.
    bool IsEqual(const ACoordinate3& other, double tolerance) const
    {
        return origin.positionEquals(other.origin, tolerance) &&
               axisX.positionEquals(other.axisX, tolerance) &&
               axisY.positionEquals(other.axisY, tolerance) &&
               axisZ.positionEquals(other.axisZ, tolerance);
    }
    // Exact comparison of all twelve components; NaN compares unequal.
    bool operator==(const ACoordinate3& other) const
    {
        return origin == other.origin && axisX == other.axisX && axisY == other.axisY &&
               axisZ == other.axisZ;
    }

    // --- Constants ---
    // The world system, as Set((0,0,0), (1,0,0), (0,1,0)) builds it.
    static const ACoordinate3 UNIT_XYZ;

protected:
    constexpr ACoordinate3(const qor::Vector3& o, const qor::Vector3& x, const qor::Vector3& y,
                           const qor::Vector3& z)
        : origin(o), axisX(x), axisY(y), axisZ(z)
    {
    }

    // --- Data (world coordinates) ---
    qor::Vector3 origin;
    qor::Vector3 axisX;
    qor::Vector3 axisY;
    qor::Vector3 axisZ;
};

inline constexpr ACoordinate3 ACoordinate3::UNIT_XYZ{
    qor::Vector3(0.0, 0.0, 0.0), qor::Vector3(1.0, 0.0, 0.0), qor::Vector3(0.0, 1.0, 0.0),
    qor::Vector3(0.0, 0.0, 1.0)};

}  // namespace Zorvane
