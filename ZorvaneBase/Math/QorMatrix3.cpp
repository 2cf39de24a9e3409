// Matrix3: inverse, orthonormalisation, angle-axis and Euler-angle conversions, scale test and
// stream output. The decompositions live in QorMatrix3Decomposition.cpp.
#include "ZorvaneBase/Math/QorMatrix3.h"

#include <cmath>
#include <ostream>

namespace qor
{

namespace
{

// The elementary rotations about the x, y and z axes (standard cosine and sine).
Matrix3 rotationX(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Matrix3(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

Matrix3 rotationY(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Matrix3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

Matrix3 rotationZ(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Matrix3(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Inverse and orthonormalisation

bool Matrix3::Inverse(Matrix3& out, double tolerance) const
{
    // The adjugate first: out is left holding it when the determinant is too small.
    out.m[0][0] = m[1][1] * m[2][2] - m[2][1] * m[1][2];
    out.m[0][1] = m[2][1] * m[0][2] - m[2][2] * m[0][1];
    out.m[0][2] = m[1][2] * m[0][1] - m[1][1] * m[0][2];
    out.m[1][0] = m[1][2] * m[2][0] - m[2][2] * m[1][0];
    out.m[1][1] = m[0][0] * m[2][2] - m[2][0] * m[0][2];
    out.m[1][2] = m[1][0] * m[0][2] - m[1][2] * m[0][0];
    out.m[2][0] = m[2][1] * m[1][0] - m[1][1] * m[2][0];
    out.m[2][1] = m[2][0] * m[0][1] - m[2][1] * m[0][0];
    out.m[2][2] = m[1][1] * m[0][0] - m[1][0] * m[0][1];

    const double det = m[0][0] * out.m[0][0] + m[0][1] * out.m[1][0] + m[0][2] * out.m[2][0];
    if (std::fabs(det) <= tolerance)
        return false;

    // One reciprocal, nine multiplications.
    const double invDet = 1.0 / det;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            out.m[r][c] *= invDet;
    return true;
}

Matrix3 Matrix3::Inverse(double tolerance) const
{
    Matrix3 inv = ZERO;
    if (!Inverse(inv, tolerance))
        return ZERO;  // singular within the tolerance: no meaningful inverse
    return inv;
}

void Matrix3::Orthonormalize()
{
    // Gram-Schmidt on the columns; InvSqrt works in single precision.
    double invLength = Math::InvSqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
    m[0][0] *= invLength;
    m[1][0] *= invLength;
    m[2][0] *= invLength;

    double dot0 = m[0][0] * m[0][1] + m[1][0] * m[1][1] + m[2][0] * m[2][1];
    m[0][1] -= dot0 * m[0][0];
    m[1][1] -= dot0 * m[1][0];
    m[2][1] -= dot0 * m[2][0];
    invLength = Math::InvSqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1] + m[2][1] * m[2][1]);
    m[0][1] *= invLength;
    m[1][1] *= invLength;
    m[2][1] *= invLength;

    const double dot1 = m[0][1] * m[0][2] + m[1][1] * m[1][2] + m[2][1] * m[2][2];
    dot0 = m[0][0] * m[0][2] + m[1][0] * m[1][2] + m[2][0] * m[2][2];
    m[0][2] -= dot0 * m[0][0] + dot1 * m[0][1];
    m[1][2] -= dot0 * m[1][0] + dot1 * m[1][1];
    m[2][2] -= dot0 * m[2][0] + dot1 * m[2][1];
    invLength = Math::InvSqrt(m[0][2] * m[0][2] + m[1][2] * m[1][2] + m[2][2] * m[2][2]);
    m[0][2] *= invLength;
    m[1][2] *= invLength;
    m[2][2] *= invLength;
}

// ---------------------------------------------------------------------------------------------
// Angle and axis

void Matrix3::ToAngleAxis(Vector3& axis, Radian& angle) const
{
    const double trace = m[0][0] + m[1][1] + m[2][2];
    angle = Math::ACos((trace - 1.0) * 0.5);

    if (!(angle.valueRadians() > 0.0))
    {
        // No rotation: any axis will do.
        axis = Vector3(1.0, 0.0, 0.0);
    }
    else if (angle.valueRadians() < Math::PI)
    {
        axis = Vector3(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]);
        axis.normalise();
    }
    else
    {
        // A half turn: the antisymmetric part vanishes, so read the axis from the largest
        // diagonal entry. The half-inverse factor is kept in single precision.
        if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
        {
            axis.x = 0.5 * std::sqrt(m[0][0] - m[1][1] - m[2][2] + 1.0);
            const float halfInverse = static_cast<float>(0.5 / axis.x);
            axis.y = halfInverse * m[0][1];
            axis.z = halfInverse * m[0][2];
        }
        else if (m[1][1] > m[0][0] && m[1][1] >= m[2][2])
        {
            axis.y = 0.5 * std::sqrt(m[1][1] - m[0][0] - m[2][2] + 1.0);
            const float halfInverse = static_cast<float>(0.5 / axis.y);
            axis.x = halfInverse * m[0][1];
            axis.z = halfInverse * m[1][2];
        }
        else
        {
            axis.z = 0.5 * std::sqrt(m[2][2] - m[0][0] - m[1][1] + 1.0);
            const float halfInverse = static_cast<float>(0.5 / axis.z);
            axis.x = halfInverse * m[0][2];
            axis.y = halfInverse * m[1][2];
        }
    }
}

void Matrix3::ToAngleAxis(Vector3& axis, Degree& angle) const
{
    Radian radians;
    ToAngleAxis(axis, radians);
    angle = Degree(radians.valueRadians() * Math::fRad2Deg);
}

void Matrix3::FromAngleAxis(const Vector3& axis, const Radian& angle)
{
    const double c = std::cos(angle.valueRadians());
    const double s = std::sin(angle.valueRadians());
    const double t = 1.0 - c;
    const double x2 = axis.x * axis.x;
    const double y2 = axis.y * axis.y;
    const double z2 = axis.z * axis.z;
    const double xym = axis.x * axis.y * t;
    const double xzm = axis.x * axis.z * t;
    const double yzm = axis.y * axis.z * t;
    const double xs = axis.x * s;
    const double ys = axis.y * s;
    const double zs = axis.z * s;

    m[0][0] = x2 * t + c;
    m[0][1] = xym - zs;
    m[0][2] = xzm + ys;
    m[1][0] = xym + zs;
    m[1][1] = y2 * t + c;
    m[1][2] = yzm - xs;
    m[2][0] = xzm - ys;
    m[2][1] = yzm + xs;
    m[2][2] = z2 * t + c;
}

// ---------------------------------------------------------------------------------------------
// Euler angles
//
// Each To* function reads the second angle from the one entry that holds its sine. Off the
// poles the other two come from two-argument arc tangents. On a pole (second at +-pi/2) only
// the sum or difference of first and third is determined: third is set to 0 and first is the
// angle that, with third 0, rebuilds the matrix through the From* function of the same order.

bool Matrix3::ToEulerAnglesXYZ(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(m[0][2]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(-m[1][2], m[2][2]);
            third = Math::ATan2(-m[0][1], m[0][0]);
            return true;
        }
        first = Radian(0.0 - Math::ATan2(m[1][0], m[1][1]).valueRadians());
        third = Radian(0.0);
        return false;
    }
    first = Math::ATan2(m[1][0], m[1][1]);
    third = Radian(0.0);
    return false;
}

bool Matrix3::ToEulerAnglesXZY(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(-m[0][1]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(m[2][1], m[1][1]);
            third = Math::ATan2(m[0][2], m[0][0]);
            return true;
        }
        // Rx(a) Rz(-pi/2) has m20 = -sin a, m22 = cos a.
        first = Math::ATan2(-m[2][0], m[2][2]);
        third = Radian(0.0);
        return false;
    }
    // Rx(a) Rz(pi/2) has m20 = sin a, m22 = cos a.
    first = Math::ATan2(m[2][0], m[2][2]);
    third = Radian(0.0);
    return false;
}

bool Matrix3::ToEulerAnglesYXZ(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(-m[1][2]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(m[0][2], m[2][2]);
            third = Math::ATan2(m[1][0], m[1][1]);
            return true;
        }
        // Ry(a) Rx(-pi/2) has m01 = -sin a, m00 = cos a.
        first = Math::ATan2(-m[0][1], m[0][0]);
        third = Radian(0.0);
        return false;
    }
    // Ry(a) Rx(pi/2) has m01 = sin a, m00 = cos a.
    first = Math::ATan2(m[0][1], m[0][0]);
    third = Radian(0.0);
    return false;
}

bool Matrix3::ToEulerAnglesYZX(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(m[1][0]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(-m[2][0], m[0][0]);
            third = Math::ATan2(-m[1][2], m[1][1]);
            return true;
        }
        first = Radian(0.0 - Math::ATan2(m[2][1], m[2][2]).valueRadians());
        third = Radian(0.0);
        return false;
    }
    first = Math::ATan2(m[2][1], m[2][2]);
    third = Radian(0.0);
    return false;
}

