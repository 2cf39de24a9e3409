// Intersection tests and box operations side by side with glm (dvec3, gtx/intersect) and
// Eigen (Vector3d, AlignedBox3d, Hyperplane) on the same data: the ray-box slab test,
// ray-triangle, box merge of 10^6 points, the affine transform of boxes and the six-plane
// frustum test over 10^5 boxes.

#define GLM_ENABLE_EXPERIMENTAL
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMathInline.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorPlaneBoundedVolume.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Core>
#include <Eigen/Geometry>
#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace
{

// Seeded random inputs are built once, in the layouts of three math libraries, and kept in a
// shared read-only object. One adapter struct per library turns that data into timed loops, with
// static methods of matching names so that the registrations at the end can pair them up. Fetching
// the data and preparing planes and matrices happens before the timed loop starts. The rotation
// and the frustum come from plain double arrays that the adapters convert to their own types, so
// the libraries work on equal numbers. Box transforms and the peers' frustum tests go through
// common loop templates that take the library's arithmetic as callables.
constexpr std::size_t kRays = 4096;
// Serves both as the number of points generated and as the item count reported by the merge loops,
// which walk the whole vectors; the two uses must stay equal or the rates are wrong.
constexpr std::size_t kPoints = 1000000;
// Must not drop below kTransformBoxes, because the transform passes index the box vectors up to
// that count without a bounds check.
constexpr std::size_t kBoxes = 100000;
// Boxes per transform pass: few enough to stay in cache, so the arithmetic is measured.
constexpr std::size_t kTransformBoxes = 4096;

// Plain pair of corners for glm; being an aggregate, it can be filled with a braced list of two
// vectors.
struct GlmBox
{
    glm::dvec3 min, max;
};

// The same pseudo-random values for every implementation.
struct Data
{
    // Rays aimed near the unit box (about half of them hit), one per triangle too.
    std::vector<qor::Ray> qRays;
    // Origins and directions are parallel vectors: index i in both, and in qRays, is the same ray.
    std::vector<glm::dvec3> gOrig, gDir;
    std::vector<Eigen::Vector3d> eOrig, eDir;

    // Triangles near the plane z = 0, hit by the rays from above about half the time.
    std::vector<qor::Vector3> qTri;
    std::vector<glm::dvec3> gTri;

    // Points for merging.
    std::vector<qor::Vector3> qPoints;
    std::vector<glm::dvec3> gPoints;
    std::vector<Eigen::Vector3d> ePoints;

    // Boxes for transforms and the frustum test.
    std::vector<qor::AxisAlignedBox> qBoxes;
    std::vector<GlmBox> gBoxes;
    std::vector<Eigen::AlignedBox3d> eBoxes;

    // The order of the draws fixes the data. Braced initialisers are evaluated left to right, so
    // the sequence is well defined, but adding or moving one unit(gen) call changes all the values
    // drawn after it.
    Data()
    {
        std::mt19937_64 gen(20270101);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (std::size_t i = 0; i < kRays; ++i)
        {
            const double o[3] = {unit(gen) * 4.0, unit(gen) * 4.0, unit(gen) * 4.0};
            // Aim at a point around the box so that roughly half of the rays hit.
            const double target[3] = {0.5 + unit(gen), 0.5 + unit(gen), 0.5 + unit(gen)};
            // The direction is left unnormalised, so distances count in multiples of d: t = 1 is
            // the target point itself, whatever the distance from the origin.
            const double d[3] = {target[0] - o[0], target[1] - o[1], target[2] - o[2]};
            qRays.emplace_back(qor::Vector3(o[0], o[1], o[2]), qor::Vector3(d[0], d[1], d[2]));
            gOrig.emplace_back(o[0], o[1], o[2]);
            gDir.emplace_back(d[0], d[1], d[2]);
            eOrig.emplace_back(o[0], o[1], o[2]);
            eDir.emplace_back(d[0], d[1], d[2]);

            // Three vertices are appended per ray, so triangle i occupies elements 3 * i to 3 * i
            // + 2; the rayTriangle methods rely on this layout.
            for (int k = 0; k < 3; ++k)
            {
                const double p[3] = {unit(gen) * 2.0, unit(gen) * 2.0, unit(gen) * 0.1};
                qTri.emplace_back(p[0], p[1], p[2]);
                gTri.emplace_back(p[0], p[1], p[2]);
            }
        }
        for (std::size_t i = 0; i < kPoints; ++i)
        {
            const double p[3] = {unit(gen) * 100.0, unit(gen) * 100.0, unit(gen) * 100.0};
            qPoints.emplace_back(p[0], p[1], p[2]);
            gPoints.emplace_back(p[0], p[1], p[2]);
            ePoints.emplace_back(p[0], p[1], p[2]);
        }
        for (std::size_t i = 0; i < kBoxes; ++i)
        {
            const double c[3] = {unit(gen) * 50.0, unit(gen) * 50.0, unit(gen) * 50.0};
            // Half sizes lie between 0.5 and 3.5, so min is below max on all axes and no box is
            // empty or flat.
            const double h[3] = {0.5 + std::fabs(unit(gen)) * 3.0, 0.5 + std::fabs(unit(gen)) * 3.0,
                                 0.5 + std::fabs(unit(gen)) * 3.0};
            qBoxes.emplace_back(c[0] - h[0], c[1] - h[1], c[2] - h[2], c[0] + h[0], c[1] + h[1],
                                c[2] + h[2]);
            gBoxes.push_back({glm::dvec3(c[0] - h[0], c[1] - h[1], c[2] - h[2]),
                              glm::dvec3(c[0] + h[0], c[1] + h[1], c[2] + h[2])});
            eBoxes.emplace_back(Eigen::Vector3d(c[0] - h[0], c[1] - h[1], c[2] - h[2]),
                                Eigen::Vector3d(c[0] + h[0], c[1] + h[1], c[2] + h[2]));
        }
    }
};

// The function-local static is built on the first call and reused afterwards. The adapters call
// this ahead of their timed loops, which keeps the generation out of the measurements.
const Data& data()
{
    static const Data d;
    return d;
}

// A rotation by 30 degrees about (1, 2, 3) with a translation, as rows of a 3x4 block.
struct Affine
{
    // Indexed row first; column 3 holds the translation. The fourth row, 0 0 0 1, is implied and
    // has to be supplied by whoever builds a 4x4 matrix from this.
    double m[3][4];
    Affine()
    {
        // AngleAxis expects a unit axis, hence the normalized() call; with the raw (1, 2, 3) the
        // result would not be a rotation.
        Eigen::AngleAxisd rot(0.5235987755982988, Eigen::Vector3d(1, 2, 3).normalized());
        const Eigen::Matrix3d r = rot.toRotationMatrix();
        const double t[3] = {4.0, -5.0, 6.0};
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                m[i][j] = r(i, j);
            m[i][3] = t[i];
        }
    }
};

