/*
 * Checks an in-place dense linear solver that permutes and reduces the row pointers it is given
 * and leaves the solution in the right-hand-side array. A small holder owns the row buffers and
 * passes their addresses, so a test can inspect the pivot order as well as the numbers after a
 * solve. Tables of cases cover exact answers, pivot choice and singular input, with NaN tested
 * separately. A solve overwrites its system, so the loops build a new holder from copied table
 * data for each case.
 */
#include "ZorvaneBase/Math/QorNumericSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using qor::NumericSolver;

namespace
{

// Holds a system in separately allocated rows, so a test can see which buffer ends where.
struct System
{
    // Owns the numbers and keeps its order; the solver permutes only `rows`, whose pointers lead
    // into these vectors. A copied System would still point into the original's buffers.
    std::vector<std::vector<double>> buffers;
    std::vector<double*> rows;
    std::vector<double> b;

    System(std::vector<std::vector<double>> a, std::vector<double> rhs)
        : buffers(std::move(a)), b(std::move(rhs))
    {
        // Addresses are taken once the buffers are in their final place. Resizing a row afterwards
        // could reallocate it and leave its pointer dangling.
        for (auto& r : buffers)
            rows.push_back(r.data());
    }

    bool solve()
    {
        // The size comes from b, so the matrix needs at least that many rows and columns. On
        // success b holds x.
        return NumericSolver::solveNxNLinearSysDestr(int(b.size()), rows.data(), b.data());
    }
};

}  // namespace

TEST(NumericSolver, EmptySystemSucceedsWithoutTouchingAnything)
{
    EXPECT_TRUE(NumericSolver::solveNxNLinearSysDestr(0, nullptr, nullptr));
}

struct SolveCase
{
    const char* name;
    std::vector<std::vector<double>> a;
    std::vector<double> b;
    // Left empty for singular systems, where just the return value is checked.
    std::vector<double> x;
    double tolerance = 0.0;  // 0: the solution is exact
};

TEST(NumericSolver, SolvesExactly)
{
    const SolveCase cases[] = {
        {"diagonal", {{2, 0}, {0, 4}}, {1, 2}, {0.5, 0.5}},
        {"swapped unit rows", {{0, 1}, {1, 0}}, {2, 3}, {3, 2}},
        {"one unknown", {{4}}, {2}, {0.5}},
        {"3x3 integer", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}, {2, 3, -1}, 1e-14},
        // With the first non-zero pivot, 1e-17 would be taken and x = (0, 1) returned.
        {"tiny leading entry", {{1e-17, 1}, {1, 1}}, {1, 2}, {1, 1}},
        {"tiny leading entry 1e-300", {{1e-300, 1}, {1, 1}}, {1, 2}, {1, 1}},
    };
    for (const auto& c : cases)
    {
        System s(c.a, c.b);
        ASSERT_TRUE(s.solve()) << c.name;
        for (size_t i = 0; i < c.x.size(); ++i)
        {
            // Exact comparison works for the tiny entries too: with 1 as the pivot, 1 - 1e-17 and
            // 1 - 2e-17 both round to 1, so the second unknown is 1 and the first is 2 - 1 = 1.
            if (c.tolerance == 0.0)
                EXPECT_EQ(s.b[i], c.x[i]) << c.name << " x" << i;
            else
                EXPECT_NEAR(s.b[i], c.x[i], c.tolerance) << c.name << " x" << i;
        }
    }
}

TEST(NumericSolver, SolvesAWellConditionedSystemNeedingPivots)
{
    // A 4x4 system with zeros on the diagonal; x is checked by substitution into copies.
    const std::vector<std::vector<double>> a = {
        {0, 2, 1, 3}, {1, 0, 4, 1}, {3, 1, 0, 2}, {2, 5, 1, 0}};
    const std::vector<double> x = {1.5, -2.0, 0.25, 3.0};
    std::vector<double> b(4, 0.0);
    // Gives b = (5.25, 5.5, 8.5, -6.75); these sums are exact in binary, so the tolerance below
    // covers the solver's own rounding.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            b[r] += a[r][c] * x[c];
    System s(a, b);
    ASSERT_TRUE(s.solve());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s.b[i], x[i], 1e-14) << i;
}

