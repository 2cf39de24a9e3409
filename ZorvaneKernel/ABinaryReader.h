// ABinaryReader: the source a binary deserialisation reads from.
//
// Objects accept one in AObject::Serialize(ABinaryReader&); the object model itself
// never reads through it, so the type carries nothing yet.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"

namespace Zorvane
{

class ZORVANEKERNEL_EXPORT ABinaryReader
{
};

}  // namespace Zorvane