const Affine& affine()
{
    static const Affine a;
    return a;
}

// A six-plane frustum with inward normals looking down -z from the origin.
struct Frustum
{
    // A point p is on the inner side of plane i when n[i] . p + d[i] >= 0. For the near plane, z =
    // -5 gives 5 - 1 = 4, inside, and z = 0 gives -1, outside.
    double n[6][3];
    double d[6];
    Frustum()
    {
        const double raw[6][4] = {
            {0, 0, -1, -1},  // near: z <= -1
            {0, 0, 1, 60},   // far: z >= -60
            {1, 0, -1, 0},   // left
            {-1, 0, -1, 0},  // right
            {0, 1, -1, 0},   // bottom
            {0, -1, -1, 0},  // top
        };
        for (int i = 0; i < 6; ++i)
        {
            // Normal and offset are divided by the same length, which leaves the plane where it
            // was but makes n . p + d a true distance. The side planes need it, their raw normals
            // having length sqrt(2); Eigen's Hyperplane requires a unit normal.
            const double len =
                std::sqrt(raw[i][0] * raw[i][0] + raw[i][1] * raw[i][1] + raw[i][2] * raw[i][2]);
            for (int k = 0; k < 3; ++k)
                n[i][k] = raw[i][k] / len;
            d[i] = raw[i][3] / len;
        }
    }
};

