/*
 * Carries the heavier Matrix4 work: cofactor expansion, plane transformation, a scale test, text
 * output, and building a transform or its inverse from position, scale and orientation. The
 * determinant and adjugate share one 3x3 minor helper, which expects row and column indices in
 * ascending order, since swapping two flips the sign. The two builders overwrite all sixteen
 * entries, so they may run on a default-constructed matrix, and given the same arguments they
 * produce matrices that undo each other up to rounding.
 */
#include "ZorvaneBase/Math/QorMatrix4.h"

#include <cmath>
#include <ostream>

namespace qor
{

namespace
{

// Determinant of the 3x3 minor made of the given rows and columns.
inline double MINOR(const Matrix4& m, size_t r0, size_t r1, size_t r2, size_t c0, size_t c1,
                    size_t c2)
{
    return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r2][c1] * m[r1][c2]) -
           m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r2][c0] * m[r1][c2]) +
           m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r2][c0] * m[r1][c1]);
}

}  // namespace

Quaternion Matrix4::extractQuaternion() const
{
    Matrix3 m3x3;
    // Scale is not divided out here: the block reaches the quaternion conversion exactly as
    // stored.
    extract3x3Matrix(m3x3);
    Quaternion q;
    q.FromRotationMatrix(m3x3);
    return q;
}

double Matrix4::determinant() const
{
    // Expansion along row 0: each minor drops row 0 and the column of its factor, with alternating
    // signs.
    return m[0][0] * MINOR(*this, 1, 2, 3, 1, 2, 3) - m[0][1] * MINOR(*this, 1, 2, 3, 0, 2, 3) +
           m[0][2] * MINOR(*this, 1, 2, 3, 0, 1, 3) - m[0][3] * MINOR(*this, 1, 2, 3, 0, 1, 2);
}

// No division takes place, so a singular matrix still gets finite entries from moderate input. For
// diag(2, 3, 4, 1), entry (0, 0) is 12 and the determinant 24, giving 1/2 in the inverse.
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

Plane Matrix4::operator*(const Plane& p) const
{
    // Planes transform by the inverse transpose.
    const Matrix4 invTrans = inverse().transpose();
    const Vector4 v4(p.normal.x, p.normal.y, p.normal.z, p.d);
    const Vector4 r = invTrans * v4;

    Plane ret;
    ret.normal = Vector3(r.x, r.y, r.z);
    const double fLength = ret.normal.normalise();
    // The offset must shrink with the normal to keep the same plane. Doubling all axes turns
    // normal (0, 0, 1), d = -3 into (0, 0, 0.5), -3, then (0, 0, 1), -6.
    ret.d = r.w / fLength;
    return ret;
}

bool Matrix4::hasScale() const
{
    // Squared column lengths of the upper-left block, checked in column order.
    for (int c = 0; c < 3; ++c)
    {
        const double t = m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c];
        // Written as a negated test so that a NaN length counts as scale. A factor of 1.0001
        // squares to about 1.0002 and is reported; a mirrored axis of length 1 is not.
        if (!(1e-4 >= std::fabs(1.0 - t)))
            return true;
    }
    return false;
}

void Matrix4::makeTransform(const Vector3& position, const Vector3& scale,
                            const Quaternion& orientation)
{
    Matrix3 rot3x3;
    orientation.ToRotationMatrix(rot3x3);

    // Each column of the rotation scaled by the matching scale component.
    m[0][0] = rot3x3[0][0] * scale.x;
    m[0][1] = rot3x3[0][1] * scale.y;
    m[0][2] = rot3x3[0][2] * scale.z;
    m[0][3] = position.x;
    m[1][0] = rot3x3[1][0] * scale.x;
    m[1][1] = rot3x3[1][1] * scale.y;
    m[1][2] = rot3x3[1][2] * scale.z;
    m[1][3] = position.y;
    m[2][0] = rot3x3[2][0] * scale.x;
    m[2][1] = rot3x3[2][1] * scale.y;
    m[2][2] = rot3x3[2][2] * scale.z;
    m[2][3] = position.z;

    // This last row is what inverseAffine and the other affine operations assume.
    m[3][0] = 0.0;
    m[3][1] = 0.0;
    m[3][2] = 0.0;
    m[3][3] = 1.0;
}

void Matrix4::makeInverseTransform(const Vector3& position, const Vector3& scale,
                                   const Quaternion& orientation)
{
    // Each scale component must be non-zero, or infinities spread into the result.
    const Vector3 invScale(1.0 / scale.x, 1.0 / scale.y, 1.0 / scale.z);
    const Quaternion invRot = orientation.Inverse();

    // The translation undone, rotated back, then unscaled.
    Vector3 invTranslate = invRot * -position;
    // Unscaling has to follow the rotation, because the scale acts along the unrotated axes. With
    // no rotation, scale 2 and position x = 4, this gives -2, so x = 6 maps back to 6 * 0.5 - 2 =
    // 1.
    invTranslate *= invScale;

    Matrix3 rot3x3;
    invRot.ToRotationMatrix(rot3x3);

    // Each row of the inverse rotation scaled by the matching inverse scale.
    m[0][0] = invScale.x * rot3x3[0][0];
    m[0][1] = invScale.x * rot3x3[0][1];
    m[0][2] = invScale.x * rot3x3[0][2];
    m[0][3] = invTranslate.x;
    m[1][0] = invScale.y * rot3x3[1][0];
    m[1][1] = invScale.y * rot3x3[1][1];
    m[1][2] = invScale.y * rot3x3[1][2];
    m[1][3] = invTranslate.y;
    m[2][0] = invScale.z * rot3x3[2][0];
    m[2][1] = invScale.z * rot3x3[2][1];
    m[2][2] = invScale.z * rot3x3[2][2];
    m[2][3] = invTranslate.z;

    m[3][0] = 0.0;
    m[3][1] = 0.0;
    m[3][2] = 0.0;
    m[3][3] = 1.0;
}

// Entries print with the stream's current precision, so the text may not reproduce the doubles
// exactly.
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

}  // namespace qor
