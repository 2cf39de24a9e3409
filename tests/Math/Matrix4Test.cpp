/*
 * Checks 4x4 matrix arithmetic in two ways: against small values worked out by hand, and against
 * plain reference functions that spell out each formula in a fixed order. The hand-worked tests
 * share two constant matrices, one affine and one not, and copy them before changing anything, so
 * no test depends on another having run. The reference tests draw many generated matrices, run the
 * library and the reference on the same input and demand equal bits, not merely close values.
 * Regrouping a sum, or swapping a reciprocal for a division, on one side alone can therefore make
 * them fail. Chained variants feed results back in as operands, so that a difference can carry on
 * into later steps.
 */
#include "ZorvaneBase/Math/QorMatrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include "MathTestUtil.h"

using qor::Matrix3;
using qor::Matrix4;
using qor::Plane;
using qor::Quaternion;
using qor::Radian;
using qor::Vector3;
using qor::Vector4;

namespace
{

using namespace zorvane_test;

// NaN is unequal to everything, itself included; the comparison test relies on that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// clang-format off
// A general, well-conditioned, non-affine matrix.
const Matrix4 kGeneral(2, 1, 0, 3,
                       0, 3, 1, -1,
                       1, 0, 4, 2,
                       0.5, 1, 0, 5);

// An affine matrix with rotation-like, scaled and sheared block and a translation.
const Matrix4 kAffine(0, -2, 0, 1,
                      3, 0, 0.5, 2,
                      0, 0, 4, 3,
                      0, 0, 0, 1);
// clang-format on

}  // namespace

// ---- Constants ----------------------------------------------------------------------------

TEST(Matrix4, ConstantsHoldTheirEntries)
{
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
        {
            EXPECT_EQ(Matrix4::ZERO[r][c], 0.0);
            EXPECT_EQ(Matrix4::IDENTITY[r][c], r == c ? 1.0 : 0.0);
            EXPECT_EQ(Matrix4::ZEROAFFINE[r][c], r == 3 && c == 3 ? 1.0 : 0.0);
        }
    // Maps x to 0.5x + 0.5 and y to 0.5 - 0.5y and leaves z alone, so the range -1..1 becomes 0..1
    // with y turned over.
    ExpectMatrixEq(Matrix4::CLIPSPACE2DTOIMAGESPACE,
                   Matrix4(0.5, 0, 0, 0.5, 0, -0.5, 0, 0.5, 0, 0, 1, 0, 0, 0, 0, 1), "clip");
}

