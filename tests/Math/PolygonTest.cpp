#include "ZorvaneBase/Math/QorPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>
#include "MathTestUtil.h"

using qor::Polygon;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

Polygon makePolygon(std::initializer_list<Vector3> points)
{
    Polygon p;
    for (const Vector3& v : points)
        p.insertVertex(v);
    return p;
}

std::vector<Vector3> verticesOf(const Polygon& p)
{
    std::vector<Vector3> out;
    for (size_t i = 0; i < p.getVertexCount(); ++i)
        out.push_back(p.getVertex(i));
    return out;
}

// The unit square in the z = 0 plane, counter-clockwise seen from +z.
class PolygonSquare : public ::testing::Test
{
protected:
    Polygon square = makePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
};

// --- Construction and vertex editing ---

TEST(PolygonConstruction, NewPolygonIsEmptyAndContainsNothing)
{
    const Polygon p;
    EXPECT_EQ(p.getVertexCount(), 0u);
    EXPECT_FALSE(p.isPointInside(Vector3(0, 0, 0)));
    EXPECT_FALSE(p == Polygon());
    EXPECT_TRUE(p != Polygon());
}

TEST(PolygonVertices, InsertSetDeleteKeepOrder)
{
    Polygon p = makePolygon({{0, 0, 0}, {2, 0, 0}});
    p.insertVertex(Vector3(1, 0, 0), 1);
    p.insertVertex(Vector3(3, 0, 0), 3);  // index == count appends
    p.insertVertex(Vector3(-1, 0, 0), 0);
    std::vector<Vector3> expected = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(verticesOf(p), expected);

    p.setVertex(Vector3(9, 9, 9), 2);
    p.deleteVertex(0);
    expected = {{0, 0, 0}, {9, 9, 9}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(verticesOf(p), expected);
}

// --- Normal ---

TEST_F(PolygonSquare, NormalOfCounterClockwiseSquare)
{
    ExpectVecEq(square.getNormal(), 0, 0, 1);
}

TEST(PolygonNormal, UsesOnlyTheFirstThreeVertices)
{
    // Non-convex: the first three vertices turn clockwise seen from +z.
    const Polygon p = makePolygon({{0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {2, 2, 0}, {2, 0, 0}});
    ExpectVecEq(p.getNormal(), 0, 0, -1);

    const Polygon tilted = makePolygon({{0, 0, 0}, {0, 3, 0}, {0, 0, 4}});
    ExpectVecEq(tilted.getNormal(), 1, 0, 0);
}

TEST_F(PolygonSquare, NormalIsCachedUntilReset)
{
    ExpectVecEq(square.getNormal(), 0, 0, 1);
    // Edits keep the cached value even though the polygon now faces -z.
    square.setVertex(Vector3(0, 1, 0), 1);
    square.setVertex(Vector3(1, 0, 0), 3);
    square.insertVertex(Vector3(5, 5, 5), 0);
    square.deleteVertex(4);
    ExpectVecEq(square.getNormal(), 0, 0, 1);

    square.reset();
    EXPECT_EQ(square.getVertexCount(), 0u);
    square.insertVertex(Vector3(0, 0, 0));
    square.insertVertex(Vector3(0, 1, 0));
    square.insertVertex(Vector3(1, 1, 0));
    ExpectVecEq(square.getNormal(), 0, 0, -1);
}

TEST(PolygonNormal, FewerThanThreeVerticesComputesNothing)
{
    Polygon p;
    ExpectVecEq(p.getNormal(), 0, 0, 0);
    p.insertVertex(Vector3(0, 0, 0));
    p.insertVertex(Vector3(0, 1, 0));
    ExpectVecEq(p.getNormal(), 0, 0, 0);
    // Not marked computed, so the third vertex still gets a real normal.
    p.insertVertex(Vector3(0, 0, 1));
    ExpectVecEq(p.getNormal(), 1, 0, 0);
}

TEST(PolygonNormal, CopyAndAssignmentCarryTheCache)
{
    Polygon a = makePolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    a.getNormal();
    a.setVertex(Vector3(0, -1, 0), 2);  // would flip the normal if recomputed

    const Polygon copy(a);
    ExpectVecEq(copy.getNormal(), 0, 0, 1);
    EXPECT_EQ(verticesOf(copy), verticesOf(a));

    Polygon assigned;
    assigned = a;
    ExpectVecEq(assigned.getNormal(), 0, 0, 1);
    EXPECT_EQ(verticesOf(assigned), verticesOf(a));

    Polygon& self = a;
    a = self;
    EXPECT_EQ(a.getVertexCount(), 3u);
    ExpectVecEq(a.getNormal(), 0, 0, 1);
}

// --- Containment ---

TEST_F(PolygonSquare, PointInsideByAngleSum)
{
    struct Case
    {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0}, true},   {{0.1, 0.9, 0}, true},   {{1, 1, 0}, true},  // on a vertex
        {{0, 0.00001, 0}, true},  // within the vertex tolerance of a vertex
        {{0.5, 0, 0}, true},      // on an edge: the angle there is pi
        {{2, 0.5, 0}, false},    {{-0.1, 0.5, 0}, false}, {{0.5, 1.5, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.isPointInside(c.p), c.inside) << c.p.x << " " << c.p.y;
}

TEST(PolygonContainment, OnVertexToleranceIsTheSinglePrecisionLiteral)
{
    // The point (origin) lies outside the triangle, at distance t from its first vertex and 1
    // from the second, so the first edge's length product is exactly t. Only a product within
    // 1e-4f (widened: 9.999999747378752e-05, inclusive) counts as lying on the vertex; the
    // exact double 1e-4 is just beyond it.
    struct Case
    {
        double t;
        bool inside;
    };
    const Case cases[] = {
        {static_cast<double>(1e-4f), true},
        {std::nextafter(static_cast<double>(1e-4f), 1.0), false},
        {1e-4, false},
        {9.9e-5, true},
    };
    for (const Case& c : cases)
    {
        const Polygon p = makePolygon({{c.t, 0, 0}, {1, 0, 0}, {c.t, 2, 0}});
        EXPECT_EQ(p.isPointInside(Vector3(0, 0, 0)), c.inside) << c.t;
    }
}

// --- Duplicate removal ---

TEST(PolygonRemoveDuplicates, ShrinksRunsToTheirLastMemberAndWrapsAround)
{
    struct Case
    {
        std::vector<Vector3> in, out;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 0.0005}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}},
         {{0, 0, 0.0005}, {1, 0, 0}, {1, 1, 0}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0.0009, 0}, {1, 1, 0}},
         {{0, 0, 0}, {1, 0.0009, 0}, {1, 1, 0}}},
        {{{0, 0, 0}, {0.002, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {0.002, 0, 0}, {1, 1, 0}}},
        {{{3, 3, 3}}, {}},
        {{{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        Polygon p;
        for (const Vector3& v : c.in)
            p.insertVertex(v);
        p.removeDuplicates();
        EXPECT_EQ(verticesOf(p), c.out) << "input of " << c.in.size() << " vertices";
    }
}

// --- Comparison ---

TEST_F(PolygonSquare, EqualUpToStartingVertexNotDirection)
{
    struct Case
    {
        std::vector<Vector3> other;
        bool equal;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {{{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, true},
        {{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true},
        {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, false},  // reversed
        {{{0, 0, 0}, {1.0005, 0, 0}, {1, 1, 0.0005}, {0, 1, 0}}, true},
        {{{0, 0, 0}, {1.002, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
        // The vertex tolerance is the double 0.001, inclusive (0.001f would be slightly wider).
        {{{0.001, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {{{0.00100000002, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false},  // different count
    };
    for (const Case& c : cases)
    {
        Polygon other;
        for (const Vector3& v : c.other)
            other.insertVertex(v);
        EXPECT_EQ(square == other, c.equal) << c.other[0].x << " " << c.other[0].y;
        EXPECT_EQ(square != other, !c.equal);
        EXPECT_EQ(other == square, c.equal);
    }
}

TEST(PolygonComparison, TriesEveryCoincidingStartVertex)
{
    // The position A appears twice; the match starts at rhs's second A, not its first.
    const Vector3 A(0, 0, 0), B(1, 0, 0), C(0, 1, 0);
    const Polygon lhs = makePolygon({A, B, A, C});
    const Polygon rhs = makePolygon({A, C, A, B});
    EXPECT_TRUE(lhs == rhs);
    EXPECT_TRUE(rhs == lhs);
    EXPECT_FALSE(lhs != rhs);

    const Polygon unrelated = makePolygon({A, C, A, C});
    EXPECT_FALSE(lhs == unrelated);
}

// --- Edge export ---

TEST_F(PolygonSquare, StoreEdgesAddsOnePairPerEdgeAndKeepsExisting)
{
    Polygon::EdgeMap edges;
    edges.insert(std::make_pair(Vector3(7, 7, 7), Vector3(8, 8, 8)));
    square.storeEdges(&edges);
    ASSERT_EQ(edges.size(), 5u);

    std::vector<std::pair<Vector3, Vector3>> got(edges.begin(), edges.end());
    const std::pair<Vector3, Vector3> expected[] = {
        {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 0}}, {{7, 7, 7}, {8, 8, 8}},
    };
    for (const auto& e : expected)
    {
        size_t matches = 0;
        for (const auto& g : got)
            if (g.first == e.first && g.second == e.second)
                ++matches;
        EXPECT_EQ(matches, 1u) << e.first.x << "," << e.first.y << " -> " << e.second.x << ","
                               << e.second.y;
    }
}

TEST(PolygonEdges, EmptyAddsNothingSingleVertexAddsSelfEdge)
{
    Polygon::EdgeMap edges;
    Polygon().storeEdges(&edges);
    EXPECT_TRUE(edges.empty());

    makePolygon({{2, 3, 4}}).storeEdges(&edges);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges.begin()->first, Vector3(2, 3, 4));
    EXPECT_EQ(edges.begin()->second, Vector3(2, 3, 4));
}

}  // namespace
