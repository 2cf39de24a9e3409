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
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <cstddef>
#include <iosfwd>

namespace qor
{

class ZORVANEBASE_EXPORT Matrix4
{
public:
    // Construction
    Matrix4() = default;
    // clang-format off
    constexpr Matrix4(double m00, double m01, double m02, double m03,
                      double m10, double m11, double m12, double m13,
                      double m20, double m21, double m22, double m23,
                      double m30, double m31, double m32, double m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }
    // clang-format on
    // IDENTITY with the upper-left block replaced.
    Matrix4(const Matrix3& m3x3)
    {
        operator=(IDENTITY);
        operator=(m3x3);
    }
    // IDENTITY with the upper-left block set to the quaternion's rotation.
    Matrix4(const Quaternion& rot)
    {
        Matrix3 m3x3;
        rot.ToRotationMatrix(m3x3);
        operator=(IDENTITY);
        operator=(m3x3);
    }

    // clang-format off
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
    // clang-format on
    // The rotation of the upper-left block as a quaternion.
    Quaternion extractQuaternion() const;

    // Products
    // this · m2
    Matrix4 concatenate(const Matrix4& m2) const
    {
        Matrix4 r;
#if QOR_LANES
        // Each result row is a combination of m2's rows, formed as two lane pairs (columns 0
        // and 1, columns 2 and 3), each entry summed over k in order. The row of this matrix
        // is read as two lane pairs and its entries broadcast from them, and m2's rows are
        // read as lane pairs where each term needs them: in a chain of products the compiler
        // then keeps the result rows in registers for the next product and takes m2 from
        // memory, instead of holding all of m2 in registers and the chain on the stack.
        for (int i = 0; i < 4; ++i)
        {
            Lanes a01, a23, b, lo, hi;
            __builtin_memcpy(&a01, m[i], sizeof a01);
            __builtin_memcpy(&a23, m[i] + 2, sizeof a23);
            Lanes a = Lanes{a01[0], a01[0]};
            __builtin_memcpy(&b, m2.m[0], sizeof b);
            lo = a * b;
            __builtin_memcpy(&b, m2.m[0] + 2, sizeof b);
            hi = a * b;
            a = Lanes{a01[1], a01[1]};
            __builtin_memcpy(&b, m2.m[1], sizeof b);
            lo += a * b;
            __builtin_memcpy(&b, m2.m[1] + 2, sizeof b);
            hi += a * b;
            a = Lanes{a23[0], a23[0]};
            __builtin_memcpy(&b, m2.m[2], sizeof b);
            lo += a * b;
            __builtin_memcpy(&b, m2.m[2] + 2, sizeof b);
            hi += a * b;
            a = Lanes{a23[1], a23[1]};
            __builtin_memcpy(&b, m2.m[3], sizeof b);
            lo += a * b;
            __builtin_memcpy(&b, m2.m[3] + 2, sizeof b);
            hi += a * b;
            __builtin_memcpy(r.m[i], &lo, sizeof lo);
            __builtin_memcpy(r.m[i] + 2, &hi, sizeof hi);
        }
#else
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * m2.m[0][j] + m[i][1] * m2.m[1][j] + m[i][2] * m2.m[2][j] +
                            m[i][3] * m2.m[3][j];
#endif
        return r;
    }
    Matrix4 operator*(const Matrix4& m2) const
    {
        return concatenate(m2);
    }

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
    bool operator!=(const Matrix4& m2) const
    {
        return !operator==(m2);
    }

    // Transposition, determinant, adjugate, inverses
    // clang-format off
    Matrix4 transpose() const
    {
        return Matrix4(m[0][0], m[1][0], m[2][0], m[3][0],
                       m[0][1], m[1][1], m[2][1], m[3][1],
                       m[0][2], m[1][2], m[2][2], m[3][2],
                       m[0][3], m[1][3], m[2][3], m[3][3]);
    }
    // clang-format on
    double determinant() const;
    Matrix4 adjoint() const;
    // General inverse by cofactors; a singular matrix gives infinite or NaN entries.
    Matrix4 inverse() const;
    // Inverse of an affine matrix (last row 0, 0, 0, 1, which is assumed, not checked).
    Matrix4 inverseAffine() const;