bool Matrix3::ToEulerAnglesZXY(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(m[2][1]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(-m[0][1], m[1][1]);
            third = Math::ATan2(-m[2][0], m[2][2]);
            return true;
        }
        first = Radian(0.0 - Math::ATan2(m[0][2], m[0][0]).valueRadians());
        third = Radian(0.0);
        return false;
    }
    first = Math::ATan2(m[0][2], m[0][0]);
    third = Radian(0.0);
    return false;
}

bool Matrix3::ToEulerAnglesZYX(Radian& first, Radian& second, Radian& third) const
{
    second = Math::ASin(-m[2][0]);
    if (second.valueRadians() < Math::HALF_PI)
    {
        if (second.valueRadians() > -Math::HALF_PI)
        {
            first = Math::ATan2(m[1][0], m[0][0]);
            third = Math::ATan2(m[2][1], m[2][2]);
            return true;
        }
        // Rz(a) Ry(-pi/2) has m01 = -sin a, m02 = -cos a.
        first = Math::ATan2(-m[0][1], -m[0][2]);
        third = Radian(0.0);
        return false;
    }
    first = Math::ATan2(-m[0][1], m[0][2]);
    third = Radian(0.0);
    return false;
}

void Matrix3::FromEulerAnglesXYZ(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationX(first.valueRadians()) *
            (rotationY(second.valueRadians()) * rotationZ(third.valueRadians()));
}

