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