TEST(Matrix4, ClipSpaceMapsToImageSpace)
{
    struct Case
    {
        // Worked for the first case: x = 0.5 * -1 + 0.5 = 0 and y = -0.5 * -1 + 0.5 = 1, so the
        // lower left clip corner lands at (0, 1).
        Vector3 clip, image;
    };
    const Case cases[] = {
        {{-1, -1, 0}, {0, 1, 0}},
        {{1, 1, 0}, {1, 0, 0}},
        {{0, 0, 0.25}, {0.5, 0.5, 0.25}},
        {{-1, 1, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // The last row is (0, 0, 0, 1), so w is 1 and the dividing product must agree with the
        // affine one.
        ExpectVecEq(Matrix4::CLIPSPACE2DTOIMAGESPACE * c.clip, c.image, "point");
        ExpectVecEq(Matrix4::CLIPSPACE2DTOIMAGESPACE.transformAffine(c.clip), c.image, "affine");
    }
}

// ---- Construction and access --------------------------------------------------------------

TEST(Matrix4, EntriesAreGivenRowByRow)
{
    // The value encodes its place as 10 * row + column, so a transposed layout shows at once:
    // a[1][2] must be 12, where a transposed one would hold 21.
    const Matrix4 a(0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33);
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
        {
            EXPECT_EQ(a[r][c], double(10 * r + c));
            EXPECT_EQ(a.m[r][c], double(10 * r + c));
        }
    Matrix4 b = Matrix4::IDENTITY;
    // Writing through operator[] must reach the same storage that m exposes, so the row it gives
    // cannot be a copy.
    b[2][1] = 7.0;
    EXPECT_EQ(b.m[2][1], 7.0);
}

TEST(Matrix4, Matrix3BlockConversions)
{
    const Matrix3 block(1, 2, 3, 4, 5, 6, 7, 8, 9);

    ExpectMatrixEq(Matrix4(block), Matrix4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1),
                   "constructor");

    // Assignment replaces only the block: translation and last row stay.
    Matrix4 t = Matrix4::getTrans(10, 20, 30);
    // A last row other than (0, 0, 0, 1) makes the next check able to tell "left alone" from
    // "reset to affine".
    t[3][1] = 0.5;
    t = block;
    ExpectMatrixEq(t, Matrix4(1, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30, 0, 0.5, 0, 1), "assignment");

    // Starts from known zeros, so a nonzero entry that was not copied is caught.
    Matrix3 out(Matrix3::ZERO);
    kGeneral.extract3x3Matrix(out);
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(out[r][c], kGeneral[r][c]);
}

TEST(Matrix4, SwapExchangesAllEntries)
{
    Matrix4 a = kGeneral;
    Matrix4 b = Matrix4::IDENTITY;
    a.swap(b);
    ExpectMatrixEq(a, Matrix4::IDENTITY, "a");
    ExpectMatrixEq(b, kGeneral, "b");
}

// ---- Arithmetic and comparison ------------------------------------------------------------

TEST(Matrix4, EntryWiseArithmetic)
{
    // The operands are constants and the results new matrices; the entries are small binary
    // fractions, so exact comparison is justified.
    const Matrix4 sum = kGeneral + Matrix4::IDENTITY;
    const Matrix4 diff = kGeneral - Matrix4::IDENTITY;
    const Matrix4 scaled = kGeneral * 2.0;
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
        {
            const double id = r == c ? 1.0 : 0.0;
            EXPECT_EQ(sum[r][c], kGeneral[r][c] + id);
            EXPECT_EQ(diff[r][c], kGeneral[r][c] - id);
            EXPECT_EQ(scaled[r][c], kGeneral[r][c] * 2.0);
        }
}

TEST(Matrix4, ComparisonIsExact)
{
    EXPECT_TRUE(kGeneral == kGeneral);
    EXPECT_FALSE(kGeneral != kGeneral);
    Matrix4 other = kGeneral;
    // Moves the last entry from 5 to the next larger double, the smallest change possible. A
    // comparison with any tolerance, or one that skips the last entry, would still call the two
    // equal.
    other[3][3] = std::nextafter(other[3][3], 10.0);
    EXPECT_FALSE(kGeneral == other);
    EXPECT_TRUE(kGeneral != other);
    // One NaN must make a matrix unequal even to itself. A shortcut by address or by raw bytes
    // would answer "equal" here and break the agreement with the comparison of doubles.
    Matrix4 withNaN = Matrix4::IDENTITY;
    withNaN[1][2] = kNaN;
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(Matrix4, ProductIsRowTimesColumn)
{
    // First entry as an example: row (1, 2, 3, 4) times column (2, 0, 1, 0) is 2 + 0 + 3 + 0 = 5.
    // The factors do not commute, so swapped operands would show.
    const Matrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Matrix4 b(2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 1, 0);
    const Matrix4 expected(5, 10, 5, 9, 17, 22, 13, 25, 29, 34, 21, 41, 41, 46, 29, 57);
    ExpectMatrixEq(a * b, expected, "operator*");
    ExpectMatrixEq(a.concatenate(b), expected, "concatenate");
    ExpectMatrixEq(Matrix4::IDENTITY * a, a, "identity left");
    ExpectMatrixEq(a * Matrix4::IDENTITY, a, "identity right");
}

TEST(Matrix4, AffineProductMatchesTheFullProduct)
{
    // Scales first, then translates. Both factors are affine, which is the condition for the short
    // product to equal the full one.
    const Matrix4 b = Matrix4::getTrans(1, -2, 0.5) * Matrix4::getScale(2, 3, 4);
    ExpectMatrixEq(kAffine.concatenateAffine(b), kAffine * b, "affine pair");
    ExpectMatrixEq(b.concatenateAffine(kAffine), b * kAffine, "reversed");

    // The last row is set, not computed.
    Matrix4 notAffine = kAffine;
    notAffine[3][0] = 9.0;
    // Neither operand is affine here. The full product would give 9 * 2 + 1 * 0.5 = 18.5 at
    // [3][0], yet the affine one must write 0 there.
    const Matrix4 r = notAffine.concatenateAffine(kGeneral);
    EXPECT_EQ(r[3][0], 0.0);
    EXPECT_EQ(r[3][1], 0.0);
    EXPECT_EQ(r[3][2], 0.0);
    EXPECT_EQ(r[3][3], 1.0);
}

// The affine product entry by entry in the plain written order; the library may compute
// several entries at once but must give the same bits, signed zeros and NaNs included.
Matrix4 ReferenceConcatenateAffine(const Matrix4& a, const Matrix4& b)
{
    // All sixteen entries are assigned below, so the result does not depend on what the default
    // constructor leaves behind.
    Matrix4 r;
    for (size_t i = 0; i < 3; ++i)
    {
        // The sum runs left to right, and another grouping may round differently. The term a[i][3]
        // * 0 is left out on purpose: with an infinite a[i][3] it would turn the entry into NaN,
        // and adding +0 would turn a sum of -0 into +0.
        r[i][0] = a[i][0] * b[0][0] + a[i][1] * b[1][0] + a[i][2] * b[2][0];
        r[i][1] = a[i][0] * b[0][1] + a[i][1] * b[1][1] + a[i][2] * b[2][1];
        r[i][2] = a[i][0] * b[0][2] + a[i][1] * b[1][2] + a[i][2] * b[2][2];
        // The translation of a is added last and unmultiplied, standing for a[i][3] * 1. Row 3 of
        // b is never read, so b need not be affine.
        r[i][3] = a[i][0] * b[0][3] + a[i][1] * b[1][3] + a[i][2] * b[2][3] + a[i][3];
    }
    r[3][0] = r[3][1] = r[3][2] = 0.0;
    r[3][3] = 1.0;
    return r;
}

namespace
{

// The general product entry by entry in the plain written order.
Matrix4 ReferenceConcatenate(const Matrix4& a, const Matrix4& b)
{
    // Unlike the affine reference, this reads all four rows of b and keeps all four terms, even
    // where a factor is zero, because 0 times infinity is NaN and must show up in the result.
    Matrix4 r;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    return r;
}

// A factor for a chain of products: mostly ordinary entries in [-1, 1), now and then a matrix
// with awkward ones; affine when asked.
Matrix4 ChainFactor(MathValues& source, bool affine)
{
    // One draw decides for the whole matrix. With draws spread evenly over [-1, 1) this picks 0.03
    // / 2 = 1.5 % of the factors. Rarity matters in a chain: a NaN tends to spread through the
    // later products and would hide rounding differences.
    const bool awkward = source.uniform() < -0.97;
    Matrix4 m;
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            m[r][c] = awkward ? source.next() : source.uniform();
    // The last row is overwritten after all sixteen draws, so affine and general factors take the
    // same number of values from the source.
    if (affine)
    {
        m[3][0] = m[3][1] = m[3][2] = 0.0;
        m[3][3] = 1.0;
    }
    return m;
}

// The affine transform of a point in the plain written order.
Vector3 ReferenceTransformAffine(const Matrix4& m, const Vector3& v)
{
    // Takes the point's w as 1, so column 3 is added as it stands, and last. Row 3 is not read and
    // there is no division.
    return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
                   m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
                   m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]);
}

}  // namespace