void Matrix3::FromEulerAnglesXZY(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationX(first.valueRadians()) *
            (rotationZ(second.valueRadians()) * rotationY(third.valueRadians()));
}

void Matrix3::FromEulerAnglesYXZ(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationY(first.valueRadians()) *
            (rotationX(second.valueRadians()) * rotationZ(third.valueRadians()));
}

void Matrix3::FromEulerAnglesYZX(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationY(first.valueRadians()) *
            (rotationZ(second.valueRadians()) * rotationX(third.valueRadians()));
}

void Matrix3::FromEulerAnglesZXY(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationZ(first.valueRadians()) *
            (rotationX(second.valueRadians()) * rotationY(third.valueRadians()));
}

void Matrix3::FromEulerAnglesZYX(const Radian& first, const Radian& second, const Radian& third)
{
    *this = rotationZ(first.valueRadians()) *
            (rotationY(second.valueRadians()) * rotationX(third.valueRadians()));
}

// ---------------------------------------------------------------------------------------------
// Scale test and text

bool Matrix3::hasScale() const
{
    for (size_t c = 0; c < 3; ++c)
    {
        const double t = m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c];
        if (!Math::RealEqual(t, 1.0, 1e-4))
            return true;
    }
    return false;
}

std::ostream& operator<<(std::ostream& o, const Matrix3& mat)
{
    o << "Matrix3(";
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
        {
            if (r != 0 || c != 0)
                o << ", ";
            o << mat.m[r][c];
        }
    o << ")";
    return o;
}

}  // namespace qor
