#include "ZorvaneBase/Math/QorMatrix4.h"

#include <cmath>
#include <ostream>

namespace qor
{

namespace
{

// Determinant of the 3x3 minor made of the given rows and columns.
inline double MINOR(const Matrix4& m, size_t r0, size_t r1, size_t r2, size_t c0, size_t c1, size_t c2)
{
    return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r2][c1] * m[r1][c2]) -
           m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r2][c0] * m[r1][c2]) +
           m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r2][c0] * m[r1][c1]);
}

} // namespace


double Matrix4::determinant() const
{
    return m[0][0] * MINOR(*this, 1, 2, 3, 1, 2, 3) - m[0][1] * MINOR(*this, 1, 2, 3, 0, 2, 3) +
           m[0][2] * MINOR(*this, 1, 2, 3, 0, 1, 3) - m[0][3] * MINOR(*this, 1, 2, 3, 0, 1, 2);
}

Matrix4 Matrix4::adjoint() const
{
    // Entry (i, j) is the signed minor that omits row j and column i.
    return Matrix4(MINOR(*this, 1, 2, 3, 1, 2, 3), -MINOR(*this, 0, 2, 3, 1, 2, 3),
                   MINOR(*this, 0, 1, 3, 1, 2, 3), -MINOR(*this, 0, 1, 2, 1, 2, 3),

                   -MINOR(*this, 1, 2, 3, 0, 2, 3), MINOR(*this, 0, 2, 3, 0, 2, 3),
                   -MINOR(*this, 0, 1, 3, 0, 2, 3), MINOR(*this, 0, 1, 2, 0, 2, 3),

                   MINOR(*this, 1, 2, 3, 0, 1, 3), -MINOR(*this, 0, 2, 3, 0, 1, 3),
                   MINOR(*this, 0, 1, 3, 0, 1, 3), -MINOR(*this, 0, 1, 2, 0, 1, 3),

                   -MINOR(*this, 1, 2, 3, 0, 1, 2), MINOR(*this, 0, 2, 3, 0, 1, 2),
                   -MINOR(*this, 0, 1, 3, 0, 1, 2), MINOR(*this, 0, 1, 2, 0, 1, 2));
}

Matrix4 Matrix4::inverse() const
{
    const double m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m03 = m[0][3];
    const double m10 = m[1][0], m11 = m[1][1], m12 = m[1][2], m13 = m[1][3];
    const double m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m23 = m[2][3];
    const double m30 = m[3][0], m31 = m[3][1], m32 = m[3][2], m33 = m[3][3];

    // 2x2 minors of rows 2 and 3 give the cofactors of columns 0 and 1 of the inverse.
    double v0 = m20 * m31 - m21 * m30;
    double v1 = m20 * m32 - m22 * m30;
    double v2 = m20 * m33 - m23 * m30;
    double v3 = m21 * m32 - m22 * m31;
    double v4 = m21 * m33 - m23 * m31;
    double v5 = m22 * m33 - m23 * m32;

    const double t00 = +(v5 * m11 - v4 * m12 + v3 * m13);
    const double t10 = -(v5 * m10 - v2 * m12 + v1 * m13);
    const double t20 = +(v4 * m10 - v2 * m11 + v0 * m13);
    const double t30 = -(v3 * m10 - v1 * m11 + v0 * m12);

    // One reciprocal of the determinant (expansion along the first row).
    const double invDet = 1.0 / (t00 * m00 + t10 * m01 + t20 * m02 + t30 * m03);

    const double d00 = t00 * invDet;
    const double d10 = t10 * invDet;
    const double d20 = t20 * invDet;
    const double d30 = t30 * invDet;

    const double d01 = -(v5 * m01 - v4 * m02 + v3 * m03) * invDet;
    const double d11 = +(v5 * m00 - v2 * m02 + v1 * m03) * invDet;
    const double d21 = -(v4 * m00 - v2 * m01 + v0 * m03) * invDet;
    const double d31 = +(v3 * m00 - v1 * m01 + v0 * m02) * invDet;

    // Column 2 from the 2x2 minors of rows 1 and 3.
    v0 = m10 * m31 - m11 * m30;
    v1 = m10 * m32 - m12 * m30;
    v2 = m10 * m33 - m13 * m30;
    v3 = m11 * m32 - m12 * m31;
    v4 = m11 * m33 - m13 * m31;
    v5 = m12 * m33 - m13 * m32;

    const double d02 = +(v5 * m01 - v4 * m02 + v3 * m03) * invDet;
    const double d12 = -(v5 * m00 - v2 * m02 + v1 * m03) * invDet;
    const double d22 = +(v4 * m00 - v2 * m01 + v0 * m03) * invDet;
    const double d32 = -(v3 * m00 - v1 * m01 + v0 * m02) * invDet;

    // Column 3 from the 2x2 minors of rows 1 and 2.
    v0 = m10 * m21 - m11 * m20;
    v1 = m10 * m22 - m12 * m20;
    v2 = m10 * m23 - m13 * m20;
    v3 = m11 * m22 - m12 * m21;
    v4 = m11 * m23 - m13 * m21;
    v5 = m12 * m23 - m13 * m22;

    const double d03 = -(v5 * m01 - v4 * m02 + v3 * m03) * invDet;
    const double d13 = +(v5 * m00 - v2 * m02 + v1 * m03) * invDet;
    const double d23 = -(v4 * m00 - v2 * m01 + v0 * m03) * invDet;
    const double d33 = +(v3 * m00 - v1 * m01 + v0 * m02) * invDet;

    return Matrix4(d00, d01, d02, d03,
                   d10, d11, d12, d13,
                   d20, d21, d22, d23,
                   d30, d31, d32, d33);
}

