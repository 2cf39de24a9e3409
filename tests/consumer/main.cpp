// Uses one class of each part of the installed library (math, text utilities, framework, and
// the object model beside it) and prints what it got. Built as C++17 and as C++20
// (ZORVANE_CONSUMER_CXX names the level asked for): the package must not lower it.
#include <iostream>

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneKernel/AClassFactory.h"

#if ZORVANE_CONSUMER_CXX >= 20
#include <span>
static_assert(__cplusplus >= 202002L, "the consumer asked for C++20 and got less");
#else
static_assert(__cplusplus >= 201703L, "the consumer asked for C++17 and got less");
#endif

int main()
{
    qor::Vector3 v = qor::Vector3::UNIT_X.crossProduct(qor::Vector3::UNIT_Y);
#if ZORVANE_CONSUMER_CXX >= 20
    const std::span<const double, 3> xyz(v.ptr(), 3);
    v = qor::Vector3(xyz[0], xyz[1], xyz[2]);
#endif
    const std::string text = qor::StringConverter::toString(v);
    const Zorvane::APath path("C:\\models\\teapot.xml");
    const bool none =
        !Zorvane::TSingleton<Zorvane::AClassFactory>::Instance().CreateObject("Nothing");
    std::cout << "C++" << ZORVANE_CONSUMER_CXX << ": cross product " << text << ", file "
              << path.GetFileName() << ", unknown class gives nothing: " << none << "\n";
    return text == "0 0 1" && path.GetFileName() == "teapot.xml" && none ? 0 : 1;
}
