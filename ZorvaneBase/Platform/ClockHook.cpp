// The active timer sources: the system's unless a test has put others in their place.
#include "ClockHook.h"

#include "ZorvaneBase/Platform/Clock.h"

namespace qor::platform
{

namespace
{

const TimerSources kSystemSources = {
    &performanceCounter,  &performanceFrequency,  &tickCount,          &processorClockMilliseconds,
    &processAffinityMask, &setThreadAffinityMask, kPinCounterReadings,
};

const TimerSources* gSources = &kSystemSources;

}  // namespace

const TimerSources& systemTimerSources()
{
    return kSystemSources;
}

void setTimerSources(const TimerSources* sources)
{
    gSources = sources ? sources : &kSystemSources;
}

const TimerSources& timerSources()
{
    return *gSources;
}

}  // namespace qor::platform
