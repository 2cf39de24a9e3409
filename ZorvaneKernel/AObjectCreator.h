// AObjectCreator: makes new objects of one class for the class factory.
//
// A library registers one creator per class while it loads, typically from a static
// initialiser:  AObjectCreator::RegisterAClass(MyClass::GetStaticClassId(),
//                                              new TObjectCreator<MyClass>);
// The factory keeps the creator for the rest of the process and never deletes it.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"

#include <memory>

namespace Zorvane
{

class AClassId;
class AObject;

class ZORVANEKERNEL_EXPORT AObjectCreator
{
public:
    AObjectCreator();
    virtual ~AObjectCreator();

    // A new object of the creator's class.
    virtual std::shared_ptr<AObject> Create() = 0;

    // Registers the creator under the class name of classId with the process-wide
    // class factory. A later registration of the same name replaces the earlier one;
    // a null creator is ignored.
    static void RegisterAClass(const AClassId& classId, AObjectCreator* creator);
};

}  // namespace Zorvane