TEST(Matrix4, AffinePointTransformIsBitIdenticalToTheWrittenOrder)
{
    MathValues source(10);
    for (int n = 0; n < 300000; ++n)
    {
        const Matrix4 m = source.matrix4();
        const Vector3 v = source.vector();
        // ASSERT leaves the test at the first mismatch, so a broken formula gives one message with
        // its case number and not hundreds of thousands.
        ASSERT_TRUE(SameBits(m.transformAffine(v), ReferenceTransformAffine(m, v))) << "case " << n;
    }
    // A point carried through a chain of transforms, each result the next one's input.
    for (int chain = 0; chain < 2000; ++chain)
    {
        // The order in which arguments are evaluated is unspecified, so which draw becomes x may
        // differ between compilers. Copying p into expected makes both chains start equal either
        // way.
        Vector3 p(source.uniform(), source.uniform(), source.uniform());
        Vector3 expected = p;
        for (int step = 0; step < 48; ++step)
        {
            const Matrix4 m = ChainFactor(source, true);
            // Input and output are the same variable, so the result must not be written over p
            // before p has been read. Entries of magnitude at most 1 grow a coordinate to at most
            // 3|p| + 1 per step, about 1e23 after 48 steps, so ordinary factors cannot overflow.
            p = m.transformAffine(p);
            expected = ReferenceTransformAffine(m, expected);
        }
        // Compared only after the last step; nothing reads p between the transforms except the
        // next transform.
        ASSERT_TRUE(SameBits(p, expected)) << "chain " << chain;
    }
}

TEST(Matrix4, AffineProductIsBitIdenticalToTheWrittenOrder)
{
    MathValues source(7);
    for (int n = 0; n < 200000; ++n)
    {
        // The matrices are not forced to be affine: both sides ignore row 3 of their operands and
        // set the row of the result.
        const Matrix4 a = source.matrix4();
        const Matrix4 b = source.matrix4();
        ASSERT_TRUE(SameBits(a.concatenateAffine(b), ReferenceConcatenateAffine(a, b)))
            << "case " << n;
    }
}

TEST(Matrix4, ProductIsBitIdenticalToTheWrittenOrder)
{
    MathValues source(8);
    for (int n = 0; n < 200000; ++n)
    {
        const Matrix4 a = source.matrix4();
        const Matrix4 b = source.matrix4();
        ASSERT_TRUE(SameBits(a * b, ReferenceConcatenate(a, b))) << "case " << n;
        ASSERT_TRUE(SameBits(a.concatenate(b), ReferenceConcatenate(a, b))) << "case " << n;
        // Passes one object as both operands, a case the two products above do not cover.
        ASSERT_TRUE(SameBits(a * a, ReferenceConcatenate(a, a))) << "square, case " << n;
    }
}

