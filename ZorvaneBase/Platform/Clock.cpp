// POSIX clocks: CLOCK_MONOTONIC for the counter, CLOCK_MONOTONIC_COARSE for the tick count and
// the C runtime's clock for processor time.
#include "Clock.h"

#include <ctime>

namespace qor::platform
{

int64_t performanceCounter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * kPerformanceFrequency + int64_t(ts.tv_nsec) / 100;
}

int64_t performanceFrequency()
{
    return kPerformanceFrequency;
}

uint32_t tickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

int32_t processorClockMilliseconds()
{
    // clock() counts CLOCKS_PER_SEC (10^6 on POSIX) a second.
    const int64_t ms = int64_t(clock()) / (int64_t(CLOCKS_PER_SEC) / 1000);
    return int32_t(uint32_t(uint64_t(ms)));
}

}  // namespace qor::platform
