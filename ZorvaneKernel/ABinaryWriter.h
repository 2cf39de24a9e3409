// ABinaryWriter: the sink a binary serialisation writes to.
//
// Objects accept one in AObject::Serialize(ABinaryWriter&); the object model itself
// never writes through it, so the type carries nothing yet.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"

namespace Zorvane
{

class ZORVANEKERNEL_EXPORT ABinaryWriter
{
};

}  // namespace Zorvane
