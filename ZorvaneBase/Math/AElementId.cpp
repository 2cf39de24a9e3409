// AElementId is wholly inline; this unit pins down the properties the archives
// and the containers of ids rely on.
#include "ZorvaneBase/Math/AElementId.h"

#include <type_traits>

namespace Zorvane
{

static_assert(sizeof(AElementId) == sizeof(int), "an id is stored as one int");
static_assert(std::is_trivially_copyable<AElementId>::value, "ids are copied as plain values");
static_assert(AElementId::InvalidId.AsInt() == 0, "the invalid id is 0");
static_assert(!AElementId().IsValid(), "a default id is invalid");

}  // namespace Zorvane
