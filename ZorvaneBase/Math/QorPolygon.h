// A planar polygon given by an ordered list of 3-D vertices, counter-clockwise seen from the
// front and closed implicitly (the last vertex connects to the first). It caches its unit
// normal, tests whether a point of its plane lies inside by angle summation, removes
// neighbouring duplicate vertices, compares up to the choice of the first vertex and exports its
// edges into a caller's edge map. Vertices "coincide" when every component agrees within 0.001.
#pragma once

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <map>
#include <vector>

namespace qor
{

class ZORVANEBASE_EXPORT Polygon
{
public:
    typedef std::vector<Vector3> VertexList;
    typedef std::multimap<Vector3, Vector3> EdgeMap;

    // --- Construction ---
    // No vertices (room reserved for 6), normal (0, 0, 0) and not yet computed.
    Polygon();
    Polygon(const Polygon& other);
    Polygon& operator=(const Polygon& other);
    ~Polygon();

    // --- Vertices ---
    // None of these checks the index; valid indices are 0 ... count - 1 (count for insertion).
    // Editing keeps an already computed normal, even when it no longer fits; see reset().
    void insertVertex(const Vector3& v) { vertices.push_back(v); }
    // Inserts v before position index; index == count appends.
    void insertVertex(const Vector3& v, size_t index)
    {
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(index), v);
    }
    void setVertex(const Vector3& v, size_t index) { vertices[index] = v; }
    const Vector3& getVertex(size_t index) const { return vertices[index]; }
    void deleteVertex(size_t index)
    {
        vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(index));
    }
    size_t getVertexCount() const { return vertices.size(); }
    // Removes all vertices (keeping the storage) and forgets the computed normal.
    void reset()
    {
        vertices.clear();
        normalValid = false;
    }

    // --- Geometry ---
    // The unit normal of the first three vertices (Newell's formula), computed on first use and
    // cached until reset(). With fewer than three vertices nothing is computed and the stored
    // value (0, 0, 0 on a new polygon) is returned.
    const Vector3& getNormal() const
    {
        updateNormal();
        return normal;
    }
    // Angle summation for a point assumed to lie in the polygon's plane; a point on a vertex is
    // inside, an empty polygon contains nothing.
    bool isPointInside(const Vector3& point) const;
    // Removes every vertex that coincides with its successor (the last vertex's successor is
    // the first), so runs shrink to their last member and a one-vertex polygon becomes empty.
    void removeDuplicates();
    // Inserts (vertex i, vertex i + 1 mod count) for every i, keyed by the start vertex;
    // existing entries stay. edgeMap must not be null.
    void storeEdges(EdgeMap* edgeMap) const;

    // --- Comparison ---
    // Same vertex count (not 0) and the same vertices in the same cyclic order, starting
    // anywhere; reversed order is not equal.
    bool operator==(const Polygon& rhs) const;
    bool operator!=(const Polygon& rhs) const { return !(*this == rhs); }

protected:
    // Computes the cached normal if it is not valid and there are at least three vertices.
    void updateNormal() const;

    // --- Data ---
    VertexList vertices;
    mutable Vector3 normal;
    mutable bool normalValid;
};

}  // namespace qor
