// Matrix4: a 4x4 matrix of doubles for homogeneous 3-D transforms.
//
// Row-major, m[row][column], acting on column vectors: an affine transform keeps its
// translation in the last column and has the last row (0, 0, 0, 1); the upper-left 3x3 block
// holds rotation and scale with the scaled axes as its columns. Builds transforms from
// position, scale and orientation, inverts general and affine matrices and transforms points,
// vectors and planes. The default constructor leaves the entries unset. Nothing allocates,
// logs or throws; singular inputs yield infinities or NaN.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <cstddef>
#include <iosfwd>

namespace qor
{

class Quaternion;

class ZORVANEBASE_EXPORT Matrix4
{
public:
    // Construction
    Matrix4() {}
    constexpr Matrix4(double m00, double m01, double m02, double m03,
                      double m10, double m11, double m12, double m13,
                      double m20, double m21, double m22, double m23,
                      double m30, double m31, double m32, double m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }
    // IDENTITY with the upper-left block replaced.
    Matrix4(const Matrix3& m3x3)
    {
        operator=(IDENTITY);
        operator=(m3x3);
    }
    // IDENTITY with the upper-left block set to the quaternion's rotation.
    Matrix4(const Quaternion& rot);

    // Replaces only the upper-left 3x3 block; the last row and column stay.
    void operator=(const Matrix3& mat3)
    {
        m[0][0] = mat3.m[0][0]; m[0][1] = mat3.m[0][1]; m[0][2] = mat3.m[0][2];
        m[1][0] = mat3.m[1][0]; m[1][1] = mat3.m[1][1]; m[1][2] = mat3.m[1][2];
        m[2][0] = mat3.m[2][0]; m[2][1] = mat3.m[2][1]; m[2][2] = mat3.m[2][2];
    }

