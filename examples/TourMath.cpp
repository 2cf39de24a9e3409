// The tour's math steps: angles and table trigonometry, vectors, a transform chain, picking a box
// with a ray, walking a spline, colours, a local frame and the object factory.
#include "TourStep.h"

#include <iomanip>
#include <iostream>
#include <locale>

#include "ZorvaneBase/Math/ACoordinate3.h"
#include "ZorvaneBase/Math/AElementId.h"
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorColourValue.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorRotationalSpline.h"
#include "ZorvaneBase/Math/QorSimpleSpline.h"
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneKernel/AClassFactory.h"

using namespace qor;

static std::ostream& operator<<(std::ostream& os, const Vector3& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

static void angles()
{
    // Looks unused but is needed: the second Sin call below passes true and so reads the tables
    // this constructor fills. Without the object that lookup would have nothing valid to read.
    Math tables;  // builds the 4096-entry sine and tangent tables
    const Degree right(90.0);
    std::cout << right << " = " << Radian(right) << "\n";
    std::cout << "sin 30 deg: exact " << Math::Sin(Degree(30.0).valueRadians())
              << ", from the table " << Math::Sin(Degree(30.0).valueRadians(), true) << "\n";
    // The unit is set by a static call and outlives this step. It has to go back to degrees before
    // the function ends, because the text step (order 210) runs later and parses "45" as degrees.
    Math::setAngleUnit(Math::ANGLE_UNIT_RADIAN);
    std::cout << "180 degrees in the current unit (radians): " << Math::DegreesToAngleUnits(180.0)
              << "\n";
    Math::setAngleUnit(Math::ANGLE_UNIT_DEGREE);
}

static void vectors()
{
    // With a = (3, 0, 4) and b = (0, 1, 0) the cross product is (-4, 0, 3) and the dot product 0,
    // so the angle printed further down is 90 degrees.
    Vector3 a(3.0, 0.0, 4.0);
    const Vector3 b = Vector3::UNIT_Y;
    std::cout << "a x b = " << a.crossProduct(b) << ", a . b = " << a.dotProduct(b) << "\n";
    // Scales a in place and hands back the length it had: sqrt(9 + 16) = 5, leaving (0.6, 0, 0.8).
    // The products above must be taken first, since they are meant for the unscaled vector.
    const double len = a.normalise();
    std::cout << "normalise returned " << len << ", a is now " << a << "\n";
    std::cout << "angle between a and b: " << Degree(a.angleBetween(b)) << "\n";
    std::cout << Vector2(1.5, -2.0) << " turned by 90 deg: " << Vector2(1.5, -2.0).perpendicular()
              << "\n";
}

static void transforms()
{
    const Quaternion turn(Radian(Degree(90.0)), Vector3::UNIT_Z);
    Matrix4 world;
    // The arguments are translation, scale and rotation, but a point is scaled first, then turned,
    // then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0), up to rounding.
    world.makeTransform(Vector3(10.0, 0.0, 0.0), Vector3(2.0, 2.0, 2.0), turn);
    const Vector3 local(1.0, 0.0, 0.0);
    const Vector3 placed = world.transformAffine(local);
    // inverseAffine holds only for a matrix whose last row is 0 0 0 1, as makeTransform builds it.
    // A projection would need the general inverse.
    const Vector3 back = world.inverseAffine().transformAffine(placed);
    std::cout << "local " << local << " -> world " << placed << " -> back " << back << "\n";
    std::cout << world << "\n";
}

static void picking()
{
    AxisAlignedBox box(Vector3(-1.0, -1.0, -1.0), Vector3(1.0, 1.0, 1.0));
    // Merging the point stretches only the maximum x, from 1 to 3. The ray at y = 0.5 then enters
    // through the face x = -1 at t = 9, which is a distance because the direction has length 1.
    box.merge(Vector3(3.0, 0.0, 0.0));
    const Ray ray(Vector3(-10.0, 0.5, 0.0), Vector3::UNIT_X);
    const std::pair<bool, double> hit = ray.intersects(box);
    // std::boolalpha stays set on std::cout, so the second ray's result, and bools printed by
    // later steps, come out as words until something resets it.
    std::cout << "box " << box.getMinimum() << " .. " << box.getMaximum() << ": hit "
              << std::boolalpha << hit.first << " at t = " << hit.second << ", point "
              << ray.getPoint(hit.second) << "\n";
    const Ray miss(Vector3(-10.0, 5.0, 0.0), Vector3::UNIT_X);
    std::cout << "a ray 5 units higher hits: " << miss.intersects(box).first << "\n";
}

static void splines()
{
    SimpleSpline path;
    path.addPoint(Vector3(0.0, 0.0, 0.0));
    path.addPoint(Vector3(10.0, 5.0, 0.0));
    path.addPoint(Vector3(20.0, 0.0, 0.0));
    RotationalSpline heading;
    heading.addPoint(Quaternion::IDENTITY);
    heading.addPoint(Quaternion(Radian(Degree(90.0)), Vector3::UNIT_Y));
    // Steps of 0.25 are exact in binary, so t reaches 1.0 and five samples are printed. A step
    // such as 0.1 accumulates rounding error and could skip the end point.
    for (double t = 0.0; t <= 1.0; t += 0.25)
        std::cout << "t = " << t << ": " << path.interpolate(t) << ", " << heading.interpolate(t)
                  << "\n";
}

static void colours()
{
    ColourValue c(1.0f, 0.5f, 0.0f, 1.0f);
    // std::hex is sticky too; without the std::dec every later integer on std::cout would be
    // printed in hexadecimal.
    std::cout << c << " as RGBA 0x" << std::hex << c.getAsRGBA() << std::dec << "\n";
    double hue = 0, saturation = 0, brightness = 0;
    c.getHSB(&hue, &saturation, &brightness);
    std::cout << "hue " << hue << ", saturation " << saturation << ", brightness " << brightness
              << "\n";
}

static void frames()
{
    Zorvane::ACoordinate3 frame;
    // Seen from (5, 0, 0) the other two points lie at (0, 2, 0) and (-2, 0, 0), at right angles.
    // Three points on one line would span no plane and so define no frame.
    frame.CreateFromPt(Vector3(5.0, 0.0, 0.0), Vector3(5.0, 2.0, 0.0), Vector3(3.0, 0.0, 0.0));
    const Vector3 p(6.0, 1.0, 0.0);
    const Vector3 inLocal = frame.LocalPoint(p);
    std::cout << "world " << p << " is local " << inLocal << ", and back " << frame.PointAt(inLocal)
              << "\n";
    qor::Matrix4 toLocal;
    std::cout << "local matrix is finite: " << frame.GetLocalMatrix(toLocal) << "\n";
}

static void ids()
{
    Zorvane::AElementId id;
    // Relies on the C++17 rule that chained << operands are evaluated left to right: IsValid sees
    // the id before ++ changes it.
    std::cout << "a new id is valid: " << id.IsValid() << "; after ++: " << (++id).AsInt() << "\n";
    const auto unknown =
        Zorvane::TSingleton<Zorvane::AClassFactory>::Instance().CreateObject("NoSuchClass");
    std::cout << "creating an unregistered class gives " << (unknown ? "an object" : "nothing")
              << "\n";
}

// Each line defines a static whose initialiser calls Register before main starts. The order
// numbers, not the position of these lines, decide when a step runs, and the static takes its name
// from the function, so a function can be registered once per file.
ZORVANE_TOUR_STEP(100, "angles and trigonometry", angles);
ZORVANE_TOUR_STEP(110, "vectors", vectors);
ZORVANE_TOUR_STEP(120, "a transform chain", transforms);
ZORVANE_TOUR_STEP(130, "picking a box with a ray", picking);
ZORVANE_TOUR_STEP(140, "walking a spline", splines);
ZORVANE_TOUR_STEP(150, "colours", colours);
ZORVANE_TOUR_STEP(160, "a local coordinate system", frames);
ZORVANE_TOUR_STEP(170, "element ids and the class factory", ids);
