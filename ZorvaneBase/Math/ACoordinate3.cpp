#include "ZorvaneBase/Math/ACoordinate3.h"

#include <cmath>

namespace Zorvane
{

using qor::Matrix4;
using qor::Vector2;
using qor::Vector3;

namespace
{

bool allFinite(const Matrix4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m[r][c]))
                return false;
    return true;
}

}  // namespace

// --- Construction ---

ACoordinate3::ACoordinate3(const Vector3& o, const Vector3& dirX, const Vector3& dirY)
{
    Set(o, dirX, dirY);
}

ACoordinate3::ACoordinate3(const Vector3& o, const Vector3& dirZ)
{
    Set(o, dirZ);
}

// --- Building ---

bool ACoordinate3::Set(const Vector3& o, const Vector3& dirX, const Vector3& dirY)
{
    // The arguments may be this system's own members; read them before writing any.
    const Vector3 newOrigin = o;
    Vector3 x = dirX;
    Vector3 z = dirX.crossProduct(dirY);

    bool ok = false;
    if (x.normalise() != 0.0)
    {
        // A NaN length counts as non-zero.
        ok = z.normalise() != 0.0;
    }

    origin = newOrigin;
    axisX = x;
    axisZ = z;
    axisY = z.crossProduct(x);
    return ok;
}

bool ACoordinate3::Set(const Vector2& o, const Vector2& dirX, const Vector2& dirY)
{
    return Set(Vector3(o.x, o.y, 0.0), Vector3(dirX.x, dirX.y, 0.0), Vector3(dirY.x, dirY.y, 0.0));
}

bool ACoordinate3::Set(const Vector3& o, const Vector3& dirZ)
{
    const Vector3 newOrigin = o;
    ZAxisCoordinates(dirZ);
    origin = newOrigin;
    return true;
}

bool ACoordinate3::CreateFromPt(const Vector3& o, const Vector3& pointOnX, const Vector3& pointInXY)
{
    return Set(o, pointOnX - o, pointInXY - o);
}

void ACoordinate3::ZAxisCoordinates(const Vector3& dirZ)
{
    Vector3 z = dirZ;
    if (z.normalise() == 0.0)
        z = Vector3::UNIT_Z;

    // Z x world Z keeps Y horizontal; a vertical Z takes world Y, turned over when Z points down.
    // Formed as the cross product rather than written out as (z.y, -z.x, 0): the two agree in
    // value but not in the sign of zero components, which then carry into X.
    Vector3 y = z.crossProduct(Vector3::UNIT_Z);
    if (y.normalise() == 0.0)
        y = z.z > 0.0 ? Vector3::UNIT_Y : Vector3::NEGATIVE_UNIT_Y;

    Vector3 x = y.crossProduct(z);
    x.normalise();

    axisX = x;
    axisY = y;
    axisZ = z;
}

void ACoordinate3::ResetZaxis()
{
    axisY = axisZ.crossProduct(axisX);
    axisX = axisY.crossProduct(axisZ);
    axisX.normalise();
    axisY.normalise();
    axisZ.normalise();
}

// --- Projections ---

void ACoordinate3::PerpendicularPoint(const Vector3& p, Vector3& q) const
{
    const Vector2 lp = LocalPointXY(p);
    const Vector2 lq = LocalPointXY(q);
    const double dx = lq.x - lp.x;
    const double dy = lq.y - lp.y;
    if (std::fabs(dx) > std::fabs(dy))
        q = PointAt(Vector2(lq.x, lp.y));
    else
        q = PointAt(Vector2(lp.x, lq.y));
}

// --- Matrices ---

bool ACoordinate3::GetWorldMatrix(Matrix4& out) const
{
    // clang-format off
    out = Matrix4(axisX.x, axisY.x, axisZ.x, origin.x,
                  axisX.y, axisY.y, axisZ.y, origin.y,
                  axisX.z, axisY.z, axisZ.z, origin.z,
                  0.0, 0.0, 0.0, 1.0);
    // clang-format on
    return true;
}

Matrix4 ACoordinate3::GetWorldMatrix() const
{
    Matrix4 m;
    GetWorldMatrix(m);
    return m;
}

bool ACoordinate3::GetLocalMatrix(Matrix4& out) const
{
    out = GetWorldMatrix().inverse();
    return allFinite(out);
}

bool ACoordinate3::GetTransformMatrix(const ACoordinate3& other, Matrix4& out) const
{
    out = GetWorldMatrix().concatenate(other.GetWorldMatrix().inverse());
    return allFinite(out);
}

}  // namespace Zorvane