// Each product feeding the next, from the left, from the right and from both sides in one step,
// as a transform hierarchy does: there the rows of the result stay in registers, and the bits
// must still be those of the written order.
TEST(Matrix4, ChainedProductsAreBitIdenticalToTheWrittenOrder)
{
    MathValues source(9);
    for (int chain = 0; chain < 1000; ++chain)
    {
        // Odd chains use the affine product and even ones the general product, 500 of each.
        const bool affine = chain % 2 == 1;
        const Matrix4 start = ChainFactor(source, affine);
        // Every accumulator and its reference begin with the same bits, so a later difference can
        // only come from the products.
        Matrix4 left = start, right = start, expectedLeft = start, expectedRight = start;
        Matrix4 both = start, expectedBoth = start;
        for (int step = 0; step < 32; ++step)
        {
            const Matrix4 m = ChainFactor(source, affine);
            const Matrix4 n = ChainFactor(source, affine);
            if (affine)
            {
                left = left.concatenateAffine(m);
                right = m.concatenateAffine(right);
                // The inner result is used directly as the right operand of the outer product. The
                // reference nests in the same way, which it must: floating-point products are not
                // associative, so (m * both) * n could end in other bits.
                both = m.concatenateAffine(both.concatenateAffine(n));
                expectedLeft = ReferenceConcatenateAffine(expectedLeft, m);
                expectedRight = ReferenceConcatenateAffine(m, expectedRight);
                expectedBoth =
                    ReferenceConcatenateAffine(m, ReferenceConcatenateAffine(expectedBoth, n));
            }
            else
            {
                left = left * m;
                right = m * right;
                // Two products per step make 64 in a chain. With entries of magnitude at most 1
                // each product grows them at most fourfold, so they stay below 4^64, about 3.4e38,
                // far from overflow.
                both = m * (both * n);
                expectedLeft = ReferenceConcatenate(expectedLeft, m);
                expectedRight = ReferenceConcatenate(m, expectedRight);
                expectedBoth = ReferenceConcatenate(m, ReferenceConcatenate(expectedBoth, n));
            }
        }
        ASSERT_TRUE(SameBits(left, expectedLeft)) << "r = r * m, chain " << chain;
        ASSERT_TRUE(SameBits(right, expectedRight)) << "r = m * r, chain " << chain;
        ASSERT_TRUE(SameBits(both, expectedBoth)) << "r = m * (r * n), chain " << chain;
    }
}

// ---- Vector products ----------------------------------------------------------------------

TEST(Matrix4, PointTransformDividesByW)
{
    // For an affine matrix the division is by 1.
    const Vector3 p(1.5, -2, 3);
    // By hand: x = -2 * -2 + 1 = 5, y = 3 * 1.5 + 0.5 * 3 + 2 = 8, z = 4 * 3 + 3 = 15.
    ExpectVecEq(kAffine * p, kAffine.transformAffine(p), "affine");
    ExpectVecEq(kAffine * p, Vector3(5, 8, 15), "value");

    Matrix4 projective = Matrix4::IDENTITY;
    // With this last row w becomes z. The point (2, 4, 2) gets w = 2 and is divided down to (1, 2,
    // 1); without the division it would come back unchanged.
    projective[3][2] = 1.0;
    projective[3][3] = 0.0;
    ExpectVecEq(projective * Vector3(2, 4, 2), Vector3(1, 2, 1), "projective");
}

TEST(Matrix4, Vector4Products)
{
    const Vector4 v(1, 2, 3, 4);
    const Vector4 full = kGeneral * v;
    // The sums list the terms in column order. A Vector4 keeps its w, here 22.5, and is not
    // divided by it as a Vector3 is.
    EXPECT_EQ(full.x, 2 + 2 + 0 + 12.0);
    EXPECT_EQ(full.y, 0 + 6 + 3 - 4.0);
    EXPECT_EQ(full.z, 1 + 0 + 12 + 8.0);
    EXPECT_EQ(full.w, 0.5 + 2 + 0 + 20.0);

    // The affine form passes w through even for a non-affine matrix.
    const Vector4 affine = kGeneral.transformAffine(v);
    // The incoming w still weights the translation: x includes 3 * 4 = 12, so x, y and z equal the
    // full product and only w differs.
    EXPECT_EQ(affine.x, full.x);
    EXPECT_EQ(affine.y, full.y);
    EXPECT_EQ(affine.z, full.z);
    EXPECT_EQ(affine.w, 4.0);
}

TEST(Matrix4, DirectionsIgnoreTheTranslation)
{
    // As a point, (1, 1, 1) would go to (-1, 5.5, 7); leaving out the translation (1, 2, 3) gives
    // (-2, 3.5, 4).
    ExpectVecEq(kAffine.transformDirectionAffine(Vector3(1, 1, 1)), Vector3(-2, 3.5, 4), "dir");
    ExpectVecEq(Matrix4::getTrans(5, 6, 7).transformDirectionAffine(Vector3(1, 2, 3)),
                Vector3(1, 2, 3), "translation only");
}

// ---- Determinant, adjugate, inverses ------------------------------------------------------

TEST(Matrix4, DeterminantAndAdjugate)
{
    EXPECT_EQ(Matrix4::IDENTITY.determinant(), 1.0);
    EXPECT_EQ(Matrix4::ZERO.determinant(), 0.0);
    EXPECT_EQ(Matrix4::getScale(2, 3, 4).determinant(), 24.0);
    // The first and third rows add up to twice the second, so the rows are dependent. Small
    // integers are exact in a double, hence an exact 0 and not just a tiny value.
    EXPECT_EQ(Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16).determinant(), 0.0);
    // Swapping two rows of the identity flips the sign.
    EXPECT_EQ(Matrix4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1).determinant(), -1.0);
    // kGeneral, expanded by hand along the first row.
    EXPECT_EQ(kGeneral.determinant(), 113.0);

    // adjugate · M = det · I
    const Matrix4 prod = kGeneral.adjoint() * kGeneral;
    ExpectMatrixNear(prod, Matrix4::IDENTITY * kGeneral.determinant(), 1e-12, "adj*M");
    // The adjugate of a diagonal matrix holds the products of the other entries.
    ExpectMatrixEq(Matrix4::getScale(2, 3, 4).adjoint(),
                   Matrix4(12, 0, 0, 0, 0, 8, 0, 0, 0, 0, 6, 0, 0, 0, 0, 24), "diagonal");
}

