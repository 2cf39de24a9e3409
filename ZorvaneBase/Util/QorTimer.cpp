#include "ZorvaneBase/Util/QorTimer.h"

#include "ZorvaneBase/Platform/ClockHook.h"

#include <algorithm>

namespace qor
{

namespace
{

// ticks × unitsPerSecond / frequency, truncated, without overflowing the product on long runs.
int64_t scaleTicks(int64_t ticks, int64_t unitsPerSecond, int64_t frequency)
{
    int64_t product;
    if (!__builtin_mul_overflow(ticks, unitsPerSecond, &product))
        return product / frequency;
    return ticks / frequency * unitsPerSecond + ticks % frequency * unitsPerSecond / frequency;
}

unsigned long low32(int64_t value)
{
    return static_cast<unsigned long>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Runs read with the calling thread pinned to mask, when the sources want pinning; the
// thread's previous mask is restored afterwards. A failed pin (mask 0) reads unpinned.
template <class Read>
int64_t pinnedRead(const platform::TimerSources& src, uintptr_t mask, Read read)
{
    if (!src.pinReadings)
        return read();
    const platform::AffinityMask previous = src.setThreadAffinityMask(mask);
    const int64_t value = read();
    src.setThreadAffinityMask(previous);
    return value;
}

// Processor milliseconds since zero, in 32-bit arithmetic. The difference then passes through
// single precision, so it loses exactness above 2^24 ms; the conversions back go through 64-bit
// integers, which hold every such value.
int32_t clockSince(int32_t zero)
{
    const uint32_t now = static_cast<uint32_t>(platform::timerSources().processorClock());
    return static_cast<int32_t>(now - static_cast<uint32_t>(zero));
}

}  // namespace

Timer::Timer()
    : mZeroClock(0), mStartTick(0), mLastTime(0), mStartCounter(0), mFrequency(1), mTimerMask(0)
{
    reset();
}

void Timer::reset()
{
    const platform::TimerSources& src = platform::timerSources();
    platform::AffinityMask procMask = src.processAffinityMask();
    if (procMask == 0)
        procMask = 1;
    if (mTimerMask == 0)
        mTimerMask = procMask & (~procMask + 1);  // lowest set bit

    pinnedRead(src, mTimerMask, [&] {
        mFrequency = src.frequency();
        mStartCounter = src.counter();
        mStartTick = src.tickCount();
        return int64_t(0);
    });
    mLastTime = 0;
    mZeroClock = src.processorClock();
}

bool Timer::setOption(const std::string& key, const void* value)
{
    if (key != "QueryAffinityMask" || value == nullptr)
        return false;
    const uint32_t mask = *static_cast<const uint32_t*>(value);
    const platform::AffinityMask procMask = platform::timerSources().processAffinityMask();
    if (mask != 0 && ((mask & procMask) == 0 || (mask & (mask - 1)) != 0))
        return false;
    mTimerMask = mask;
    return true;
}

int64_t Timer::readElapsed()
{
    const platform::TimerSources& src = platform::timerSources();
    const int64_t now = pinnedRead(src, mTimerMask, [&] { return src.counter(); });
    int64_t elapsed = now - mStartCounter;

    // Compare with the tick count in 32-bit arithmetic, so that its wrap-around cancels.
    const int64_t counterMs = scaleTicks(elapsed, 1000, mFrequency);
    const uint32_t tickMs = src.tickCount() - mStartTick;
    const int32_t offset =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(counterMs)) - tickMs);
    if (offset < -100 || offset > 100)
    {
        // The counter jumped: move the zero point by the jump, but not past the previous reading.
        const int64_t adjust = std::min(scaleTicks(offset, mFrequency, 1000), elapsed - mLastTime);
        mStartCounter += adjust;
        elapsed -= adjust;
    }
    mLastTime = elapsed;
    return elapsed;
}

unsigned long Timer::getMilliseconds()
{
    return low32(scaleTicks(readElapsed(), 1000, mFrequency));
}

unsigned long Timer::getMicroseconds()
{
    return low32(scaleTicks(readElapsed(), 1000000, mFrequency));
}

unsigned long Timer::getMillisecondsCPU()
{
    return low32(static_cast<int64_t>(static_cast<float>(clockSince(mZeroClock))));
}

unsigned long Timer::getMicrosecondsCPU()
{
    return low32(static_cast<int64_t>(
        static_cast<double>(static_cast<float>(clockSince(mZeroClock))) / 0.001));
}

}  // namespace qor