TEST(NumericSolver, PivotRowsAreExchangedByPointer)
{
    System s({{0, 1}, {1, 0}}, {2, 3});
    // Saved before solving, because the solver rewrites the pointer array.
    double* const first = s.rows[0];
    double* const second = s.rows[1];
    ASSERT_TRUE(s.solve());
    EXPECT_EQ(s.rows[0], second);
    EXPECT_EQ(s.rows[1], first);
    // The rows are reduced to the identity pattern.
    EXPECT_EQ(s.rows[0][0], 1.0);
    EXPECT_EQ(s.rows[0][1], 0.0);
    EXPECT_EQ(s.rows[1][0], 0.0);
    EXPECT_EQ(s.rows[1][1], 1.0);
}

TEST(NumericSolver, PivotIsTheLargestMagnitudeAtOrBelowTheDiagonal)
{
    // Which caller row ends in slot 0 shows which row became the first pivot.
    struct Case
    {
        const char* name;
        std::vector<std::vector<double>> a;
        // Index of the row as the caller passed it, before any exchange.
        int firstPivot;
    };
    const Case cases[] = {
        {"larger second row", {{1, 1}, {3, 1}}, 1},
        {"magnitude, not signed value", {{3, 1}, {-5, 2}}, 1},
        {"largest already on the diagonal", {{-4, 1}, {2, 1}}, 0},
        {"equal magnitudes keep the first", {{2, 1}, {-2, 3}}, 0},
        {"zero diagonal, largest last", {{0, 1, 0}, {1, 0, 1}, {-2, 1, 1}}, 2},
        {"any number before NaN", {{std::nan(""), 1}, {1e-300, 1}}, 1},
    };
    for (const auto& c : cases)
    {
        // The right-hand side has no influence on which row becomes the pivot, so ones will do.
        System s(c.a, std::vector<double>(c.a.size(), 1.0));
        double* const expected = s.rows[size_t(c.firstPivot)];
        ASSERT_TRUE(s.solve()) << c.name;
        EXPECT_EQ(s.rows[0], expected) << c.name;
    }
}

TEST(NumericSolver, EachRowBufferEndsInExactlyOneSlot)
{
    System s({{0, 0, 1}, {0, 2, 0}, {3, 0, 0}}, {1, 2, 3});
    const std::vector<double*> before = s.rows;
    ASSERT_TRUE(s.solve());
    for (double* buffer : before)
    {
        int seen = 0;
        for (double* slot : s.rows)
            seen += slot == buffer ? 1 : 0;
        // A slot overwritten instead of exchanged would show up here as a count of 2 for one
        // buffer and 0 for another.
        EXPECT_EQ(seen, 1);
    }
    EXPECT_EQ(s.b[0], 1.0);
    EXPECT_EQ(s.b[1], 1.0);
    EXPECT_EQ(s.b[2], 1.0);
}

TEST(NumericSolver, ReportsSingularSystems)
{
    // Small integers make the elimination cancel to an exact zero: in the first case 2 - 0.5 * 4 =
    // 0.
    const SolveCase cases[] = {
        {"dependent rows", {{1, 2}, {2, 4}}, {1, 1}, {}},
        {"zero column", {{0, 1}, {0, 2}}, {1, 1}, {}},
        {"zero matrix", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 2, 3}, {}},
        {"dependent third row", {{1, 0, 1}, {0, 1, 1}, {1, 1, 2}}, {1, 2, 3}, {}},
    };
    for (const auto& c : cases)
    {
        System s(c.a, c.b);
        EXPECT_FALSE(s.solve()) << c.name;
    }
}

TEST(NumericSolver, NaNCountsAsNonZeroPivot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    System s({{nan}}, {1});
    EXPECT_TRUE(s.solve());
    EXPECT_TRUE(std::isnan(s.b[0]));
}
