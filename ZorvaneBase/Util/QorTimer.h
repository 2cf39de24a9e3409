// Timer: elapsed time since the last reset, in milliseconds and microseconds from the
// high-resolution counter, and processor time from the runtime's processor clock.
//
// Each counter reading is checked against the system's millisecond tick count: when the two
// disagree by more than 100 ms the counter is taken to have jumped, and the zero point moves
// by the jump (but never by more than the counter advanced since the previous reading), so
// the measured time does not jump with it. Results are 32-bit and wrap. A plain value:
// copying copies the start values.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstdint>
#include <string>

namespace qor
{

class ZORVANEBASE_EXPORT Timer
{
public:
    Timer();

    // Restarts the timer; chooses the processor to read on if none is set.
    void reset();

    // "QueryAffinityMask" with a pointer to a 32-bit mask: the processor to read the counter
    // on, one bit of the process's mask, or 0 to let the next reset choose. False for any
    // other key, a null value or a refused mask, which leave the timer as it was.
    bool setOption(const std::string& key, const void* value);

    // Counter time since the last reset, wrapping at 32 bits.
    unsigned long getMilliseconds();
    unsigned long getMicroseconds();

    // Processor time since the last reset, wrapping at 32 bits.
    unsigned long getMillisecondsCPU();
    unsigned long getMicrosecondsCPU();

private:
    // Counter ticks since the start, corrected for jumps.
    int64_t readElapsed();

    int32_t mZeroClock;     // processor clock at the last reset, milliseconds
    uint32_t mStartTick;    // tick count at the last reset
    int64_t mLastTime;      // elapsed ticks as of the previous reading
    int64_t mStartCounter;  // counter value taken as zero
    int64_t mFrequency;     // counter ticks per second
    uintptr_t mTimerMask;   // processor to read on; 0 lets the next reset choose
};

}  // namespace qor