    void swap(Matrix4& other)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const double t = m[r][c];
                m[r][c] = other.m[r][c];
                other.m[r][c] = t;
            }
    }

    // Access: a pointer to the first entry of a row (the index is not checked)
    double* operator[](size_t iRow) { return m[iRow]; }
    const double* operator[](size_t iRow) const { return m[iRow]; }

    void extract3x3Matrix(Matrix3& m3x3) const
    {
        m3x3.m[0][0] = m[0][0]; m3x3.m[0][1] = m[0][1]; m3x3.m[0][2] = m[0][2];
        m3x3.m[1][0] = m[1][0]; m3x3.m[1][1] = m[1][1]; m3x3.m[1][2] = m[1][2];
        m3x3.m[2][0] = m[2][0]; m3x3.m[2][1] = m[2][1]; m3x3.m[2][2] = m[2][2];
    }
    // The rotation of the upper-left block as a quaternion.
    Quaternion extractQuaternion() const;

    // Products
    // this · m2
    Matrix4 concatenate(const Matrix4& m2) const
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
        {
            const double a0 = m[i][0], a1 = m[i][1], a2 = m[i][2], a3 = m[i][3];
            r.m[i][0] = a0 * m2.m[0][0] + a1 * m2.m[1][0] + a2 * m2.m[2][0] + a3 * m2.m[3][0];
            r.m[i][1] = a0 * m2.m[0][1] + a1 * m2.m[1][1] + a2 * m2.m[2][1] + a3 * m2.m[3][1];
            r.m[i][2] = a0 * m2.m[0][2] + a1 * m2.m[1][2] + a2 * m2.m[2][2] + a3 * m2.m[3][2];
            r.m[i][3] = a0 * m2.m[0][3] + a1 * m2.m[1][3] + a2 * m2.m[2][3] + a3 * m2.m[3][3];
        }
        return r;
    }
    Matrix4 operator*(const Matrix4& m2) const { return concatenate(m2); }

    // The projective transform of a point: divides by w (one reciprocal, no test for 0).
    Vector3 operator*(const Vector3& v) const
    {
        const double fInvW = 1.0 / (m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3]);
        return Vector3((m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3]) * fInvW,
                       (m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3]) * fInvW,
                       (m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]) * fInvW);
    }
    Vector4 operator*(const Vector4& v) const
    {
        return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                       m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w);
    }
    // The plane carried along by this transform, with a normalised normal.
    Plane operator*(const Plane& p) const;

    Matrix4 operator*(double scalar) const
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][j] * scalar;
        return r;
    }

    // Entry-wise arithmetic
    Matrix4 operator+(const Matrix4& m2) const
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][j] + m2.m[i][j];
        return r;
    }
    Matrix4 operator-(const Matrix4& m2) const
    {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][j] - m2.m[i][j];
        return r;
    }

    // Comparison: exact, so a NaN entry makes matrices unequal
    bool operator==(const Matrix4& m2) const
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (!(m[i][j] == m2.m[i][j]))
                    return false;
        return true;
    }
    bool operator!=(const Matrix4& m2) const { return !operator==(m2); }

    // Transposition, determinant, adjugate, inverses
    Matrix4 transpose() const
    {
        return Matrix4(m[0][0], m[1][0], m[2][0], m[3][0],
                       m[0][1], m[1][1], m[2][1], m[3][1],
                       m[0][2], m[1][2], m[2][2], m[3][2],
                       m[0][3], m[1][3], m[2][3], m[3][3]);
    }
    double determinant() const;
    Matrix4 adjoint() const;
    // General inverse by cofactors; a singular matrix gives infinite or NaN entries.
    Matrix4 inverse() const;
    // Inverse of an affine matrix (last row 0, 0, 0, 1, which is assumed, not checked).
    Matrix4 inverseAffine() const;

    // Translation
    Vector3 getTrans() const { return Vector3(m[0][3], m[1][3], m[2][3]); }
    void setTrans(const Vector3& v)
    {
        m[0][3] = v.x;
        m[1][3] = v.y;
        m[2][3] = v.z;
    }
    // IDENTITY with the translation column v.
    void makeTrans(const Vector3& v) { makeTrans(v.x, v.y, v.z); }
    void makeTrans(double tx, double ty, double tz)
    {
        m[0][0] = 1.0; m[0][1] = 0.0; m[0][2] = 0.0; m[0][3] = tx;
        m[1][0] = 0.0; m[1][1] = 1.0; m[1][2] = 0.0; m[1][3] = ty;
        m[2][0] = 0.0; m[2][1] = 0.0; m[2][2] = 1.0; m[2][3] = tz;
        m[3][0] = 0.0; m[3][1] = 0.0; m[3][2] = 0.0; m[3][3] = 1.0;
    }
    static Matrix4 getTrans(const Vector3& v) { return getTrans(v.x, v.y, v.z); }
    static Matrix4 getTrans(double tx, double ty, double tz)
    {
        return Matrix4(1.0, 0.0, 0.0, tx,
                       0.0, 1.0, 0.0, ty,
                       0.0, 0.0, 1.0, tz,
                       0.0, 0.0, 0.0, 1.0);
    }

    // Scale
    // Overwrites the diagonal only (on a rotation this is not rotation times scale).
    void setScale(const Vector3& v)
    {
        m[0][0] = v.x;
        m[1][1] = v.y;
        m[2][2] = v.z;
    }
    static Matrix4 getScale(const Vector3& v) { return getScale(v.x, v.y, v.z); }
    static Matrix4 getScale(double sx, double sy, double sz)
    {
        return Matrix4(sx, 0.0, 0.0, 0.0,
                       0.0, sy, 0.0, 0.0,
                       0.0, 0.0, sz, 0.0,
                       0.0, 0.0, 0.0, 1.0);
    }

    // Queries
    // The last row compares equal to (0, 0, 0, 1).
    bool isAffine() const
    {
        return m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0;
    }
    // A column of the upper-left block whose squared length differs from 1 by more than 1e-4.
    bool hasScale() const;
    bool hasNegativeScale() const { return determinant() < 0.0; }

    // Affine operations (the last row is assumed to be 0, 0, 0, 1)
    Matrix4 concatenateAffine(const Matrix4& m2) const
    {
        return Matrix4(
            m[0][0] * m2.m[0][0] + m[0][1] * m2.m[1][0] + m[0][2] * m2.m[2][0],
            m[0][0] * m2.m[0][1] + m[0][1] * m2.m[1][1] + m[0][2] * m2.m[2][1],
            m[0][0] * m2.m[0][2] + m[0][1] * m2.m[1][2] + m[0][2] * m2.m[2][2],
            m[0][0] * m2.m[0][3] + m[0][1] * m2.m[1][3] + m[0][2] * m2.m[2][3] + m[0][3],

            m[1][0] * m2.m[0][0] + m[1][1] * m2.m[1][0] + m[1][2] * m2.m[2][0],
            m[1][0] * m2.m[0][1] + m[1][1] * m2.m[1][1] + m[1][2] * m2.m[2][1],
            m[1][0] * m2.m[0][2] + m[1][1] * m2.m[1][2] + m[1][2] * m2.m[2][2],
            m[1][0] * m2.m[0][3] + m[1][1] * m2.m[1][3] + m[1][2] * m2.m[2][3] + m[1][3],

            m[2][0] * m2.m[0][0] + m[2][1] * m2.m[1][0] + m[2][2] * m2.m[2][0],
            m[2][0] * m2.m[0][1] + m[2][1] * m2.m[1][1] + m[2][2] * m2.m[2][1],
            m[2][0] * m2.m[0][2] + m[2][1] * m2.m[1][2] + m[2][2] * m2.m[2][2],
            m[2][0] * m2.m[0][3] + m[2][1] * m2.m[1][3] + m[2][2] * m2.m[2][3] + m[2][3],

            0.0, 0.0, 0.0, 1.0);
    }
    // The upper 3x4 rows applied to (v, 1), without division.
    Vector3 transformAffine(const Vector3& v) const
    {
        return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]);
    }
    // Rows 0 to 2 applied to v; w passes through unchanged.
    Vector4 transformAffine(const Vector4& v) const
    {
        return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                       v.w);
    }
    // The upper-left block times v: a direction ignores the translation.
    Vector3 transformDirectionAffine(const Vector3& v) const
    {
        return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
    }

    // Building and taking apart transforms
    // Scale, then rotate, then translate.
    void makeTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation);
    // Undo the translation, then the rotation, then the scale.
    void makeInverseTransform(const Vector3& position, const Vector3& scale,
                              const Quaternion& orientation);
    void decomposition(Vector3& position, Vector3& scale, Quaternion& orientation) const;

    // Constants
    static const Matrix4 ZERO;
    static const Matrix4 ZEROAFFINE;
    static const Matrix4 IDENTITY;
    // Maps clip-space x and y in [-1, 1] to image coordinates in [0, 1], y pointing down.
    static const Matrix4 CLIPSPACE2DTOIMAGESPACE;

    // Data
    double m[4][4];
};