    // Translation
    Vector3 getTrans() const
    {
        return Vector3(m[0][3], m[1][3], m[2][3]);
    }
    void setTrans(const Vector3& v)
    {
        m[0][3] = v.x;
        m[1][3] = v.y;
        m[2][3] = v.z;
    }
    // IDENTITY with the translation column v.
    void makeTrans(const Vector3& v)
    {
        makeTrans(v.x, v.y, v.z);
    }
    // clang-format off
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
    // clang-format on

    // Queries
    // The last row compares equal to (0, 0, 0, 1).
    bool isAffine() const
    {
        return m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0;
    }
    // A column of the upper-left block whose squared length differs from 1 by more than 1e-4.
    bool hasScale() const;
    bool hasNegativeScale() const
    {
        return determinant() < 0.0;
    }

    // Affine operations (the last row is assumed to be 0, 0, 0, 1)
    Matrix4 concatenateAffine(const Matrix4& m2) const
    {
#if QOR_LANES
        // Columns in pairs, each lane doing exactly the scalar form's operations in its order.
        // Column 2 adds −0.0 where column 3 adds the translation: x + (−0.0) is x for every x.
        const Lanes b0l = {m2.m[0][0], m2.m[0][1]}, b0h = {m2.m[0][2], m2.m[0][3]};
        const Lanes b1l = {m2.m[1][0], m2.m[1][1]}, b1h = {m2.m[1][2], m2.m[1][3]};
        const Lanes b2l = {m2.m[2][0], m2.m[2][1]}, b2h = {m2.m[2][2], m2.m[2][3]};
        Matrix4 r;
        for (int i = 0; i < 3; ++i)
        {
            const Lanes a0 = {m[i][0], m[i][0]}, a1 = {m[i][1], m[i][1]}, a2 = {m[i][2], m[i][2]};
            const Lanes lo = a0 * b0l + a1 * b1l + a2 * b2l;
            const Lanes hi = a0 * b0h + a1 * b1h + a2 * b2h + Lanes{-0.0, m[i][3]};
            r.m[i][0] = lo[0];
            r.m[i][1] = lo[1];
            r.m[i][2] = hi[0];
            r.m[i][3] = hi[1];
        }
        r.m[3][0] = 0.0;
        r.m[3][1] = 0.0;
        r.m[3][2] = 0.0;
        r.m[3][3] = 1.0;
        return r;
#else
        return Matrix4(m[0][0] * m2.m[0][0] + m[0][1] * m2.m[1][0] + m[0][2] * m2.m[2][0],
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
#endif
    }
    // The upper 3x4 rows applied to (v, 1), without division.
    Vector3 transformAffine(const Vector3& v) const
    {
        // Plain on purpose: over many points the compiler transforms two at a time, which a
        // paired store of x and y would prevent.
        return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]);
    }
    // Rows 0 to 2 applied to v; w passes through unchanged.
    Vector4 transformAffine(const Vector4& v) const
    {
        return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w, v.w);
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
    void makeTransform(const Vector3& position, const Vector3& scale,
                       const Quaternion& orientation);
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

// clang-format off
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
// clang-format on

// Inverses: written out in full and inline, with one reciprocal each.
inline Matrix4 Matrix4::inverse() const
{
    const double m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m03 = m[0][3];
    const double m10 = m[1][0], m11 = m[1][1], m12 = m[1][2], m13 = m[1][3];
    const double m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m23 = m[2][3];
    const double m30 = m[3][0], m31 = m[3][1], m32 = m[3][2], m33 = m[3][3];

#if QOR_LANES
    // Two entries per step in two-lane vectors. Each lane does exactly the operations of the
    // scalar form below, in the same order, so the results are identical; a sign applied
    // after the product is folded into the reciprocal (−(a·r) = a·(−r) exactly).

    // 2x2 minors of rows 2 and 3, in pairs.
    const Lanes v01 = Lanes{m20, m20} * Lanes{m31, m32} - Lanes{m21, m22} * Lanes{m30, m30};
    const Lanes v23 = Lanes{m20, m21} * Lanes{m33, m32} - Lanes{m23, m22} * Lanes{m30, m31};
    const Lanes v45 = Lanes{m21, m22} * Lanes{m33, m33} - Lanes{m23, m23} * Lanes{m31, m32};
    const Lanes v0 = {v01[0], v01[0]}, v1 = {v01[1], v01[1]};
    const Lanes v2 = {v23[0], v23[0]}, v3 = {v23[1], v23[1]};
    const Lanes v4 = {v45[0], v45[0]}, v5 = {v45[1], v45[1]};

    // Lane 0 holds the cofactors of column 0 (from row 1), lane 1 those of column 1 (row 0).
    const Lanes r1r0_0 = {m10, m00}, r1r0_1 = {m11, m01}, r1r0_2 = {m12, m02}, r1r0_3 = {m13, m03};
    const Lanes a0 = v5 * r1r0_1 - v4 * r1r0_2 + v3 * r1r0_3;
    const Lanes a1 = v5 * r1r0_0 - v2 * r1r0_2 + v1 * r1r0_3;
    const Lanes a2 = v4 * r1r0_0 - v2 * r1r0_1 + v0 * r1r0_3;
    const Lanes a3 = v3 * r1r0_0 - v1 * r1r0_1 + v0 * r1r0_2;

    const double t00 = +a0[0], t10 = -a1[0], t20 = +a2[0], t30 = -a3[0];
    const double invDet = 1.0 / (t00 * m00 + t10 * m01 + t20 * m02 + t30 * m03);
    const Lanes pn = {invDet, -invDet};
    const Lanes np = {-invDet, invDet};

    const Lanes c0 = a0 * pn;  // d00, d01
    const Lanes c1 = a1 * np;  // d10, d11
    const Lanes c2 = a2 * pn;  // d20, d21
    const Lanes c3 = a3 * np;  // d30, d31

    // Lane 0: minors of rows 1 and 3 (column 2); lane 1: minors of rows 1 and 2 (column 3).
    const Lanes w0 = Lanes{m10, m10} * Lanes{m31, m21} - Lanes{m11, m11} * Lanes{m30, m20};
    const Lanes w1 = Lanes{m10, m10} * Lanes{m32, m22} - Lanes{m12, m12} * Lanes{m30, m20};
    const Lanes w2 = Lanes{m10, m10} * Lanes{m33, m23} - Lanes{m13, m13} * Lanes{m30, m20};
    const Lanes w3 = Lanes{m11, m11} * Lanes{m32, m22} - Lanes{m12, m12} * Lanes{m31, m21};
    const Lanes w4 = Lanes{m11, m11} * Lanes{m33, m23} - Lanes{m13, m13} * Lanes{m31, m21};
    const Lanes w5 = Lanes{m12, m12} * Lanes{m33, m23} - Lanes{m13, m13} * Lanes{m32, m22};

    const Lanes r00 = {m00, m00}, r01 = {m01, m01}, r02 = {m02, m02}, r03 = {m03, m03};
    const Lanes e0 = (w5 * r01 - w4 * r02 + w3 * r03) * pn;  // d02, d03
    const Lanes e1 = (w5 * r00 - w2 * r02 + w1 * r03) * np;  // d12, d13
    const Lanes e2 = (w4 * r00 - w2 * r01 + w0 * r03) * pn;  // d22, d23
    const Lanes e3 = (w3 * r00 - w1 * r01 + w0 * r02) * np;  // d32, d33

    // clang-format off
    return Matrix4(c0[0], c0[1], e0[0], e0[1],
                   c1[0], c1[1], e1[0], e1[1],
                   c2[0], c2[1], e2[0], e2[1],
                   c3[0], c3[1], e3[0], e3[1]);
    // clang-format on
#else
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

    // clang-format off
    return Matrix4(d00, d01, d02, d03,
                   d10, d11, d12, d13,
                   d20, d21, d22, d23,
                   d30, d31, d32, d33);
    // clang-format on
#endif
}

inline Matrix4 Matrix4::inverseAffine() const
{
    const double m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    const double m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];

