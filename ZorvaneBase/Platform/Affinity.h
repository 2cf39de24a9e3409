// Affinity: the processors the process may run on and pinning the calling thread to some of
// them. Masks hold one bit per processor, bit 0 for the first, as wide as a pointer.
#pragma once

#include <cstdint>

namespace qor::platform
{

using AffinityMask = uintptr_t;

// The processors the process may run on; 0 when the system cannot tell.
AffinityMask processAffinityMask();

// Restricts the calling thread to the processors of mask and returns its previous mask; returns
// 0 and changes nothing on failure (a mask of 0 always fails).
AffinityMask setThreadAffinityMask(AffinityMask mask);

}  // namespace qor::platform
