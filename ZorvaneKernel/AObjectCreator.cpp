#include "ZorvaneKernel/AObjectCreator.h"

#include "ZorvaneKernel/AClassFactory.h"
#include "ZorvaneKernel/AClassId.h"

namespace Zorvane
{

AObjectCreator::AObjectCreator() = default;

AObjectCreator::~AObjectCreator() = default;

void AObjectCreator::RegisterAClass(const AClassId& classId, AObjectCreator* creator)
{
    TSingleton<AClassFactory>::Instance().Register(classId.GetName(), creator);
}

}  // namespace Zorvane
