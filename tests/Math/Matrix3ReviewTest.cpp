// Matrix3: the tie rules of the half-turn axis, the exact first angle at the Euler poles, and
// the exact-double tolerance of the scale test.
#include "ZorvaneBase/Math/QorMatrix3.h"

#include <gtest/gtest.h>

#include <cmath>

using qor::Math;
using qor::Matrix3;
using qor::Radian;
using qor::Vector3;

namespace
{

// ---------------------------------------------------------------------------------------------
// Half turns: which diagonal entry the axis is read from when two of them tie

TEST(Matrix3HalfTurnAxis, TiesBetweenDiagonalEntriesPickTheDocumentedBranch)
{
    // Each matrix is 2 n n^T - I for a unit n with two equal components, so two diagonal
    // entries tie at 0. The branch that is taken computes its own component as 0.5 sqrt(2) in
    // double precision and the other one through the single-precision factor, so the bits
    // show which branch ran.
    const double direct = 0.5 * std::sqrt(2.0);
    const double viaFactor = static_cast<double>(static_cast<float>(0.5 / direct));
    ASSERT_NE(direct, viaFactor);

    struct Case
    {
        const char* name;
        Matrix3 m;
        Vector3 axis;
    };
    const Case cases[] = {
        // m00 = m11 > m22: m00 >= m11 holds, so x is read first.
        {"m00 = m11", Matrix3(0, 1, 0, 1, 0, 0, 0, 0, -1), Vector3(direct, viaFactor, 0.0)},
        // m11 = m22 > m00: m11 > m00 and m11 >= m22, so y is read first.
        {"m11 = m22", Matrix3(-1, 0, 0, 0, 0, 1, 0, 1, 0), Vector3(0.0, direct, viaFactor)},
        // m00 = m22 > m11: m00 >= m22 holds, so x is read first.
        {"m00 = m22", Matrix3(0, 0, 1, 0, -1, 0, 1, 0, 0), Vector3(direct, 0.0, viaFactor)},
    };
    for (const Case& c : cases)
    {
        Vector3 axis;
        Radian angle;
        c.m.ToAngleAxis(axis, angle);
        EXPECT_EQ(angle.valueRadians(), Math::PI) << c.name;
        EXPECT_EQ(axis.x, c.axis.x) << c.name;
        EXPECT_EQ(axis.y, c.axis.y) << c.name;
        EXPECT_EQ(axis.z, c.axis.z) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Euler poles: the first angle where the rule fixes it

using FromFn = void (Matrix3::*)(const Radian&, const Radian&, const Radian&);
using ToFn = bool (Matrix3::*)(Radian&, Radian&, Radian&) const;

// A pole of one order where the first angle is g (at +pi/2) or 0 - g (at -pi/2), with
// g = atan2(m[yr][yc], m[xr][xc]) times ySign on the first argument.
struct PoleRule
{
    const char* name;
    FromFn from;
    ToFn to;
    double pole;
    double ySign;
    int yr, yc, xr, xc;
};

const PoleRule kPoleRules[] = {
    {"XYZ +", &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ, Math::HALF_PI, 1, 1, 0, 1, 1},
    {"XYZ -", &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ, -Math::HALF_PI, 1, 1, 0, 1, 1},
    {"YZX +", &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX, Math::HALF_PI, 1, 2, 1, 2, 2},
    {"YZX -", &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX, -Math::HALF_PI, 1, 2, 1, 2, 2},
    {"ZXY +", &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY, Math::HALF_PI, 1, 0, 2, 0, 0},
    {"ZXY -", &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY, -Math::HALF_PI, 1, 0, 2, 0, 0},
    {"ZYX +", &Matrix3::FromEulerAnglesZYX, &Matrix3::ToEulerAnglesZYX, Math::HALF_PI, -1, 0, 1, 0, 2},
};

TEST(Matrix3EulerPoles, FirstAngleFollowsTheArcTangentRule)
{
    const double firsts[] = {0.0, 0.3, -2.2, 3.0};
    const double thirds[] = {0.0, 0.45, -1.1};
    for (const PoleRule& rule : kPoleRules)
        for (double a : firsts)
            for (double c : thirds)
            {
                Matrix3 m;
                (m.*rule.from)(Radian(a), Radian(rule.pole), Radian(c));
                Radian first(9), second(9), third(9);
                EXPECT_FALSE((m.*rule.to)(first, second, third)) << rule.name;
                EXPECT_EQ(second.valueRadians(), rule.pole) << rule.name;
                EXPECT_EQ(third.valueRadians(), 0.0) << rule.name;

                const double g = std::atan2(rule.ySign * m[rule.yr][rule.yc], m[rule.xr][rule.xc]);
                const double expected = rule.pole > 0.0 ? g : 0.0 - g;
                EXPECT_EQ(first.valueRadians(), expected) << rule.name << " a=" << a << " c=" << c;
                // At -pi/2, 0 - g is +0 for either zero, where negating g could give -0.
                if (rule.pole < 0.0 && expected == 0.0)
                {
                    EXPECT_FALSE(std::signbit(first.valueRadians())) << rule.name;
                }
            }
}

// ---------------------------------------------------------------------------------------------
// Scale test: 1e-4 is the exact double, not the single-precision constant

TEST(Matrix3ScaleTolerance, ExactDoubleBetweenTheFloatAndTheDoubleValue)
{
    const double floatTolerance = double(1e-4f); // 9.999999747378752e-05
    struct Case
    {
        double offset; // intended |1 - squared length|
        bool scaled;
    };
    const Case cases[] = {
        // Above the widened float but below the exact double: still unit length.
        {9.99999990e-05, false},
        // Just above the exact double.
        {1.00000001e-04, true},
    };
    for (const Case& c : cases)
        for (size_t col = 0; col < 3; ++col)
        {
            // Column col = unit vector plus an orthogonal part of squared length offset.
            Matrix3 m = Matrix3::IDENTITY;
            const size_t other = (col + 1) % 3;
            m[other][col] = std::sqrt(c.offset);
            const double t = m[0][col] * m[0][col] + m[1][col] * m[1][col] + m[2][col] * m[2][col];
            const double off = std::fabs(1.0 - t);
            if (c.scaled)
            {
                ASSERT_GT(off, 1e-4);
            }
            else
            {
                ASSERT_TRUE(off > floatTolerance && off < 1e-4) << off;
            }
            EXPECT_EQ(m.hasScale(), c.scaled) << "column " << col << " offset " << c.offset;
        }
}

} // namespace
