// POSIX affinity: sched_getaffinity for the process, pthread_{get,set}affinity_np for the thread.
#include "Affinity.h"

#include <pthread.h>
#include <sched.h>

namespace qor::platform
{

namespace
{

constexpr unsigned kMaskBits = sizeof(AffinityMask) * 8;

AffinityMask toMask(const cpu_set_t& set)
{
    AffinityMask mask = 0;
    for (unsigned cpu = 0; cpu < kMaskBits; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= AffinityMask(1) << cpu;
    return mask;
}

cpu_set_t toSet(AffinityMask mask)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (unsigned cpu = 0; cpu < kMaskBits; ++cpu)
        if (mask & (AffinityMask(1) << cpu))
            CPU_SET(cpu, &set);
    return set;
}

}  // namespace

AffinityMask processAffinityMask()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 0;
    return toMask(set);
}

AffinityMask setThreadAffinityMask(AffinityMask mask)
{
    if (mask == 0)
        return 0;
    const pthread_t self = pthread_self();
    cpu_set_t previous;
    CPU_ZERO(&previous);
    if (pthread_getaffinity_np(self, sizeof(previous), &previous) != 0)
        return 0;
    const cpu_set_t wanted = toSet(mask);
    if (pthread_setaffinity_np(self, sizeof(wanted), &wanted) != 0)
        return 0;
    return toMask(previous);
}

}  // namespace qor::platform