const Frustum& frustum()
{
    static const Frustum f;
    return f;
}

// --- The three libraries ---
// Each adapter times the tests and box operations of its library over the same data.

// The usual slab test, entry clamped at the origin.
inline bool SlabGlm(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& bmin,
                    const glm::dvec3& bmax, double& t0, double& t1)
{
    // A zero direction component gives an infinite inverse. With the origin strictly between the
    // two faces of that axis, ta and tb become opposite infinities and the axis puts no limit on
    // the interval.
    const glm::dvec3 inv = 1.0 / d;
    const glm::dvec3 ta = (bmin - o) * inv;
    const glm::dvec3 tb = (bmax - o) * inv;
    // Sorting the two distances per axis makes the test independent of the direction's sign: a ray
    // running towards negative x meets bmax.x first.
    const glm::dvec3 lo = glm::min(ta, tb);
    const glm::dvec3 hi = glm::max(ta, tb);
    // The ray is inside the box from the last entry to the first exit. For origin (-1, 0.5, 0.5)
    // and direction (1, 0, 0) against the unit box, x gives 1 and 2, so enter = 1 and exit = 2.
    // From (3, 0.5, 0.5) x gives -3 and -2; the clamp makes enter 0, above exit = -2, and the box
    // behind the origin is a miss.
    const double enter = glm::max(glm::max(lo.x, lo.y), glm::max(lo.z, 0.0));
    const double exit = glm::min(glm::min(hi.x, hi.y), hi.z);
    // Equality counts as a hit, so a ray touching just an edge is reported. On a miss t0 and t1
    // are left untouched, which is why the callers set them to zero first.
    if (enter > exit)
        return false;
    t0 = enter;
    t1 = exit;
    return true;
}

inline bool SlabEigen(const Eigen::Vector3d& o, const Eigen::Vector3d& d,
                      const Eigen::AlignedBox3d& box, double& t0, double& t1)
{
    // Naming the results as Vector3d evaluates them here; with auto they would stay expressions
    // and be computed again at each use below.
    const Eigen::Vector3d inv = d.cwiseInverse();
    const Eigen::Vector3d ta = (box.min() - o).cwiseProduct(inv);
    const Eigen::Vector3d tb = (box.max() - o).cwiseProduct(inv);
    // Same interval rule as SlabGlm, with the clamp to the origin applied after the largest entry
    // has been found.
    const double enter = std::max(ta.cwiseMin(tb).maxCoeff(), 0.0);
    const double exit = ta.cwiseMax(tb).minCoeff();
    if (enter > exit)
        return false;
    t0 = enter;
    t1 = exit;
    return true;
}

// The one loop of the box transforms: transform(i) writes box i of out, kTransformBoxes boxes a
// pass.
template <class Box, class Transform>
void TransformBoxes(benchmark::State& state, std::vector<Box>& out, Transform transform)
{
    // The callers must size out to at least kTransformBoxes and do their setup beforehand, since
    // whatever transform(i) does is timed.
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kTransformBoxes; ++i)
            transform(i);
        benchmark::ClobberMemory();
    }
    // Passing the buffer's address to the barrier makes the boxes count as used, so the writes are
    // not dead stores.
    benchmark::DoNotOptimize(out.data());
    state.SetItemsProcessed(state.iterations() * kTransformBoxes);
}