TEST(Matrix4, InverseOfTranslationIsExact)
{
    // The determinant is 1, so its reciprocal is exact and the result can be compared without a
    // tolerance.
    const Matrix4 t = Matrix4::getTrans(1, 2, 3);
    ExpectMatrixEq(t.inverse(), Matrix4::getTrans(-1, -2, -3), "inverse");
    ExpectMatrixEq(t.inverseAffine(), Matrix4::getTrans(-1, -2, -3), "inverseAffine");
    // The scales are powers of two. The determinant is 2 * 4 * 0.5 = 4 and its reciprocal 0.25 is
    // exact; a factor of 3 would bring in rounding.
    ExpectMatrixEq(Matrix4::getScale(2, 4, 0.5).inverse(), Matrix4::getScale(0.5, 0.25, 2),
                   "scale");
    ExpectMatrixEq(Matrix4::IDENTITY.inverse(), Matrix4::IDENTITY, "identity");
}

TEST(Matrix4, InverseUndoesTheMatrix)
{
    // The determinants are 113 and 24, whose reciprocals are not exact doubles, so a tolerance is
    // needed. Both orders are checked because they round differently.
    ExpectMatrixNear(kGeneral.inverse() * kGeneral, Matrix4::IDENTITY, 1e-14, "left");
    ExpectMatrixNear(kGeneral * kGeneral.inverse(), Matrix4::IDENTITY, 1e-14, "right");
    ExpectMatrixNear(kAffine.inverseAffine() * kAffine, Matrix4::IDENTITY, 1e-15, "affine left");
    ExpectMatrixNear(kAffine * kAffine.inverseAffine(), Matrix4::IDENTITY, 1e-15, "affine right");
    ExpectMatrixNear(kAffine.inverseAffine(), kAffine.inverse(), 1e-15, "affine vs general");
    EXPECT_TRUE(kAffine.inverseAffine().isAffine());
}

TEST(Matrix4, InverseOfASingularMatrixIsNotFinite)
{
    // The determinant is 0 and its reciprocal infinite; every cofactor is 0 as well, and 0 times
    // infinity is NaN in all sixteen entries. The inverse reports a singular matrix through its
    // values.
    const Matrix4 inv = Matrix4::ZERO.inverse();
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_TRUE(std::isnan(inv[r][c])) << r << "," << c;

    // Flattening y makes the block singular. Only one non-finite entry is demanded, and only
    // within the 3x3 block, since the last row is still that of an affine matrix.
    const Matrix4 flat = Matrix4::getScale(1, 0, 1).inverseAffine();
    bool anyNonFinite = false;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            anyNonFinite = anyNonFinite || !std::isfinite(flat[r][c]);
    EXPECT_TRUE(anyNonFinite);
}