    // Column 0 of the adjugate and the determinant.
    const double t00 = m22 * m11 - m21 * m12;
    const double t10 = m20 * m12 - m22 * m10;
    const double t20 = m21 * m10 - m20 * m11;

    const double m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
    const double m03 = m[0][3], m13 = m[1][3], m23 = m[2][3];

    // Every remaining cofactor has exactly one factor from row 0, so scaling that row by
    // 1/det scales the whole adjugate. The translation column is −B·t.
#if QOR_LANES
    // Two entries per step in two-lane vectors, each lane doing exactly the operations of the
    // scalar form below, so the results are identical. The operand pairs are gathered before
    // the division so that only arithmetic waits for the reciprocal.
    const Lanes t0t1 = {t00, t10};
    const Lanes a1 = {m02, m00}, b1 = {m21, m22}, c1 = {m01, m02}, d1 = {m22, m20};
    const Lanes a2 = {m01, m02}, b2 = {m12, m10}, c2 = {m02, m00}, d2 = {m11, m12};
    const Lanes a4 = {m01, m00}, b4 = {m20, m11}, c4 = {m00, m01}, d4 = {m21, m10};

    const double invDet = 1.0 / (m00 * t00 + m01 * t10 + m02 * t20);
    const Lanes r = {invDet, invDet};

