// Uses one class of each part of the installed library and prints what it got.
#include <iostream>

#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneKernel/AClassFactory.h"

int main()
{
    const qor::Vector3 v = qor::Vector3::UNIT_X.crossProduct(qor::Vector3::UNIT_Y);
    const bool none = !Zorvane::TSingleton<Zorvane::AClassFactory>::Instance().CreateObject("Nothing");
    std::cout << "cross " << v.x << " " << v.y << " " << v.z << ", unknown class gives nothing: " << none << "\n";
    return v.z == 1.0 && none ? 0 : 1;
}