namespace
{

// The general inverse in the plain written order: cofactors of columns 0 and 1 from the 2x2
// minors of rows 2 and 3, the determinant along the first row, one reciprocal, then columns 2
// and 3 from the minors of rows 1 and 3 and of rows 1 and 2.
Matrix4 ReferenceInverse(const Matrix4& a)
{
    const double m00 = a[0][0], m01 = a[0][1], m02 = a[0][2], m03 = a[0][3];
    const double m10 = a[1][0], m11 = a[1][1], m12 = a[1][2], m13 = a[1][3];
    const double m20 = a[2][0], m21 = a[2][1], m22 = a[2][2], m23 = a[2][3];
    const double m30 = a[3][0], m31 = a[3][1], m32 = a[3][2], m33 = a[3][3];
    Matrix4 r;

    // The minors v0 to v5 belong to the column pairs 01, 02, 03, 12, 13 and 23, in that order. The
    // loop below keeps the same order, so the cofactor expressions can be read side by side.
    double v0 = m20 * m31 - m21 * m30, v1 = m20 * m32 - m22 * m30, v2 = m20 * m33 - m23 * m30;
    double v3 = m21 * m32 - m22 * m31, v4 = m21 * m33 - m23 * m31, v5 = m22 * m33 - m23 * m32;
    const double t00 = +(v5 * m11 - v4 * m12 + v3 * m13);
    // The minus stands before the whole sum. Folding it into the terms would change the sign of a
    // zero: -(a - b) is -0 when a equals b, while b - a is +0.
    const double t10 = -(v5 * m10 - v2 * m12 + v1 * m13);
    const double t20 = +(v4 * m10 - v2 * m11 + v0 * m13);
    const double t30 = -(v3 * m10 - v1 * m11 + v0 * m12);
    // Entries are multiplied by one rounded reciprocal. Dividing by the determinant rounds once,
    // not twice, and can differ in the last bit.
    const double inv = 1.0 / (t00 * m00 + t10 * m01 + t20 * m02 + t30 * m03);
    r[0][0] = t00 * inv;
    r[1][0] = t10 * inv;
    r[2][0] = t20 * inv;
    r[3][0] = t30 * inv;
    // Column 1 reuses the same minors with row 0 in place of row 1 and the signs reversed.
    r[0][1] = -(v5 * m01 - v4 * m02 + v3 * m03) * inv;
    r[1][1] = +(v5 * m00 - v2 * m02 + v1 * m03) * inv;
    r[2][1] = -(v4 * m00 - v2 * m01 + v0 * m03) * inv;
    r[3][1] = +(v3 * m00 - v1 * m01 + v0 * m02) * inv;

    const double rowsAbove[2][4] = {{m30, m31, m32, m33}, {m20, m21, m22, m23}};
    for (size_t col = 2; col < 4; ++col)
    {
        // Picks the row paired with row 1: row 3 for column 2 and row 2 for column 3.
        const double* q = rowsAbove[col - 2];
        v0 = m10 * q[1] - m11 * q[0];
        v1 = m10 * q[2] - m12 * q[0];
        v2 = m10 * q[3] - m13 * q[0];
        v3 = m11 * q[2] - m12 * q[1];
        v4 = m11 * q[3] - m13 * q[1];
        v5 = m12 * q[3] - m13 * q[2];
        // Columns 2 and 3 have opposite cofactor signs. Multiplying by 1 or -1 never rounds, so
        // one set of formulas serves both columns.
        const double sign = col == 2 ? 1.0 : -1.0;
        r[0][col] = sign * +(v5 * m01 - v4 * m02 + v3 * m03) * inv;
        r[1][col] = sign * -(v5 * m00 - v2 * m02 + v1 * m03) * inv;
        r[2][col] = sign * +(v4 * m00 - v2 * m01 + v0 * m03) * inv;
        r[3][col] = sign * -(v3 * m00 - v1 * m01 + v0 * m02) * inv;
    }
    return r;
}

// The affine inverse in the plain written order: column 0 of the 3x3 adjugate and the
// determinant, one reciprocal, the other entries from row 0 scaled by it, then −B·t.
Matrix4 ReferenceInverseAffine(const Matrix4& a)
{
    const double m00 = a[0][0], m01 = a[0][1], m02 = a[0][2];
    const double m10 = a[1][0], m11 = a[1][1], m12 = a[1][2];
    const double m20 = a[2][0], m21 = a[2][1], m22 = a[2][2];
    // The cofactor signs are folded into the order of the subtraction, unlike in the general
    // inverse. A cancelled t10 is therefore +0 here, where a leading minus would give -0.
    const double t00 = m22 * m11 - m21 * m12;
    const double t10 = m20 * m12 - m22 * m10;
    const double t20 = m21 * m10 - m20 * m11;
    const double inv = 1.0 / (m00 * t00 + m01 * t10 + m02 * t20);
    // Row 0 is scaled before it is multiplied with the other rows. Forming the cofactor first and
    // scaling it afterwards is equal in exact arithmetic but rounds differently.
    const double s0 = m00 * inv, s1 = m01 * inv, s2 = m02 * inv;
    // Provides the last row (0, 0, 0, 1); row 3 of the input is never read.
    Matrix4 r = Matrix4::IDENTITY;
    r[0][0] = t00 * inv;
    r[0][1] = s2 * m21 - s1 * m22;
    r[0][2] = s1 * m12 - s2 * m11;
    r[1][0] = t10 * inv;
    r[1][1] = s0 * m22 - s2 * m20;
    r[1][2] = s2 * m10 - s0 * m12;
    r[2][0] = t20 * inv;
    r[2][1] = s1 * m20 - s0 * m21;
    r[2][2] = s0 * m11 - s1 * m10;
    // Needs the finished 3x3 block. The minus covers the whole sum, so an identity input yields -0
    // in the translation, which a comparison of bits tells apart from +0.
    for (size_t i = 0; i < 3; ++i)
        r[i][3] = -(r[i][0] * a[0][3] + r[i][1] * a[1][3] + r[i][2] * a[2][3]);
    return r;
}

}  // namespace

TEST(Matrix4, InversesAreBitIdenticalToTheWrittenOrder)
{
    // Both inverses may compute several entries at once but must give the written order's bits.
    MathValues source(11);
    for (int n = 0; n < 200000; ++n)
    {
        // The input needs no filtering for singular or non-affine matrices: the references run the
        // same steps on whatever comes, and a non-finite result must match too.
        const Matrix4 a = source.matrix4();
        ASSERT_TRUE(SameBits(a.inverse(), ReferenceInverse(a))) << "inverse, case " << n;
        ASSERT_TRUE(SameBits(a.inverseAffine(), ReferenceInverseAffine(a))) << "affine, case " << n;
    }
}

// ---- Queries ------------------------------------------------------------------------------