Matrix4 Matrix4::inverseAffine() const
{
    double m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    double m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];

    double t00 = m22 * m11 - m21 * m12;
    double t10 = m20 * m12 - m22 * m10;
    double t20 = m21 * m10 - m20 * m11;

    double m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];

    const double invDet = 1.0 / (m00 * t00 + m01 * t10 + m02 * t20);

    t00 *= invDet;
    t10 *= invDet;
    t20 *= invDet;

    // Every remaining cofactor has exactly one factor from row 0, so scaling that row
    // scales the whole adjugate.
    m00 *= invDet;
    m01 *= invDet;
    m02 *= invDet;

    const double r00 = t00;
    const double r01 = m02 * m21 - m01 * m22;
    const double r02 = m01 * m12 - m02 * m11;

    const double r10 = t10;
    const double r11 = m00 * m22 - m02 * m20;
    const double r12 = m02 * m10 - m00 * m12;

    const double r20 = t20;
    const double r21 = m01 * m20 - m00 * m21;
    const double r22 = m00 * m11 - m01 * m10;

    const double m03 = m[0][3], m13 = m[1][3], m23 = m[2][3];

    const double r03 = -(r00 * m03 + r01 * m13 + r02 * m23);
    const double r13 = -(r10 * m03 + r11 * m13 + r12 * m23);
    const double r23 = -(r20 * m03 + r21 * m13 + r22 * m23);

    return Matrix4(r00, r01, r02, r03,
                   r10, r11, r12, r13,
                   r20, r21, r22, r23,
                   0.0, 0.0, 0.0, 1.0);
}

Plane Matrix4::operator*(const Plane& p) const
{
    // Planes transform by the inverse transpose.
    const Matrix4 invTrans = inverse().transpose();
    const Vector4 v4(p.normal.x, p.normal.y, p.normal.z, p.d);
    const Vector4 r = invTrans * v4;

    Plane ret;
    ret.normal = Vector3(r.x, r.y, r.z);
    const double fLength = ret.normal.normalise();
    ret.d = r.w / fLength;
    return ret;
}

bool Matrix4::hasScale() const
{
    // Squared column lengths of the upper-left block, checked in column order.
    for (int c = 0; c < 3; ++c)
    {
        const double t = m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c];
        if (!(1e-4 >= std::fabs(1.0 - t)))
            return true;
    }
    return false;
}



std::ostream& operator<<(std::ostream& o, const Matrix4& mat)
{
    o << "Matrix4(";
    for (size_t i = 0; i < 4; ++i)
    {
        o << " row" << unsigned(i) << "{";
        for (size_t j = 0; j < 4; ++j)
            o << mat[i][j] << " ";
        o << "}";
    }
    o << ")";
    return o;
}

} // namespace qor
