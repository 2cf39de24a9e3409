#include "ZorvaneBase/Math/QorPolygon.h"

#include <cmath>
#include <utility>

namespace qor
{

namespace
{

// Per-component tolerance under which two vertices count as the same point.
constexpr double kVertexTolerance = 0.001;

bool coincide(const Vector3& a, const Vector3& b)
{
    return Math::RealEqual(a.x, b.x, kVertexTolerance) &&
           Math::RealEqual(a.y, b.y, kVertexTolerance) &&
           Math::RealEqual(a.z, b.z, kVertexTolerance);
}

}  // namespace

// --- Construction ---

Polygon::Polygon() : normal(Vector3::ZERO), normalValid(false)
{
    vertices.reserve(6);
}

Polygon::Polygon(const Polygon& other)
    : vertices(other.vertices), normal(other.normal), normalValid(other.normalValid)
{
}

Polygon& Polygon::operator=(const Polygon& other)
{
    if (this != &other)
        vertices = other.vertices;
    normal = other.normal;
    normalValid = other.normalValid;
    return *this;
}

Polygon::~Polygon() = default;

// --- Geometry ---

void Polygon::updateNormal() const
{
    if (normalValid)
        return;
    // The normal is defined by the first three vertices; with fewer there is nothing to read.
    if (vertices.size() < 3)
        return;

    const Vector3& a = vertices[0];
    const Vector3& b = vertices[1];
    const Vector3& c = vertices[2];

    Vector3 n(
        0.5 * ((a.y - b.y) * (a.z + b.z) + (b.y - c.y) * (b.z + c.z) + (c.y - a.y) * (c.z + a.z)),
        0.5 * ((a.z - b.z) * (a.x + b.x) + (b.z - c.z) * (b.x + c.x) + (c.z - a.z) * (c.x + a.x)),
        0.5 * ((a.x - b.x) * (a.y + b.y) + (b.x - c.x) * (b.y + c.y) + (c.x - a.x) * (c.y + a.y)));
    n.normalise();

    normal = n;
    normalValid = true;
}

bool Polygon::isPointInside(const Vector3& point) const
{
    const double tolerance = static_cast<double>(1e-4f);
    const size_t count = vertices.size();
    double angleSum = 0.0;

    for (size_t i = 0; i < count; ++i)
    {
        const Vector3 e1 = vertices[i] - point;
        const Vector3 e2 = vertices[(i + 1) % count] - point;
        const double lengthProduct = e1.length() * e2.length();

        // The point sits on a vertex.
        if (Math::RealEqual(0.0, lengthProduct, tolerance))
            return true;

        // No clamping: rounding beyond +-1 gives NaN, and NaN fails the final test.
        angleSum += std::acos(e1.dotProduct(e2) / lengthProduct);
    }

    return Math::RealEqual(angleSum, Math::TWO_PI, tolerance);
}

void Polygon::removeDuplicates()
{
    size_t i = 0;
    while (i < vertices.size())
    {
        const size_t next = (i + 1) % vertices.size();
        if (coincide(vertices[i], vertices[next]))
            vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void Polygon::storeEdges(EdgeMap* edgeMap) const
{
    const size_t count = vertices.size();
    for (size_t i = 0; i < count; ++i)
        edgeMap->insert(std::make_pair(vertices[i], vertices[(i + 1) % count]));
}

// --- Comparison ---

bool Polygon::operator==(const Polygon& rhs) const
{
    const size_t count = vertices.size();
    if (count != rhs.vertices.size() || count == 0)
        return false;

    // Every vertex of rhs that coincides with our first one is a candidate start; a repeated
    // position may make the first candidate the wrong one, so all are tried.
    for (size_t start = 0; start < count; ++start)
    {
        if (!coincide(vertices[0], rhs.vertices[start]))
            continue;

        bool same = true;
        for (size_t j = 1; j < count && same; ++j)
            same = coincide(vertices[j], rhs.vertices[(start + j) % count]);
        if (same)
            return true;
    }
    return false;
}

}  // namespace qor