TEST(Matrix4, AffineAndScaleQueries)
{
    struct Case
    {
        const char* name;
        Matrix4 m;
        bool affine, scale, negative;
    };
    Matrix4 perspective = Matrix4::IDENTITY;
    // Makes the matrix non-affine while its 3x3 block stays the identity. Since no scale is
    // expected, row 3 must not count towards column lengths: column 2 would otherwise have squared
    // length 2.
    perspective[3][2] = -1.0;
    const double c = std::cos(0.3), s = std::sin(0.3);
    // Scale means that a column's squared length is off 1, whatever the sign: the mirror has unit
    // columns and counts as negative but not as scaled, while the zero columns count as scaled.
    const Case cases[] = {
        {"identity", Matrix4::IDENTITY, true, false, false},
        {"zero affine", Matrix4::ZEROAFFINE, true, true, false},
        {"zero", Matrix4::ZERO, false, true, false},
        {"perspective", perspective, false, false, false},
        {"mirror", Matrix4::getScale(-1, 1, 1), true, false, true},
        {"uniform scale 2", Matrix4::getScale(2, 2, 2), true, true, false},
        {"translation", Matrix4::getTrans(4, 5, 6), true, false, false},
        {"rotation", Matrix4(c, -s, 0, 1, s, c, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1), true, false, false},
        // Squared length 1.00008 is within 1e-4, 1.0002 is not.
        {"column 1.00004", Matrix4::getScale(1, 1.00004, 1), true, false, false},
        {"column 1.0001", Matrix4::getScale(1, 1, 1.0001), true, true, false},
    };
    for (const auto& k : cases)
    {
        EXPECT_EQ(k.m.isAffine(), k.affine) << k.name;
        EXPECT_EQ(k.m.hasScale(), k.scale) << k.name;
        EXPECT_EQ(k.m.hasNegativeScale(), k.negative) << k.name;
    }
}

// ---- Translation and scale ----------------------------------------------------------------

TEST(Matrix4, TranslationAccessors)
{
    // Without arguments getTrans reads the last column; with arguments it is called on the class
    // and builds a new translation matrix.
    ExpectVecEq(kAffine.getTrans(), Vector3(1, 2, 3), "getTrans");

    Matrix4 m = kGeneral;
    // Only the top three entries of column 3 may change; the block and the non-affine last row
    // stay.
    m.setTrans(Vector3(7, 8, 9));
    ExpectMatrixEq(m, Matrix4(2, 1, 0, 7, 0, 3, 1, 8, 1, 0, 4, 9, 0.5, 1, 0, 5), "setTrans");

    m.makeTrans(Vector3(1, 2, 3));
    ExpectMatrixEq(m, Matrix4::getTrans(Vector3(1, 2, 3)), "makeTrans vector");
    // Restores the general matrix so that the second form, too, has to overwrite the block and the
    // last row, not just the translation.
    m = kGeneral;
    m.makeTrans(4, 5, 6);
    ExpectMatrixEq(m, Matrix4(1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1), "makeTrans xyz");
}

TEST(Matrix4, ScaleAccessors)
{
    ExpectMatrixEq(Matrix4::getScale(Vector3(2, 3, 4)),
                   Matrix4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1), "getScale");

    // setScale writes the diagonal only, so on a rotation it does not give rotation·scale.
    Matrix4 rot(0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1);
    // The diagonal is replaced, not multiplied: the zeros at [0][0] and [1][1] become 2 and 3, and
    // the -1 at [0][1] stays. Rotation times scale would put -3 there.
    rot.setScale(Vector3(2, 3, 4));
    ExpectMatrixEq(rot, Matrix4(2, -1, 0, 5, 1, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1), "setScale");
}

// ---- Rotations and transforms -------------------------------------------------------------

TEST(Matrix4, QuaternionConversions)
{
    // A quarter turn about z.
    const double h = std::sqrt(0.5);
    // The arguments are w, x, y, z. Half of a quarter turn is 45 degrees, where cosine and sine
    // are both sqrt(0.5); its square is not exactly 0.5 in a double, so the block needs a
    // tolerance.
    const Quaternion q(h, 0, 0, h);
    const Matrix4 m(q);
    ExpectMatrixNear(m, Matrix4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-15, "quarter");
    EXPECT_EQ(m[0][3], 0.0);
    EXPECT_EQ(m[3][3], 1.0);

    Matrix3 r;
    q.ToRotationMatrix(r);
    const Matrix4 fromBlock(r);
    ExpectMatrixEq(m, fromBlock, "same block");

    // The translation in front must not influence the orientation read back. Since q and -q
    // describe the same rotation, the signs checked below also fix which of the two is returned.
    const Quaternion back = (Matrix4::getTrans(4, 5, 6) * m).extractQuaternion();
    EXPECT_NEAR(back.w, h, 1e-15);
    EXPECT_NEAR(back.x, 0.0, 1e-15);
    EXPECT_NEAR(back.y, 0.0, 1e-15);
    EXPECT_NEAR(back.z, h, 1e-15);
}

TEST(Matrix4, MakeTransformScalesThenRotatesThenTranslates)
{
    const double h = std::sqrt(0.5);
    const Quaternion quarterZ(h, 0, 0, h);
    // Starting from zero shows that makeTransform writes the 1 at [3][3] itself.
    Matrix4 m = Matrix4::ZERO;
    m.makeTransform(Vector3(10, 20, 30), Vector3(2, 3, 4), quarterZ);
    // Scaling comes first, so it multiplies the columns of the rotation: column 0 becomes (0, 2,
    // 0) and column 1 (-3, 0, 0). Scaling after the rotation would put -2 and 3 there.
    ExpectMatrixNear(m, Matrix4(0, -3, 0, 10, 2, 0, 0, 20, 0, 0, 4, 30, 0, 0, 0, 1), 1e-15,
                     "matrix");
    EXPECT_TRUE(m.isAffine());
    // (1, 0, 0) → scaled (2, 0, 0) → rotated (0, 2, 0) → moved (10, 22, 30).
    const Vector3 p = m.transformAffine(Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 10.0, 1e-14);
    EXPECT_NEAR(p.y, 22.0, 1e-14);
    EXPECT_NEAR(p.z, 30.0, 1e-14);

    // Identity orientation and unit scale give a plain translation, exactly.
    m.makeTransform(Vector3(1, 2, 3), Vector3::UNIT_SCALE, Quaternion::IDENTITY);
    ExpectMatrixEq(m, Matrix4::getTrans(1, 2, 3), "translation");
}