inline constexpr Matrix4 Matrix4::ZERO{0.0, 0.0, 0.0, 0.0,
                                       0.0, 0.0, 0.0, 0.0,
                                       0.0, 0.0, 0.0, 0.0,
                                       0.0, 0.0, 0.0, 0.0};
inline constexpr Matrix4 Matrix4::ZEROAFFINE{0.0, 0.0, 0.0, 0.0,
                                             0.0, 0.0, 0.0, 0.0,
                                             0.0, 0.0, 0.0, 0.0,
                                             0.0, 0.0, 0.0, 1.0};
inline constexpr Matrix4 Matrix4::IDENTITY{1.0, 0.0, 0.0, 0.0,
                                           0.0, 1.0, 0.0, 0.0,
                                           0.0, 0.0, 1.0, 0.0,
                                           0.0, 0.0, 0.0, 1.0};
inline constexpr Matrix4 Matrix4::CLIPSPACE2DTOIMAGESPACE{0.5, 0.0, 0.0, 0.5,
                                                          0.0, -0.5, 0.0, 0.5,
                                                          0.0, 0.0, 1.0, 0.0,
                                                          0.0, 0.0, 0.0, 1.0};

// "Matrix4( row0{a b c d } row1{...} row2{...} row3{...})"
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Matrix4& mat);

} // namespace qor
