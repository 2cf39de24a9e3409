// Matrix3 decompositions: QDU (rotation, scale, shear), the singular value decomposition by
// Householder bidiagonalisation and Golub-Kahan sweeps, its composition, the symmetric
// eigen-solution by Householder tridiagonalisation and implicit-shift QL, and the spectral norm.
// All of it is fixed-size arithmetic on stack values with bounded iteration counts.
#include "ZorvaneBase/Math/QorMatrix3.h"

#include <cmath>

namespace qor
{

// ---------------------------------------------------------------------------------------------
// QDU decomposition

void Matrix3::QDUDecomposition(Matrix3& qOut, Vector3& D, Vector3& U) const
{
    // Built in a local so that qOut may be this matrix itself.
    Matrix3 Q;

    // Gram-Schmidt on the columns of this matrix (InvSqrt works in single precision).
    double invLength = Math::InvSqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
    Q.m[0][0] = m[0][0] * invLength;
    Q.m[1][0] = m[1][0] * invLength;
    Q.m[2][0] = m[2][0] * invLength;

    double dot = Q.m[0][0] * m[0][1] + Q.m[1][0] * m[1][1] + Q.m[2][0] * m[2][1];
    Q.m[0][1] = m[0][1] - dot * Q.m[0][0];
    Q.m[1][1] = m[1][1] - dot * Q.m[1][0];
    Q.m[2][1] = m[2][1] - dot * Q.m[2][0];
    invLength =
        Math::InvSqrt(Q.m[0][1] * Q.m[0][1] + Q.m[1][1] * Q.m[1][1] + Q.m[2][1] * Q.m[2][1]);
    Q.m[0][1] *= invLength;
    Q.m[1][1] *= invLength;
    Q.m[2][1] *= invLength;

    dot = Q.m[0][0] * m[0][2] + Q.m[1][0] * m[1][2] + Q.m[2][0] * m[2][2];
    Q.m[0][2] = m[0][2] - dot * Q.m[0][0];
    Q.m[1][2] = m[1][2] - dot * Q.m[1][0];
    Q.m[2][2] = m[2][2] - dot * Q.m[2][0];
    dot = Q.m[0][1] * m[0][2] + Q.m[1][1] * m[1][2] + Q.m[2][1] * m[2][2];
    Q.m[0][2] -= dot * Q.m[0][1];
    Q.m[1][2] -= dot * Q.m[1][1];
    Q.m[2][2] -= dot * Q.m[2][1];
    invLength =
        Math::InvSqrt(Q.m[0][2] * Q.m[0][2] + Q.m[1][2] * Q.m[1][2] + Q.m[2][2] * Q.m[2][2]);
    Q.m[0][2] *= invLength;
    Q.m[1][2] *= invLength;
    Q.m[2][2] *= invLength;

    // Make Q a proper rotation; the sign moves into D.
    const double det = Q.m[0][0] * Q.m[1][1] * Q.m[2][2] + Q.m[0][1] * Q.m[1][2] * Q.m[2][0] +
                       Q.m[0][2] * Q.m[1][0] * Q.m[2][1] - Q.m[0][2] * Q.m[1][1] * Q.m[2][0] -
                       Q.m[0][1] * Q.m[1][0] * Q.m[2][2] - Q.m[0][0] * Q.m[1][2] * Q.m[2][1];
    if (det < 0.0)
    {
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
                Q.m[r][c] = -Q.m[r][c];
    }

    // The upper triangle of Q^T M: its diagonal is the scale, the rest the shear.
    const double r00 = Q.m[0][0] * m[0][0] + Q.m[1][0] * m[1][0] + Q.m[2][0] * m[2][0];
    const double r01 = Q.m[0][0] * m[0][1] + Q.m[1][0] * m[1][1] + Q.m[2][0] * m[2][1];
    const double r11 = Q.m[0][1] * m[0][1] + Q.m[1][1] * m[1][1] + Q.m[2][1] * m[2][1];
    const double r02 = Q.m[0][0] * m[0][2] + Q.m[1][0] * m[1][2] + Q.m[2][0] * m[2][2];
    const double r12 = Q.m[0][1] * m[0][2] + Q.m[1][1] * m[1][2] + Q.m[2][1] * m[2][2];
    const double r22 = Q.m[0][2] * m[0][2] + Q.m[1][2] * m[1][2] + Q.m[2][2] * m[2][2];

    qOut = Q;
    D.x = r00;
    D.y = r11;
    D.z = r22;

    const double invD0 = 1.0 / D.x;
    U.x = r01 * invD0;
    U.y = r02 * invD0;
    U.z = r12 / D.y;
}

// ---------------------------------------------------------------------------------------------
// Singular value decomposition

void Matrix3::Bidiagonalize(Matrix3& A, Matrix3& L, Matrix3& R)
{
    bool identity;

    // First column: a Householder reflection maps it to (*, 0, 0).
    double length =
        std::sqrt(A.m[0][0] * A.m[0][0] + A.m[1][0] * A.m[1][0] + A.m[2][0] * A.m[2][0]);
    if (length > 0.0)
    {
        const double sign = A.m[0][0] > 0.0 ? 1.0 : -1.0;
        const double t1 = A.m[0][0] + sign * length;
        const double invT1 = 1.0 / t1;
        const double h1 = A.m[1][0] * invT1;
        const double h2 = A.m[2][0] * invT1;
        const double t2 = -2.0 / (1.0 + h1 * h1 + h2 * h2);
        const double w0 = t2 * (A.m[0][0] + A.m[1][0] * h1 + A.m[2][0] * h2);
        const double w1 = t2 * (A.m[0][1] + A.m[1][1] * h1 + A.m[2][1] * h2);
        const double w2 = t2 * (A.m[0][2] + A.m[1][2] * h1 + A.m[2][2] * h2);
        A.m[0][0] += w0;
        A.m[0][1] += w1;
        A.m[0][2] += w2;
        A.m[1][1] += h1 * w1;
        A.m[1][2] += h1 * w2;
        A.m[2][1] += h2 * w1;
        A.m[2][2] += h2 * w2;

        L.m[0][0] = 1.0 + t2;
        L.m[0][1] = L.m[1][0] = t2 * h1;
        L.m[0][2] = L.m[2][0] = t2 * h2;
        L.m[1][1] = 1.0 + t2 * h1 * h1;
        L.m[1][2] = L.m[2][1] = t2 * h1 * h2;
        L.m[2][2] = 1.0 + t2 * h2 * h2;
        identity = false;
    }
    else
    {
        L = IDENTITY;
        identity = true;
    }

    // First row: a reflection on columns 1 and 2 maps it to (*, *, 0).
    length = std::sqrt(A.m[0][1] * A.m[0][1] + A.m[0][2] * A.m[0][2]);
    if (length > 0.0)
    {
        const double sign = A.m[0][1] > 0.0 ? 1.0 : -1.0;
        const double t1 = A.m[0][1] + sign * length;
        const double h2 = A.m[0][2] / t1;
        const double t2 = -2.0 / (1.0 + h2 * h2);
        const double w0 = t2 * (A.m[0][1] + A.m[0][2] * h2);
        const double w1 = t2 * (A.m[1][1] + A.m[1][2] * h2);
        const double w2 = t2 * (A.m[2][1] + A.m[2][2] * h2);
        A.m[0][1] += w0;
        A.m[1][1] += w1;
        A.m[1][2] += w1 * h2;
        A.m[2][1] += w2;
        A.m[2][2] += w2 * h2;

        R.m[0][0] = 1.0;
        R.m[0][1] = R.m[1][0] = 0.0;
        R.m[0][2] = R.m[2][0] = 0.0;
        R.m[1][1] = 1.0 + t2;
        R.m[1][2] = R.m[2][1] = t2 * h2;
        R.m[2][2] = 1.0 + t2 * h2 * h2;
    }
    else
    {
        R = IDENTITY;
    }

    // Second column: a reflection on rows 1 and 2 maps it to (*, *, 0).
    length = std::sqrt(A.m[1][1] * A.m[1][1] + A.m[2][1] * A.m[2][1]);
    if (length > 0.0)
    {
        const double sign = A.m[1][1] > 0.0 ? 1.0 : -1.0;
        const double t1 = A.m[1][1] + sign * length;
        const double h2 = A.m[2][1] / t1;
        const double t2 = -2.0 / (1.0 + h2 * h2);
        const double w1 = t2 * (A.m[1][1] + A.m[2][1] * h2);
        const double w2 = t2 * (A.m[1][2] + A.m[2][2] * h2);
        A.m[1][1] += w1;
        A.m[1][2] += w2;
        A.m[2][2] += h2 * w2;

        const double p = 1.0 + t2;
        const double q = t2 * h2;
        const double r = 1.0 + q * h2;
        if (identity)
        {
            L.m[0][0] = 1.0;
            L.m[0][1] = L.m[1][0] = 0.0;
            L.m[0][2] = L.m[2][0] = 0.0;
            L.m[1][1] = p;
            L.m[1][2] = L.m[2][1] = q;
            L.m[2][2] = r;
        }
        else
        {
            for (size_t row = 0; row < 3; ++row)
            {
                const double l1 = L.m[row][1];
                const double l2 = L.m[row][2];
                L.m[row][1] = p * l1 + q * l2;
                L.m[row][2] = q * l1 + r * l2;
            }
        }
    }
}

namespace
{

// The plane rotation that turns (y, z) onto the first axis: sn = z / |(y, z)| and
// cs = −y / |(y, z)|, with the reciprocal length in single precision.
struct Givens
{
    double sn, cs;
};

Givens givensRotation(double y, double z)
{
    const double invLength = Math::InvSqrt(y * y + z * z);
    return Givens{z * invLength, -y * invLength};
}

// Rows a and b of M become cs·a − sn·b and sn·a + cs·b.
void rotateRows(Matrix3& M, size_t a, size_t b, const Givens& g)
{
    for (size_t col = 0; col < 3; ++col)
    {
        const double tmp0 = M[a][col];
        const double tmp1 = M[b][col];
        M[a][col] = g.cs * tmp0 - g.sn * tmp1;
        M[b][col] = g.sn * tmp0 + g.cs * tmp1;
    }
}

// Columns a and b of M become cs·a − sn·b and sn·a + cs·b.
void rotateColumns(Matrix3& M, size_t a, size_t b, const Givens& g)
{
    for (size_t row = 0; row < 3; ++row)
    {
        const double tmp0 = M[row][a];
        const double tmp1 = M[row][b];
        M[row][a] = g.cs * tmp0 - g.sn * tmp1;
        M[row][b] = g.sn * tmp0 + g.cs * tmp1;
    }
}

// Diagonalises the upper-triangular 2x2 block (a, b; 0, c) that sits at rows and columns i and
// i + 1, in closed form: turns columns i, i + 1 of L and rows i, i + 1 of R, and writes the two
// singular values.
void diagonaliseUpperTriangular2x2(double a, double b, double c, size_t i, Matrix3& L, Matrix3& R,
                                   double& s0, double& s1)
{
    const double t = (a * a - c * c + b * b) / (b * c);
    const double tan0 = 0.5 * (t + std::sqrt(t * t + 4.0));
    const double cos0 = Math::InvSqrt(1.0 + tan0 * tan0);
    const double sin0 = tan0 * cos0;
    rotateColumns(L, i, i + 1, Givens{sin0, cos0});

    const double tan1 = (b - c * tan0) / a;
    const double cos1 = Math::InvSqrt(1.0 + tan1 * tan1);
    const double sin1 = -tan1 * cos1;
    rotateRows(R, i, i + 1, Givens{sin1, cos1});

    s0 = cos0 * cos1 * a - sin1 * (cos0 * b - sin0 * c);
    s1 = sin0 * sin1 * a + cos1 * (sin0 * b + cos0 * c);
}

}  // namespace

void Matrix3::GolubKahanStep(Matrix3& A, Matrix3& L, Matrix3& R)
{
    // Shift: the eigenvalue of the lower 2x2 block of A^T A nearer to its last entry.
    const double t11 = A.m[0][1] * A.m[0][1] + A.m[1][1] * A.m[1][1];
    const double t22 = A.m[1][2] * A.m[1][2] + A.m[2][2] * A.m[2][2];
    const double t12 = A.m[1][1] * A.m[1][2];
    const double trace = t11 + t22;
    const double diff = t11 - t22;
    const double discr = std::sqrt(diff * diff + 4.0 * t12 * t12);
    const double root1 = 0.5 * (trace + discr);
    const double root2 = 0.5 * (trace - discr);

    const double shift = std::fabs(root1 - t22) <= std::fabs(root2 - t22) ? root1 : root2;

    // Right rotation on columns 0 and 1, from the first column of A^T A less the shift.
    Givens g = givensRotation(A.m[0][0] * A.m[0][0] - shift, A.m[0][0] * A.m[0][1]);
    double tmp0 = A.m[0][0];
    double tmp1 = A.m[0][1];
    A.m[0][0] = g.cs * tmp0 - g.sn * tmp1;
    A.m[0][1] = g.sn * tmp0 + g.cs * tmp1;
    A.m[1][0] = -g.sn * A.m[1][1];
    A.m[1][1] *= g.cs;
    rotateRows(R, 0, 1, g);

    // Left rotation on rows 0 and 1, removing the bulge at a10.
    g = givensRotation(A.m[0][0], A.m[1][0]);
    A.m[0][0] = g.cs * A.m[0][0] - g.sn * A.m[1][0];
    tmp0 = A.m[0][1];
    tmp1 = A.m[1][1];
    A.m[0][1] = g.cs * tmp0 - g.sn * tmp1;
    A.m[1][1] = g.sn * tmp0 + g.cs * tmp1;
    A.m[0][2] = -g.sn * A.m[1][2];
    A.m[1][2] *= g.cs;
    rotateColumns(L, 0, 1, g);

    // Right rotation on columns 1 and 2, removing the bulge at a02.
    g = givensRotation(A.m[0][1], A.m[0][2]);
    A.m[0][1] = g.cs * A.m[0][1] - g.sn * A.m[0][2];
    tmp0 = A.m[1][1];
    tmp1 = A.m[1][2];
    A.m[1][1] = g.cs * tmp0 - g.sn * tmp1;
    A.m[1][2] = g.sn * tmp0 + g.cs * tmp1;
    A.m[2][1] = -g.sn * A.m[2][2];
    A.m[2][2] *= g.cs;
    rotateRows(R, 1, 2, g);

    // Left rotation on rows 1 and 2, removing the bulge at a21.
    g = givensRotation(A.m[1][1], A.m[2][1]);
    A.m[1][1] = g.cs * A.m[1][1] - g.sn * A.m[2][1];
    tmp0 = A.m[1][2];
    tmp1 = A.m[2][2];
    A.m[1][2] = g.cs * tmp0 - g.sn * tmp1;
    A.m[2][2] = g.sn * tmp0 + g.cs * tmp1;
    rotateColumns(L, 1, 2, g);
}

void Matrix3::SingularValueDecomposition(Matrix3& L, Vector3& S, Matrix3& R) const
{
    Matrix3 A = *this;
    Bidiagonalize(A, L, R);

    bool converged = false;
    for (uint32_t pass = 0; pass < msSvdMaxIterations; ++pass)
    {
        const bool test1 =
            std::fabs(A.m[0][1]) <= msSvdEpsilon * (std::fabs(A.m[0][0]) + std::fabs(A.m[1][1]));
        const bool test2 =
            std::fabs(A.m[1][2]) <= msSvdEpsilon * (std::fabs(A.m[1][1]) + std::fabs(A.m[2][2]));
        if (test1)
        {
            if (test2)
            {
                S.x = A.m[0][0];
                S.y = A.m[1][1];
                S.z = A.m[2][2];
            }
            else
            {
                // The lower 2x2 block is left: diagonalise it in closed form.
                S.x = A.m[0][0];
                diagonaliseUpperTriangular2x2(A.m[1][1], A.m[1][2], A.m[2][2], 1, L, R, S.y, S.z);
            }
            converged = true;
            break;
        }
        if (test2)
        {
            // The upper 2x2 block is left: the same closed form on a00, a01, a11.
            diagonaliseUpperTriangular2x2(A.m[0][0], A.m[0][1], A.m[1][1], 0, L, R, S.x, S.y);
            S.z = A.m[2][2];
            converged = true;
            break;
        }
        GolubKahanStep(A, L, R);
    }

    if (!converged)
    {
        // Out of passes: the diagonal reached so far is the best estimate of the singular
        // values (the superdiagonal is not negligible yet, so the product is approximate).
        S.x = A.m[0][0];
        S.y = A.m[1][1];
        S.z = A.m[2][2];
    }

    // Make the singular values non-negative; the sign moves into the rows of R.
    for (size_t i = 0; i < 3; ++i)
    {
        if (S[i] < 0.0)
        {
            S[i] = -S[i];
            for (size_t col = 0; col < 3; ++col)
                R.m[i][col] = -R.m[i][col];
        }
    }
}

void Matrix3::SingularValueComposition(const Matrix3& L, const Vector3& S, const Matrix3& R)
{
    // T = diag(S) * R, then this = L * T.
    Matrix3 T;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
            T.m[row][col] = S[row] * R.m[row][col];

    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
        {
            double sum = 0.0;
            for (size_t mid = 0; mid < 3; ++mid)
                sum += L.m[row][mid] * T.m[mid][col];
            m[row][col] = sum;
        }
}

// ---------------------------------------------------------------------------------------------
// Symmetric eigen-solution

void Matrix3::Tridiagonal(double diag[3], double subDiag[3])
{
    // Only the upper triangle is read.
    const double a = m[0][0];
    double b = m[0][1];
    double c = m[0][2];
    const double d = m[1][1];
    const double e = m[1][2];
    const double f = m[2][2];

    diag[0] = a;
    subDiag[2] = 0.0;
    if (std::fabs(c) >= EPSILON)
    {
        const double length = std::sqrt(b * b + c * c);
        const double invLength = 1.0 / length;
        b *= invLength;
        c *= invLength;
        const double q = 2.0 * b * e + c * (f - d);
        diag[1] = d + c * q;
        diag[2] = f - c * q;
        subDiag[0] = length;
        subDiag[1] = e - b * q;
        m[0][0] = 1.0;
        m[0][1] = 0.0;
        m[0][2] = 0.0;
        m[1][0] = 0.0;
        m[1][1] = b;
        m[1][2] = c;
        m[2][0] = 0.0;
        m[2][1] = c;
        m[2][2] = -b;
    }
    else
    {
        diag[1] = d;
        diag[2] = f;
        subDiag[0] = b;
        subDiag[1] = e;
        *this = IDENTITY;
    }
}

bool Matrix3::QLAlgorithm(double diag[3], double subDiag[3])
{
    const int maxSweeps = 32;
    for (int i0 = 0; i0 < 3; ++i0)
    {
        int sweep;
        for (sweep = 0; sweep < maxSweeps; ++sweep)
        {
            // The first negligible subdiagonal entry splits the problem.
            int i1;
            for (i1 = i0; i1 <= 1; ++i1)
            {
                const double sum = std::fabs(diag[i1]) + std::fabs(diag[i1 + 1]);
                if (std::fabs(subDiag[i1]) + sum == sum)
                    break;
            }
            if (i1 == i0)
                break;

            double g = (diag[i0 + 1] - diag[i0]) / (2.0 * subDiag[i0]);
            double r = std::sqrt(g * g + 1.0);
            if (g < 0.0)
                g = diag[i1] - diag[i0] + subDiag[i0] / (g - r);
            else
                g = diag[i1] - diag[i0] + subDiag[i0] / (g + r);

            double sn = 1.0;
            double cs = 1.0;
            double p = 0.0;
            for (int i2 = i1 - 1; i2 >= i0; --i2)
            {
                const double f = sn * subDiag[i2];
                const double b = cs * subDiag[i2];
                if (std::fabs(f) >= std::fabs(g))
                {
                    cs = g / f;
                    r = std::sqrt(cs * cs + 1.0);
                    subDiag[i2 + 1] = f * r;
                    sn = 1.0 / r;
                    cs *= sn;
                }
                else
                {
                    sn = f / g;
                    r = std::sqrt(sn * sn + 1.0);
                    subDiag[i2 + 1] = g * r;
                    cs = 1.0 / r;
                    sn *= cs;
                }
                g = diag[i2 + 1] - p;
                r = (diag[i2] - g) * sn + 2.0 * b * cs;
                p = sn * r;
                diag[i2 + 1] = g + p;
                g = cs * r - b;

                for (size_t row = 0; row < 3; ++row)
                {
                    const double x = m[row][i2 + 1];
                    const double y = m[row][i2];
                    m[row][i2 + 1] = sn * y + cs * x;
                    m[row][i2] = cs * y - sn * x;
                }
            }
            diag[i0] -= p;
            subDiag[i0] = g;
            subDiag[i1] = 0.0;
        }
        if (sweep == maxSweeps)
            return false;
    }
    return true;
}

void Matrix3::EigenSolveSymmetric(double eigenvalues[3], Vector3 eigenvectors[3]) const
{
    Matrix3 K = *this;
    double subDiag[3];
    K.Tridiagonal(eigenvalues, subDiag);
    K.QLAlgorithm(eigenvalues, subDiag);

    for (size_t i = 0; i < 3; ++i)
        eigenvectors[i] = K.GetColumn(i);

    // Keep the eigenvector system right-handed.
    const Vector3 cross = eigenvectors[1].crossProduct(eigenvectors[2]);
    if (eigenvectors[0].dotProduct(cross) < 0.0)
        eigenvectors[2] = -eigenvectors[2];
}

// ---------------------------------------------------------------------------------------------
// Spectral norm

double Matrix3::MaxCubicRoot(double coeff[3])
{
    // x^3 + c2 x^2 + c1 x + c0, whose roots are all real (a characteristic polynomial of a
    // symmetric matrix).
    const double c0 = coeff[0];
    const double c1 = coeff[1];
    const double c2 = coeff[2];

    const double discr = c2 * c2 - 3.0 * c1;
    if (discr <= EPSILON)
    {
        // A triple root at the mean of the roots.
        return -c2 * double(1.0f / 3.0f);
    }

    // Newton's method descends monotonically onto the largest root when it starts at or above
    // it, where the cubic and its first two derivatives are all non-negative. Start at 1 when
    // that holds there (for the scaled cubic of SpectralNorm the largest root is at least 1, so
    // then it is exactly 1), otherwise at the bound max(1 + |c2|, 1 + |c1|, |c0|), which no
    // root exceeds. A start below the largest root could converge to a smaller one.
    double x = 1.0;
    const double polyAtOne = c0 + c1 + c2 + 1.0;
    const double slopeAtOne = 3.0 + 2.0 * c2 + c1;
    const double curvatureAtOne = 6.0 + 2.0 * c2;
    if (!(polyAtOne >= 0.0 && slopeAtOne >= 0.0 && curvatureAtOne >= 0.0))
    {
        x = 1.0 + std::fabs(c2);
        const double bound1 = 1.0 + std::fabs(c1);
        const double bound0 = std::fabs(c0);
        if (bound1 > x)
            x = bound1;
        if (bound0 > x)
            x = bound0;
    }
    for (int i = 0; i < 16; ++i)
    {
        const double poly = ((c2 + x) * x + c1) * x + c0;
        if (std::fabs(poly) <= EPSILON)
            return x;
        x -= poly / ((3.0 * x + 2.0 * c2) * x + c1);
    }
    return x;
}

double Matrix3::SpectralNorm() const
{
    // P = M^T M and its largest entry.
    Matrix3 P;
    double pmax = 0.0;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
        {
            double sum = 0.0;
            for (size_t mid = 0; mid < 3; ++mid)
                sum += m[mid][row] * m[mid][col];
            P.m[row][col] = sum;
            if (P.m[row][col] > pmax)
                pmax = P.m[row][col];
        }

    const double invPmax = 1.0 / pmax;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
            P.m[row][col] *= invPmax;

    // The characteristic cubic of the scaled P.
    double coeff[3];
    coeff[0] = -(P.m[0][0] * (P.m[1][1] * P.m[2][2] - P.m[1][2] * P.m[2][1]) +
                 P.m[0][1] * (P.m[2][0] * P.m[1][2] - P.m[1][0] * P.m[2][2]) +
                 P.m[0][2] * (P.m[1][0] * P.m[2][1] - P.m[2][0] * P.m[1][1]));
    coeff[1] = P.m[0][0] * P.m[1][1] - P.m[0][1] * P.m[1][0] + P.m[0][0] * P.m[2][2] -
               P.m[0][2] * P.m[2][0] + P.m[1][1] * P.m[2][2] - P.m[1][2] * P.m[2][1];
    coeff[2] = -(P.m[0][0] + P.m[1][1] + P.m[2][2]);

    const double root = MaxCubicRoot(coeff);
    return std::sqrt(root * pmax);
}

}  // namespace qor
