// A fake counter, tick count, processor clock and affinity for the timer and profiler tests.
// Installing it (as a fixture member) makes every qor::Timer read these values; its
// destruction puts the system's sources back.
#pragma once

#include <cstdint>
#include <vector>

#include "ZorvaneBase/Platform/ClockHook.h"

namespace zorvane_test
{

class FakeTimerSources
{
public:
    using Mask = qor::platform::AffinityMask;

    static inline int64_t counter = 0;
    static inline int64_t frequency = 10000000;
    static inline uint32_t tick = 0;
    static inline int32_t cpuClock = 0;
    static inline Mask processMask = 1;
    static inline Mask threadMask = 0xF0;      // the thread's own mask, restored after each pin
    static inline std::vector<Mask> pinCalls;  // every mask given to the thread, in order

    explicit FakeTimerSources(bool pin = false)
    {
        counter = 0;
        frequency = 10000000;
        tick = 0;
        cpuClock = 0;
        processMask = 1;
        threadMask = 0xF0;
        pinCalls.clear();
        mSources = {&readCounter,     &readFrequency, &readTick, &readCpu,
                    &readProcessMask, &pinThread,     pin};
        qor::platform::setTimerSources(&mSources);
    }
    ~FakeTimerSources() { qor::platform::setTimerSources(nullptr); }
    FakeTimerSources(const FakeTimerSources&) = delete;
    FakeTimerSources& operator=(const FakeTimerSources&) = delete;

    // Counter and tick count both at this time since zero, in microseconds.
    static void setMicroseconds(int64_t us)
    {
        counter = us * 10;
        tick = static_cast<uint32_t>(us / 1000);
    }

private:
    static int64_t readCounter() { return counter; }
    static int64_t readFrequency() { return frequency; }
    static uint32_t readTick() { return tick; }
    static int32_t readCpu() { return cpuClock; }
    static Mask readProcessMask() { return processMask; }
    static Mask pinThread(Mask mask)
    {
        pinCalls.push_back(mask);
        if (mask == 0)
            return 0;
        const Mask previous = threadMask;
        threadMask = mask;
        return previous;
    }

    qor::platform::TimerSources mSources{};
};

}  // namespace zorvane_test
