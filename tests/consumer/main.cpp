// Uses one class of each part of the installed library (math, text utilities, framework, and
// the object model beside it) and prints what it got.
#include <iostream>

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneKernel/AClassFactory.h"

int main()
{
    const qor::Vector3 v = qor::Vector3::UNIT_X.crossProduct(qor::Vector3::UNIT_Y);
    const std::string text = qor::StringConverter::toString(v);
    const Zorvane::APath path("C:\\models\\teapot.xml");
    const bool none = !Zorvane::TSingleton<Zorvane::AClassFactory>::Instance().CreateObject("Nothing");
    std::cout << "cross product " << text << ", file " << path.GetFileName() << ", unknown class gives nothing: "
              << none << "\n";
    return text == "0 0 1" && path.GetFileName() == "teapot.xml" && none ? 0 : 1;
}
