// Clock: the monotonic performance counter, the millisecond tick count and the processor clock.
//
// The counter is shown as a 10 MHz counter, the tick count as a wrapping 32-bit millisecond
// value, the processor clock in milliseconds. qor::Timer reads them through the sources of
// ClockHook.h so that tests can put fakes in their place.
#pragma once

#include <cstdint>

namespace qor::platform
{

// Counter ticks per second.
constexpr int64_t kPerformanceFrequency = 10000000;

// Whether counter readings need the thread pinned to one processor. The monotonic clock does
// not drift between processors, and pinning (two affinity system calls) costs far more than
// the reading itself (a call that stays in user space), so readings here go unpinned.
constexpr bool kPinCounterReadings = false;

// Monotonic time in units of 100 ns.
int64_t performanceCounter();

// kPerformanceFrequency.
int64_t performanceFrequency();

// Milliseconds of the coarse monotonic clock, wrapping after 2^32 (about 49.7 days).
uint32_t tickCount();

// Processor time used by the process in milliseconds, wrapping at 32 bits.
int32_t processorClockMilliseconds();

}  // namespace qor::platform
