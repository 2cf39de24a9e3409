/*
 * Checks an integer-backed id: zero is the one invalid value among those tried, comparisons follow
 * signed integer order, and pre-increment edits the id in place with wrap-around. The tests build
 * their own ids and share no state, so they can run in any order.
 */
#include "ZorvaneBase/Math/AElementId.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

using Zorvane::AElementId;

namespace
{

// InvalidId is constant data, usable where constants are required.
static_assert(AElementId::InvalidId.AsInt() == 0, "InvalidId is constant-initialised to 0");

TEST(ElementIdValidity, DefaultAndZeroAreInvalidEverythingElseValid)
{
    EXPECT_EQ(AElementId::InvalidId.AsInt(), 0);
    EXPECT_FALSE(AElementId().IsValid());
    EXPECT_EQ(AElementId().AsInt(), 0);
    EXPECT_FALSE(AElementId(0).IsValid());
    for (int v : {1, -1, 42, INT_MAX, INT_MIN})
    {
        EXPECT_TRUE(AElementId(v).IsValid()) << v;
        EXPECT_EQ(AElementId(v).AsInt(), v);
    }
}

TEST(ElementIdOrder, ComparesAsSignedIntegers)
{
    struct Case
    {
        int a, b;
    };
    const Case cases[] = {
        {5, 7}, {7, 5}, {3, 3}, {-1, 0}, {0, -1}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {-5, -5},
    };
    for (const Case& c : cases)
    {
        const AElementId a(c.a), b(c.b);
        EXPECT_EQ(a == b, c.a == c.b) << c.a << " " << c.b;
        EXPECT_EQ(a != b, c.a != c.b) << c.a << " " << c.b;
        EXPECT_EQ(a < b, c.a < c.b) << c.a << " " << c.b;
        EXPECT_EQ(a <= b, c.a <= c.b) << c.a << " " << c.b;
        EXPECT_EQ(a > b, c.a > c.b) << c.a << " " << c.b;
        EXPECT_EQ(a >= b, c.a >= c.b) << c.a << " " << c.b;
    }
}

TEST(ElementIdIncrement, AddsOneAndReturnsTheSameId)
{
    AElementId id(41);
    AElementId& result = ++id;
    EXPECT_EQ(&result, &id);
    EXPECT_EQ(id.AsInt(), 42);
    // The outer increment reaches id because the inner one returns a reference to it; working on a
    // returned copy would leave id at 43.
    ++(++id);
    EXPECT_EQ(id.AsInt(), 44);
}

TEST(ElementIdIncrement, MinusOneStepsToInvalid)
{
    AElementId id(-1);
    ++id;
    EXPECT_EQ(id, AElementId::InvalidId);
    EXPECT_FALSE(id.IsValid());
}

TEST(ElementIdIncrement, MaximumWrapsToMinimum)
{
    // Plain int overflow is undefined in C++, so the increment has to wrap by other means, such as
    // unsigned arithmetic. The second step shows that counting carries on from INT_MIN.
    AElementId id(INT_MAX);
    ++id;
    EXPECT_EQ(id.AsInt(), INT_MIN);
    ++id;
    EXPECT_EQ(id.AsInt(), INT_MIN + 1);
}

TEST(ElementIdAssignment, CopyAndMoveKeepTheValue)
{
    AElementId a(9), b, c;
    b = a;
    EXPECT_EQ(b.AsInt(), 9);
    c = std::move(b);
    EXPECT_EQ(c.AsInt(), 9);
    EXPECT_EQ(a.AsInt(), 9);
}

}  // namespace