TEST(Matrix4, MakeInverseTransformUndoesMakeTransform)
{
    struct Case
    {
        Vector3 position, scale;
        Quaternion orientation;
    };
    // The cases add one difficulty at a time: no rotation or scale, uneven scale with a tilted
    // axis, a mirrored axis, and a small scale far from the origin.
    const Case cases[] = {
        {{1, 2, 3}, {1, 1, 1}, Quaternion::IDENTITY},
        {{-4, 0.5, 7}, {2, 3, 0.25}, Quaternion(Radian(0.7), Vector3(1, 2, 3).normalisedCopy())},
        {{0, 0, 0}, {-1, 2, 5}, Quaternion(Radian(2.5), Vector3(0, 1, 0))},
        {{100, -200, 300},
         {0.01, 10, 1},
         Quaternion(Radian(-1.2), Vector3(1, -1, 0.5).normalisedCopy())},
    };
    for (const auto& c : cases)
    {
        Matrix4 forward, backward;
        forward.makeTransform(c.position, c.scale, c.orientation);
        backward.makeInverseTransform(c.position, c.scale, c.orientation);
        // The scale 0.01 inverts to 100, and with positions up to 300 the inverse translation can
        // reach about 3e4. Neighbouring doubles are some 4e-12 apart there, so the tolerance is
        // wider than in the other inverse tests.
        ExpectMatrixNear(backward * forward, Matrix4::IDENTITY, 1e-10, "inverse * forward");
        ExpectMatrixNear(backward, forward.inverseAffine(), 1e-10, "against inverseAffine");
        EXPECT_TRUE(backward.isAffine());
    }
}

// ---- Planes -------------------------------------------------------------------------------

TEST(Matrix4, PlanesFollowTheTransform)
{
    struct Case
    {
        const char* name;
        Matrix4 m;
        Plane in;
        Vector3 normal;
        double d;
    };
    // A plane holds the points with normal · p + d = 0, so z = 1 has d = -1, and moved by 2 it has
    // d = -3. The result is normalised: 2y - 4 = 0 comes back as y - 2 = 0.
    const Case cases[] = {
        {"translate z = 1 by 2", Matrix4::getTrans(0, 0, 2), Plane(0, 0, 1, -1), {0, 0, 1}, -3},
        {"scale z = 1 by 2", Matrix4::getScale(2, 2, 2), Plane(0, 0, 1, -1), {0, 0, 1}, -2},
        {"quarter turn of x = 1",
         Matrix4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
         Plane(1, 0, 0, -1),
         {0, 1, 0},
         -1},
        {"unnormalised input", Matrix4::IDENTITY, Plane(0, 2, 0, -4), {0, 1, 0}, -2},
    };
    for (const auto& c : cases)
    {
        const Plane out = c.m * c.in;
        ExpectVecEq(out.normal, c.normal, c.name);
        EXPECT_EQ(out.d, c.d) << c.name;
    }

    // A point on the plane maps to a point on the transformed plane.
    const Plane tilted(Vector3(1, 2, 2), Vector3(1, 1, 1));
    // This matrix scales unevenly and shears, so a normal cannot be moved like a direction. (1, 2,
    // 2) would go to (-4, 4, 8) and the in-plane direction (2, -1, 0) to (2, 6, 0), whose dot
    // product is 16, not 0.
    const Plane moved = kAffine * tilted;
    const Vector3 onPlane(1, 1, 1);
    EXPECT_NEAR(moved.getDistance(kAffine.transformAffine(onPlane)), 0.0, 1e-14);
    EXPECT_NEAR(moved.normal.length(), 1.0, 1e-15);
}

// ---- Stream output ------------------------------------------------------------------------

TEST(Matrix4, StreamOutput)
{
    struct Case
    {
        Matrix4 m;
        const char* text;
    };
    // The expected text fixes the spacing as well: a space follows every entry, the last one
    // before the brace included.
    const Case cases[] = {
        {Matrix4::IDENTITY,
         "Matrix4( row0{1 0 0 0 } row1{0 1 0 0 } row2{0 0 1 0 } row3{0 0 0 1 })"},
        {Matrix4(0.5, -2, 3.25, 1e+20, 0, 0, 0, 0, 0, 0, 0, 0, -0.125, 0, 0, 7),
         "Matrix4( row0{0.5 -2 3.25 1e+20 } row1{0 0 0 0 } row2{0 0 0 0 } row3{-0.125 0 0 7 })"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream o;
        // Keeps the text independent of the global locale, which could otherwise change the
        // decimal point or group digits.
        o.imbue(std::locale::classic());
        o << c.m;
        EXPECT_EQ(o.str(), c.text);
    }
}
