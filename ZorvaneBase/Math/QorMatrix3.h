// Matrix3: a 3x3 matrix of doubles for rotations, scales and general linear maps in 3-D.
//
// Entries are stored row by row in m[row][column] and the matrix acts on column vectors, so
// M * v transforms v and the columns of a rotation matrix are the images of the x, y and z
// axes. It is a plain value: the default constructor leaves the entries unset, no invariant is
// kept, nothing allocates, logs or throws. Besides the arithmetic it offers the inverse, Gram-
// Schmidt orthonormalisation, angle-axis and Euler-angle conversions, and the numerical
// decompositions (QDU, singular values, symmetric eigen-solution, spectral norm).
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace qor
{

class ZORVANEBASE_EXPORT Matrix3
{
public:
    // Construction and assignment
    // Leaves the entries unset.
    Matrix3() = default;
    // The nine entries, given row by row.
    // clang-format off
    constexpr Matrix3(double e00, double e01, double e02,
                      double e10, double e11, double e12,
                      double e20, double e21, double e22)
        : m{{e00, e01, e02}, {e10, e11, e12}, {e20, e21, e22}}
    {
    }
    // clang-format on
    // Three rows of three entries.
    constexpr explicit Matrix3(const double arr[3][3])
        : m{{arr[0][0], arr[0][1], arr[0][2]},
            {arr[1][0], arr[1][1], arr[1][2]},
            {arr[2][0], arr[2][1], arr[2][2]}}
    {
    }
    constexpr Matrix3(const Matrix3&) = default;
    Matrix3& operator=(const Matrix3&) = default;

    // Entry access
    // Pointer to the first entry of row r, so M[r][c] is m[r][c]; r is not validated.
    double* operator[](size_t row) { return m[row]; }
    const double* operator[](size_t row) const { return m[row]; }

    // Column c as a vector; c is not validated.
    Vector3 GetColumn(size_t col) const { return Vector3(m[0][col], m[1][col], m[2][col]); }
    void SetColumn(size_t col, const Vector3& v)
    {
        m[0][col] = v.x;
        m[1][col] = v.y;
        m[2][col] = v.z;
    }
    // Makes the three vectors the columns 0, 1 and 2.
    void FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
    {
        SetColumn(0, xAxis);
        SetColumn(1, yAxis);
        SetColumn(2, zAxis);
    }
    // Exchanges all nine entries with other.
    void swap(Matrix3& other)
    {
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
            {
                const double t = m[r][c];
                m[r][c] = other.m[r][c];
                other.m[r][c] = t;
            }
    }

    // Comparison: exact, entry by entry (a NaN entry makes matrices unequal)
    bool operator==(const Matrix3& o) const
    {
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
                if (!(m[r][c] == o.m[r][c]))
                    return false;
        return true;
    }
    bool operator!=(const Matrix3& o) const { return !operator==(o); }

    // Arithmetic
    Matrix3 operator+(const Matrix3& o) const
    {
        return Matrix3(m[0][0] + o.m[0][0], m[0][1] + o.m[0][1], m[0][2] + o.m[0][2],
                       m[1][0] + o.m[1][0], m[1][1] + o.m[1][1], m[1][2] + o.m[1][2],
                       m[2][0] + o.m[2][0], m[2][1] + o.m[2][1], m[2][2] + o.m[2][2]);
    }
    Matrix3 operator-(const Matrix3& o) const
    {
        return Matrix3(m[0][0] - o.m[0][0], m[0][1] - o.m[0][1], m[0][2] - o.m[0][2],
                       m[1][0] - o.m[1][0], m[1][1] - o.m[1][1], m[1][2] - o.m[1][2],
                       m[2][0] - o.m[2][0], m[2][1] - o.m[2][1], m[2][2] - o.m[2][2]);
    }
    // clang-format off
    Matrix3 operator-() const
    {
        return Matrix3(-m[0][0], -m[0][1], -m[0][2],
                       -m[1][0], -m[1][1], -m[1][2],
                       -m[2][0], -m[2][1], -m[2][2]);
    }
    // clang-format on
    // The matrix product: result[r][c] = sum over k of m[r][k] * o[k][c].
    Matrix3 operator*(const Matrix3& o) const
    {
        Matrix3 p;
#if QOR_LANES
        // Columns 0 and 1 of each result row as one lane pair: (a0 o00, a1 o11) plus the
        // swapped row (a1, a0) times (o10, o01) gives (a0 o00 + a1 o10, a0 o01 + a1 o11), then
        // plus a2 times (o20, o21). Column 2 from the pair (a0 o02, a1 o12), summed across, plus
        // a2 o22: every entry in the order above.
        //
        // Both factors are read, and the result written, row by row as a lane pair and a
        // single value, and the lanes are rearranged only by whole-vector shuffles, never
        // taken apart: in a chain of products on either side (m = m * x or m = x * m) the
        // compiler then carries each result in registers into the next product, at -O2 as
        // at -O3. The three rows are written out, since -O2 does not unroll a loop over them.
        Lanes b0, b1, b2, a0, a1, a2;
        __builtin_memcpy(&b0, o.m[0], sizeof b0);
        __builtin_memcpy(&b1, o.m[1], sizeof b1);
        __builtin_memcpy(&b2, o.m[2], sizeof b2);
        const Lanes c01 = {o.m[0][2], o.m[1][2]};
        const double c2 = o.m[2][2];
        __builtin_memcpy(&a0, m[0], sizeof a0);
        __builtin_memcpy(&a1, m[1], sizeof a1);
        __builtin_memcpy(&a2, m[2], sizeof a2);
        const double a02 = m[0][2], a12 = m[1][2], a22 = m[2][2];
        const Lanes diagonal = __builtin_shufflevector(b0, b1, 0, 3);  // (o00, o11)
        const Lanes across = __builtin_shufflevector(b1, b0, 0, 3);    // (o10, o01)
        const auto pair = [&](Lanes a, double a2) {
            const Lanes swapped = __builtin_shufflevector(a, a, 1, 0);
            return (a * diagonal + swapped * across) + Lanes{a2, a2} * b2;
        };
        const auto single = [&](Lanes a, double a2) {
            const Lanes t = a * c01;
            return (t[0] + t[1]) + a2 * c2;
        };
        const Lanes p0 = pair(a0, a02), p1 = pair(a1, a12), p2 = pair(a2, a22);
        const double p02 = single(a0, a02), p12 = single(a1, a12), p22 = single(a2, a22);
        // All nine are formed before the first is written: with the stores in between, a
        // chain m = x * m ran a third slower at -O2.
        __builtin_memcpy(p.m[0], &p0, sizeof p0);
        p.m[0][2] = p02;
        __builtin_memcpy(p.m[1], &p1, sizeof p1);
        p.m[1][2] = p12;
        __builtin_memcpy(p.m[2], &p2, sizeof p2);
        p.m[2][2] = p22;
#else
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
                p.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
#endif
        return p;
    }
    // The column-vector product M * v, each component summed left to right.
    Vector3 operator*(const Vector3& v) const
    {
        const double rx = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
        const double ry = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
        const double rz = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
        Vector3 r;
        StoreLanePair(r.ptr(), rx, ry);
        r.z = rz;
        return r;
    }
    // Every entry times the scalar.
    // clang-format off
    Matrix3 operator*(double s) const
    {
        return Matrix3(m[0][0] * s, m[0][1] * s, m[0][2] * s,
                       m[1][0] * s, m[1][1] * s, m[1][2] * s,
                       m[2][0] * s, m[2][1] * s, m[2][2] * s);
    }
    // clang-format on

    // Linear algebra
    // clang-format off
    Matrix3 Transpose() const
    {
        return Matrix3(m[0][0], m[1][0], m[2][0],
                       m[0][1], m[1][1], m[2][1],
                       m[0][2], m[1][2], m[2][2]);
    }
    // clang-format on
    // Expansion along the first row.
    double Determinant() const
    {
        const double c00 = m[1][1] * m[2][2] - m[2][1] * m[1][2];
        const double c10 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        const double c20 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        return m[0][0] * c00 + m[0][1] * c10 + m[0][2] * c20;
    }
    // Inverse by cofactors into out (which must be another object). Returns false, with out
    // holding the unscaled adjugate, when |det| <= tolerance.
    bool Inverse(Matrix3& out, double tolerance) const;
    // The inverse, or ZERO when |det| <= tolerance.
    Matrix3 Inverse(double tolerance) const;
    // Gram-Schmidt on the columns, in place; unit length only to single precision.
    void Orthonormalize();

    // out[i][j] = u[i] * v[j].
    static void TensorProduct(const Vector3& u, const Vector3& v, Matrix3& out)
    {
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
                out.m[r][c] = u[r] * v[c];
    }

    // Angle and axis
    void ToAngleAxis(Vector3& axis, Radian& angle) const;
    void ToAngleAxis(Vector3& axis, Degree& angle) const;
    // The rotation by angle about axis, which must be unit length (it is not normalised).
    void FromAngleAxis(const Vector3& axis, const Radian& angle);

    // Euler angles. The first, second and third angle belong to the axes named in order;
    // From* builds R1(first) * (R2(second) * R3(third)); To* inverts it and returns false in
    // the gimbal case (second at +-pi/2), where third is 0 and first rebuilds the matrix.
    bool ToEulerAnglesXYZ(Radian& first, Radian& second, Radian& third) const;
    bool ToEulerAnglesXZY(Radian& first, Radian& second, Radian& third) const;
    bool ToEulerAnglesYXZ(Radian& first, Radian& second, Radian& third) const;
    bool ToEulerAnglesYZX(Radian& first, Radian& second, Radian& third) const;
    bool ToEulerAnglesZXY(Radian& first, Radian& second, Radian& third) const;
    bool ToEulerAnglesZYX(Radian& first, Radian& second, Radian& third) const;
    void FromEulerAnglesXYZ(const Radian& first, const Radian& second, const Radian& third);
    void FromEulerAnglesXZY(const Radian& first, const Radian& second, const Radian& third);
    void FromEulerAnglesYXZ(const Radian& first, const Radian& second, const Radian& third);
    void FromEulerAnglesYZX(const Radian& first, const Radian& second, const Radian& third);
    void FromEulerAnglesZXY(const Radian& first, const Radian& second, const Radian& third);
    void FromEulerAnglesZYX(const Radian& first, const Radian& second, const Radian& third);

    // Scale test: true when some column's squared length differs from 1 by more than 1e-4.
    bool hasScale() const;

    // Decompositions
    // M = Q * diag(D) * U with Q orthogonal of determinant +1 and U unit upper triangular;
    // U receives the shear entries (u01, u02, u12).
    void QDUDecomposition(Matrix3& Q, Vector3& D, Vector3& U) const;
    // M = L * diag(S) * R with L and R orthogonal and S >= 0 (not sorted).
    void SingularValueDecomposition(Matrix3& L, Vector3& S, Matrix3& R) const;
    // Sets this matrix to L * diag(S) * R.
    void SingularValueComposition(const Matrix3& L, const Vector3& S, const Matrix3& R);
    // For a symmetric matrix: three unsorted eigenvalues and unit eigenvectors forming a
    // right-handed system.
    void EigenSolveSymmetric(double eigenvalues[3], Vector3 eigenvectors[3]) const;
    // The largest singular value, from the largest root of the characteristic cubic of M^T M.
    double SpectralNorm() const;

    // Constants
    static const Matrix3 ZERO;
    static const Matrix3 IDENTITY;
    // 1e-6 as a single-precision constant.
    static constexpr double EPSILON = double(1e-6f);
    // 1e-4 as a single-precision constant: negligible superdiagonal, relative.
    static constexpr double msSvdEpsilon = double(1e-4f);
    static constexpr uint32_t msSvdMaxIterations = 32;

    double m[3][3];

protected:
    // Decomposition building blocks
    // Reduces A in place to upper bidiagonal form with input = L * A * R.
    static void Bidiagonalize(Matrix3& A, Matrix3& L, Matrix3& R);
    // One implicit-shift sweep on the bidiagonal A, rotations accumulated into L and R.
    static void GolubKahanStep(Matrix3& A, Matrix3& L, Matrix3& R);
    // Householder reduction of this symmetric matrix, which becomes the orthogonal Q.
    void Tridiagonal(double diag[3], double subDiag[3]);
    // Implicit-shift QL iteration, rotations accumulated into this matrix's columns.
    bool QLAlgorithm(double diag[3], double subDiag[3]);
    // The largest real root of x^3 + coeff[2] x^2 + coeff[1] x + coeff[0].
    static double MaxCubicRoot(double coeff[3]);
};

inline constexpr Matrix3 Matrix3::ZERO{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
inline constexpr Matrix3 Matrix3::IDENTITY{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

// Every entry times the scalar.
inline Matrix3 operator*(double s, const Matrix3& mat)
{
    return mat * s;
}

// The row-vector product v * M: (v . column 0, v . column 1, v . column 2).
inline Vector3 operator*(const Vector3& v, const Matrix3& mat)
{
    return Vector3(v.x * mat.m[0][0] + v.y * mat.m[1][0] + v.z * mat.m[2][0],
                   v.x * mat.m[0][1] + v.y * mat.m[1][1] + v.z * mat.m[2][1],
                   v.x * mat.m[0][2] + v.y * mat.m[1][2] + v.z * mat.m[2][2]);
}

// Writes "Matrix3(" and the nine entries row by row, separated by ", ", then ")".
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const Matrix3& mat);

}  // namespace qor