// The frustum test as the peers write it: a box is visible unless one plane has it wholly
// outside; centreAndHalf(box) gives the box's centre and half size, outside(plane, centre,
// half) the test against one plane.
template <class Box, class Plane, class CentreAndHalf, class Outside>
void CountVisible(benchmark::State& state, const std::vector<Box>& boxes,
                  const std::vector<Plane>& planes, CentreAndHalf centreAndHalf, Outside outside)
{
    for (auto _ : state)
    {
        std::size_t visible = 0;
        for (const Box& box : boxes)
        {
            // The pair is held by value, so centre and half stay valid while the planes are tried.
            const auto [centre, half] = centreAndHalf(box);
            bool inside = true;
            // Stops at the first plane that rejects the box, so the cost depends on plane order.
            // The test is conservative: a box beyond a corner of the frustum, yet not wholly
            // behind any single plane, still counts as visible.
            for (const Plane& p : planes)
            {
                if (outside(p, centre, half))
                {
                    inside = false;
                    break;
                }
            }
            visible += inside ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    // Assumes boxes holds kBoxes elements; the loop itself follows the vector's size.
    state.SetItemsProcessed(state.iterations() * kBoxes);
}

// Inline false: Math::intersects, called across the library boundary as users call it.
// Inline true: the same tests from QorMathInline.h, compiled into the caller's loop.
template <bool Inline>
struct OursT
{
    // Both instantiations share this name, so the case strings given at registration have to tell
    // the inline and the library-call runs apart.
    static constexpr const char* name = "zorvane";

    static void rayBox(benchmark::State& state)
    {
        const Data& dt = data();
        const qor::AxisAlignedBox box(0, 0, 0, 1, 1, 1);
        zbench::SumHits(state, kRays, [&](std::size_t i) {
            double d1 = 0.0, d2 = 0.0;
            // Inline is a compile-time constant, so the choice costs nothing per ray.
            const bool hit = Inline ? qor::MathInline::intersects(dt.qRays[i], box, &d1, &d2)
                                    : qor::Math::intersects(dt.qRays[i], box, &d1, &d2);
            return std::make_pair(hit, d1);
        });
    }

    static void rayTriangle(benchmark::State& state)
    {
        const Data& dt = data();
        zbench::SumHits(state, kRays, [&](std::size_t i) {
            const qor::Ray& ray = dt.qRays[i];
            const qor::Vector3 *a = &dt.qTri[3 * i], *b = a + 1, *c = a + 2;
            return Inline ? qor::MathInline::intersects(ray, *a, *b, *c, true, true)
                          : qor::Math::intersects(ray, *a, *b, *c, true, true);
        });
    }

    static void merge(benchmark::State& state)
    {
        const Data& dt = data();
        for (auto _ : state)
        {
            // Made anew in each iteration. A box kept across iterations would already contain all
            // the points from the second one on, and merging would no longer change it.
            qor::AxisAlignedBox box;
            for (const qor::Vector3& p : dt.qPoints)
                box.merge(p);
            benchmark::DoNotOptimize(box.getMinimum());
            benchmark::DoNotOptimize(box.getMaximum());
        }
        state.SetItemsProcessed(state.iterations() * kPoints);
    }

    static void transformAffine(benchmark::State& state)
    {
        const Data& dt = data();
        const Affine& a = affine();
        // Sixteen values in row order, closed by the row 0 0 0 1 that Affine leaves out.
        const qor::Matrix4 m(a.m[0][0], a.m[0][1], a.m[0][2], a.m[0][3], a.m[1][0], a.m[1][1],
                             a.m[1][2], a.m[1][3], a.m[2][0], a.m[2][1], a.m[2][2], a.m[2][3], 0.0,
                             0.0, 0.0, 1.0);
        std::vector<qor::AxisAlignedBox> out(kTransformBoxes);
        TransformBoxes(state, out, [&](std::size_t i) {
            // transformAffine changes the box in place, so the shared input is copied first; the
            // copy is part of the timed work.
            out[i] = dt.qBoxes[i];
            out[i].transformAffine(m);
        });
    }

    static void frustumBoxes(benchmark::State& state)
    {
        const Data& dt = data();
        const Frustum& f = frustum();
        qor::PlaneBoundedVolume volume;
        for (int i = 0; i < 6; ++i)
            volume.planes.emplace_back(f.n[i][0], f.n[i][1], f.n[i][2], f.d[i]);
        for (auto _ : state)
        {
            std::size_t visible = 0;
            // No CountVisible here: the volume tests its planes inside intersects, so this loop
            // just counts the results.
            for (const qor::AxisAlignedBox& box : dt.qBoxes)
                visible += volume.intersects(box) ? 1 : 0;
            benchmark::DoNotOptimize(visible);
        }
        state.SetItemsProcessed(state.iterations() * kBoxes);
    }
};

using Ours = OursT<false>;
using OursInline = OursT<true>;

struct Glm
{
    static constexpr const char* name = "glm";

    static void rayBox(benchmark::State& state)
    {
        const Data& dt = data();
        const glm::dvec3 bmin(0.0), bmax(1.0);
        zbench::SumHits(state, kRays, [&](std::size_t i) {
            double d1 = 0.0, d2 = 0.0;
            // d1 is passed to make_pair by reference and read only after the arguments have been
            // evaluated, so the pair carries the distance SlabGlm stored and not the initial zero.
            return std::make_pair(SlabGlm(dt.gOrig[i], dt.gDir[i], bmin, bmax, d1, d2), d1);
        });
    }

    static void rayTriangle(benchmark::State& state)
    {
        const Data& dt = data();
        zbench::SumHits(state, kRays, [&](std::size_t i) {
            // Required as an output argument by glm; the barycentric position is not used
            // afterwards.
            glm::dvec2 bary;
            double t = 0.0;
            // glm also reports triangles behind the origin; ours only those at t >= 0.
            const bool hit =
                glm::intersectRayTriangle(dt.gOrig[i], dt.gDir[i], dt.gTri[3 * i],
                                          dt.gTri[3 * i + 1], dt.gTri[3 * i + 2], bary, t);
            return std::make_pair(hit && t >= 0.0, t);
        });
    }

    static void merge(benchmark::State& state)
    {
        const Data& dt = data();
        for (auto _ : state)
        {
            // Inverted infinite corners form the empty box: with a first x of 3, min(inf, 3) and
            // max(-inf, 3) both give 3, so no special case is needed for the first point.
            GlmBox box{glm::dvec3(std::numeric_limits<double>::infinity()),
                       glm::dvec3(-std::numeric_limits<double>::infinity())};
            for (const glm::dvec3& p : dt.gPoints)
            {
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
            benchmark::DoNotOptimize(box);
        }
        state.SetItemsProcessed(state.iterations() * kPoints);
    }

    static void transformAffine(benchmark::State& state)
    {
        const Data& dt = data();
        const Affine& a = affine();
        // glm matrices are column-major: m[column][row].
        glm::dmat4 m(1.0);
        // Row and column swap places on the way in. The translation lands in column 3, as m[3][0]
        // = a.m[0][3] = 4, and the bottom row keeps its identity values.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                m[c][r] = a.m[r][c];
        std::vector<GlmBox> out(kTransformBoxes);
        TransformBoxes(state, out, [&](std::size_t i) {
            // The absolute block is formed per box, as the other implementations do (the
            // compiler may still hoist it for every one of them alike).
            const glm::dmat3 linear(m);
            const glm::dmat3 absLinear(glm::abs(linear[0]), glm::abs(linear[1]),
                                       glm::abs(linear[2]));
            const glm::dvec3 translation(m[3]);
            const GlmBox& in = dt.gBoxes[i];
            const glm::dvec3 centre = (in.min + in.max) * 0.5;
            const glm::dvec3 half = (in.max - in.min) * 0.5;
            const glm::dvec3 c = linear * centre + translation;
            // The new half size along an axis is the sum of |matrix entry| times old half size,
            // the furthest reach of any corner. A row (0.6, -0.8, 0) with half sizes (1, 2, 0.5)
            // gives 0.6 + 1.6 = 2.2; without the absolute values it would be -1.
            const glm::dvec3 h = absLinear * half;
            out[i].min = c - h;
            out[i].max = c + h;
        });
    }

    static void frustumBoxes(benchmark::State& state)
    {
        const Data& dt = data();
        const Frustum& f = frustum();
        std::vector<glm::dvec4> planes;
        for (int i = 0; i < 6; ++i)
            planes.emplace_back(f.n[i][0], f.n[i][1], f.n[i][2], f.d[i]);
        CountVisible(
            state, dt.gBoxes, planes,
            [](const GlmBox& box) {
                return std::make_pair((box.max + box.min) * 0.5, (box.max - box.min) * 0.5);
            },
            [](const glm::dvec4& p, const glm::dvec3& centre, const glm::dvec3& half) {
                const glm::dvec3 n(p);
                // s is the signed distance of the centre and r the box's reach along the normal.
                // At the near plane a box centred on the origin has s = -1: with half size 0.5, r
                // = 0.5 and -1 < -0.5 rejects it; with 1.5 it reaches past the plane and stays.
                // Touching counts as visible, the comparison being strict.
                const double s = glm::dot(n, centre) + p.w;
                const double r = glm::dot(glm::abs(n * half), glm::dvec3(1.0));
                return s < -r;
            });
    }
};

struct Eig
{
    static constexpr const char* name = "eigen";

    static void rayBox(benchmark::State& state)
    {
        const Data& dt = data();
        const Eigen::AlignedBox3d box(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 1, 1));
        zbench::SumHits(state, kRays, [&](std::size_t i) {
            double d1 = 0.0, d2 = 0.0;
            return std::make_pair(SlabEigen(dt.eOrig[i], dt.eDir[i], box, d1, d2), d1);
        });
    }

    static void merge(benchmark::State& state)
    {
        const Data& dt = data();
        for (auto _ : state)
        {
            // Eigen's default constructor yields an empty box, so the first extend sets both
            // corners to that point.
            Eigen::AlignedBox3d box;
            for (const Eigen::Vector3d& p : dt.ePoints)
                box.extend(p);
            benchmark::DoNotOptimize(box);
        }
        state.SetItemsProcessed(state.iterations() * kPoints);
    }

    static void transformAffine(benchmark::State& state)
    {
        const Data& dt = data();
        const Affine& a = affine();
        Eigen::Affine3d t = Eigen::Affine3d::Identity();
        // Eigen's (row, column) access matches Affine, so nothing is swapped here, unlike in the
        // glm version.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                t.matrix()(r, c) = a.m[r][c];
        std::vector<Eigen::AlignedBox3d> out(kTransformBoxes);
        TransformBoxes(state, out, [&](std::size_t i) { out[i] = dt.eBoxes[i].transformed(t); });
    }

    static void frustumBoxes(benchmark::State& state)
    {
        const Data& dt = data();
        const Frustum& f = frustum();
        std::vector<Eigen::Hyperplane<double, 3>> planes;
        // Hyperplane stores normal and offset with the same sign convention as Frustum, n . p + d,
        // so the values go in unchanged.
        for (int i = 0; i < 6; ++i)
            planes.emplace_back(Eigen::Vector3d(f.n[i][0], f.n[i][1], f.n[i][2]), f.d[i]);
        CountVisible(
            state, dt.eBoxes, planes,
            [](const Eigen::AlignedBox3d& box) {
                // The explicit Vector3d conversions matter: make_pair would otherwise store Eigen
                // expressions, which may refer to temporaries that are gone once the lambda
                // returns.
                return std::make_pair(Eigen::Vector3d(box.center()),
                                      Eigen::Vector3d(box.sizes() * 0.5));
            },
            [](const Eigen::Hyperplane<double, 3>& p, const Eigen::Vector3d& centre,
               const Eigen::Vector3d& half) {
                const double s = p.signedDistance(centre);
                const double r = p.normal().cwiseProduct(half).cwiseAbs().sum();
                return s < -r;
            });
    }
};

}  // namespace

ZBENCH_PEER_MEMBERS(rayBox, "ray_box_slab", Ours, Glm, Eig);
// The peers are listed again so that the inline run has its own glm and Eigen figures beside it.
ZBENCH_PEER_MEMBERS(rayBox, "ray_box_slab_inline", OursInline, Glm, Eig);
// Eig has no rayTriangle member, so the triangle cases name just two adapters; adding it here
// requires writing that method first.
ZBENCH_PEER_MEMBERS(rayTriangle, "ray_triangle", Ours, Glm);
ZBENCH_PEER_MEMBERS(rayTriangle, "ray_triangle_inline", OursInline, Glm);
ZBENCH_PEER_MEMBERS(merge, "box_merge_point_1e6", Ours, Glm, Eig);
ZBENCH_PEER_MEMBERS(transformAffine, "box_transformAffine", Ours, Glm, Eig);
ZBENCH_PEER_MEMBERS(frustumBoxes, "frustum_box_1e5", Ours, Glm, Eig);

BENCHMARK_MAIN();
