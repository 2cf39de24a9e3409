// ClockHook: the sources qor::Timer reads, replaceable by tests.
//
// The library's own timer code reads the counter, tick count, processor clock and affinity
// masks only through timerSources(). Tests install fakes with setTimerSources to drive exact
// values through the timer's arithmetic; this header is not installed.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Platform/Affinity.h"

#include <cstdint>

namespace qor::platform
{

struct TimerSources
{
    int64_t (*counter)();
    int64_t (*frequency)();
    uint32_t (*tickCount)();
    int32_t (*processorClock)();  // milliseconds
    AffinityMask (*processAffinityMask)();
    AffinityMask (*setThreadAffinityMask)(AffinityMask mask);  // previous mask, 0 on failure
    bool pinReadings;  // pin the thread around each counter reading
};

// The system's sources.
ZORVANEBASE_EXPORT const TimerSources& systemTimerSources();

// Makes the timer read from sources, which must outlive their use; null restores the system's.
ZORVANEBASE_EXPORT void setTimerSources(const TimerSources* sources);

// The sources in use.
const TimerSources& timerSources();

}  // namespace qor::platform
