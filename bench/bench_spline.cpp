// Spline evaluation against glm's Hermite curve and squad (glm/gtx) on the same data: the
// position spline and the rotation spline, each asked for 256 global parameters per run. The
// glm peers get the same control points, the same tangents and the same mapping of the global
// parameter onto a segment, so the comparison is the segment evaluation plus that mapping.
#include "ZorvaneBase/Math/QorRotationalSpline.h"
#include "ZorvaneBase/Math/QorSimpleSpline.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtx/spline.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{

constexpr size_t kPoints = 64;
constexpr size_t kQueries = 256;

// Deterministic values in [-1, 1].
double Value(size_t i)
{
    return std::sin(double(i) * 0.7311 + 0.25);
}

// Exposes the tangents, so the peer gets exactly the same ones.
class PositionSpline : public qor::SimpleSpline
{
public:
    const std::vector<qor::Vector3>& tangents() const { return mTangents; }
};

class OrientationSpline : public qor::RotationalSpline
{
public:
    const std::vector<qor::Quaternion>& tangents() const { return mTangents; }
};

struct Data
{
    PositionSpline position;
    OrientationSpline orientation;
    std::vector<glm::dvec3> glmPoints, glmTangents;
    std::vector<glm::dquat> glmKeys, glmControls;
    std::vector<double> t;

    Data()
    {
        position.setAutoCalculate(false);
        orientation.setAutoCalculate(false);
        qor::Quaternion key = qor::Quaternion::IDENTITY;
        for (size_t i = 0; i < kPoints; ++i)
        {
            position.addPoint(qor::Vector3(double(i) + Value(3 * i), Value(3 * i + 1) * 4.0,
                                           Value(3 * i + 2) * 4.0));
            // Keys a modest turn apart, as an animation would have them.
            qor::Quaternion step(
                qor::Radian(0.3 + 0.2 * Value(5 * i)),
                qor::Vector3(Value(5 * i + 1), Value(5 * i + 2), 1.0).normalisedCopy());
            key = key * step;
            orientation.addPoint(key);
        }
        position.recalcTangents();
        orientation.recalcTangents();
        for (size_t i = 0; i < kPoints; ++i)
        {
            const qor::Vector3& p = position.getPoint((unsigned short)i);
            const qor::Vector3& d = position.tangents()[i];
            glmPoints.push_back(glm::dvec3(p.x, p.y, p.z));
            glmTangents.push_back(glm::dvec3(d.x, d.y, d.z));
            const qor::Quaternion& k = orientation.getPoint((unsigned short)i);
            const qor::Quaternion& c = orientation.tangents()[i];
            glmKeys.push_back(glm::dquat(k.w, k.x, k.y, k.z));
            glmControls.push_back(glm::dquat(c.w, c.x, c.y, c.z));
        }
        for (size_t i = 0; i < kQueries; ++i)
            t.push_back(0.5 + 0.5 * Value(11 * i));
    }
};

const Data& Input()
{
    static const Data d;
    return d;
}

// The same even mapping of a global parameter onto a segment as the splines use, for a
// count known only at run time (as the splines know theirs).
void Locate(double t, size_t count, size_t& index, double& local)
{
    const double s = t * double(count - 1);
    index = size_t(s);
    local = s - double(index);
    if (index >= count - 1)
    {
        index = count - 2;
        local = 1.0;
    }
}

// ---- Ours and glm ------------------------------------------------------------------------
// Each adapter gives the evaluation of both splines over all the parameters. The rotation
// spline does not flip to the shortest path, like glm's squad.

struct Ours
{
    static constexpr const char* name = "zorvane";

    static void position(benchmark::State& state)
    {
        const Data& d = Input();
        zbench::Map<qor::Vector3>(state, d.t, [&](double t) { return d.position.interpolate(t); });
    }

    static void rotation(benchmark::State& state)
    {
        OrientationSpline spline = Input().orientation;
        zbench::Map<qor::Quaternion>(state, Input().t,
                                     [&](double t) { return spline.interpolate(t, false); });
    }
};

struct Glm
{
    static constexpr const char* name = "glm";

    // eval(k, local) at every parameter, on the segment k of `points` where Locate puts it.
    template <class Out, class Point, class Eval>
    static void onSegments(benchmark::State& state, const std::vector<Point>& points, Eval eval)
    {
        zbench::Map<Out>(state, Input().t, [&](double t) {
            size_t k;
            double local;
            Locate(t, points.size(), k, local);
            return eval(k, local);
        });
    }

    static void position(benchmark::State& state)
    {
        const Data& d = Input();
        onSegments<glm::dvec3>(state, d.glmPoints, [&](size_t k, double local) {
            return glm::hermite(d.glmPoints[k], d.glmTangents[k], d.glmPoints[k + 1],
                                d.glmTangents[k + 1], local);
        });
    }

    static void rotation(benchmark::State& state)
    {
        const Data& d = Input();
        onSegments<glm::dquat>(state, d.glmKeys, [&](size_t k, double local) {
            return glm::squad(d.glmKeys[k], d.glmKeys[k + 1], d.glmControls[k],
                              d.glmControls[k + 1], local);
        });
    }
};

}  // namespace

ZBENCH_PEER_MEMBERS(position, "spline_interpolate", Ours, Glm);
ZBENCH_PEER_MEMBERS(rotation, "rotational_spline_interpolate", Ours, Glm);

BENCHMARK_MAIN();