    const Lanes col0 = t0t1 * r;                       // r00, r10
    const Lanes col1 = (a1 * r) * b1 - (c1 * r) * d1;  // r01, r11
    const Lanes col2 = (a2 * r) * b2 - (c2 * r) * d2;  // r02, r12
    const Lanes row2 = (a4 * r) * b4 - (c4 * r) * d4;  // r21, r22
    const Lanes col3 = -(col0 * Lanes{m03, m03} + col1 * Lanes{m13, m13} + col2 * Lanes{m23, m23});

    const double r00 = col0[0], r01 = col1[0], r02 = col2[0], r03 = col3[0];
    const double r10 = col0[1], r11 = col1[1], r12 = col2[1], r13 = col3[1];
    const double r20 = t20 * invDet, r21 = row2[0], r22 = row2[1];
#else
    const double invDet = 1.0 / (m00 * t00 + m01 * t10 + m02 * t20);
    const double s0 = m00 * invDet, s1 = m01 * invDet, s2 = m02 * invDet;

    const double r00 = t00 * invDet;
    const double r01 = s2 * m21 - s1 * m22;
    const double r02 = s1 * m12 - s2 * m11;
    const double r03 = -(r00 * m03 + r01 * m13 + r02 * m23);

    const double r10 = t10 * invDet;
    const double r11 = s0 * m22 - s2 * m20;
    const double r12 = s2 * m10 - s0 * m12;
    const double r13 = -(r10 * m03 + r11 * m13 + r12 * m23);

    const double r20 = t20 * invDet;
    const double r21 = s1 * m20 - s0 * m21;
    const double r22 = s0 * m11 - s1 * m10;
#endif
    const double r23 = -(r20 * m03 + r21 * m13 + r22 * m23);

    // clang-format off
    return Matrix4(r00, r01, r02, r03,
                   r10, r11, r12, r13,
                   r20, r21, r22, r23,
                   0.0, 0.0, 0.0, 1.0);
    // clang-format on
}

// "Matrix4( row0{a b c d } row1{...} row2{...} row3{...})"
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Matrix4& mat);

}  // namespace qor
