// AClassFactory: the process-wide factory that makes an object from its class name.
//
// Reached through TSingleton<AClassFactory>::Instance(); libraries fill it through
// AObjectCreator::RegisterAClass while they load, and readers of stored documents
// recreate objects by name:
//     std::shared_ptr<AObject> p =
//         TSingleton<AClassFactory>::Instance().CreateObject("APluginItem");
// The factory's members and its singleton accessor are defined once, in this library,
// so every library of the process registers into and creates from the same table.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectFactory.h"
#include "ZorvaneKernel/TSingleton.h"

#include <memory>
#include <string>

namespace Zorvane
{

extern template class ZORVANEKERNEL_EXPORT TObjectFactory<std::string, AObjectCreator>;

class ZORVANEKERNEL_EXPORT AClassFactory : public TObjectFactory<std::string, AObjectCreator>
{
public:
    AClassFactory();
    ~AClassFactory();
};

// The process-wide factory is made on the first call and never destroyed: the
// creators it keeps stay reachable, and creation by name keeps working until the
// process ends, also from other libraries' static destructors. Defined once, here.
template <>
ZORVANEKERNEL_EXPORT AClassFactory& TSingleton<AClassFactory>::Instance();

}  // namespace Zorvane
