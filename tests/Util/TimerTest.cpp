// Timer: readings against the tick count (jump correction, its limits and the 32-bit wraps),
// processor time, the choice of the processor to read on and setOption, with fake sources; and
// the system's own clocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

#include "FakeTimerSources.h"
#include "ZorvaneBase/Util/QorTimer.h"

using qor::Timer;
using zorvane_test::FakeTimerSources;

namespace
{

constexpr int64_t kTicksPerMs = 10000;  // the fake 10 MHz counter

class TimerReadings : public ::testing::Test
{
protected:
    FakeTimerSources fake;
};

// --- Jump correction ---

struct Reading
{
    int64_t counterMs;  // counter time since the reset
    uint32_t tickMs;    // tick count since the reset
    unsigned long expectedMs;
};

struct JumpCase
{
    const char* name;
    std::vector<Reading> readings;
};

TEST_F(TimerReadings, CounterAgreeingWithinHundredMsIsTakenAsItIsAndLargerJumpsAreRemoved)
{
    const std::vector<JumpCase> cases = {
        {"agreeing", {{1234, 1234, 1234}}},
        {"100 ms ahead is accepted", {{1100, 1000, 1100}}},
        {"100 ms behind is accepted", {{900, 1000, 900}}},
        {"101 ms ahead is removed", {{1101, 1000, 1000}}},
        {"101 ms behind is added", {{899, 1000, 1000}}},
        {"a jump of seconds is removed", {{500, 500, 500}, {60500, 600, 600}}},
        // The correction moves the zero point: later readings follow the tick count again.
        {"later readings keep the moved zero", {{5000, 1000, 1000}, {6000, 2000, 2000}}},
        // No correction may move the time back past the previous reading.
        {"never back past the previous reading", {{1000, 950, 1000}, {1300, 980, 1000}}},
    };
    for (const JumpCase& c : cases)
    {
        FakeTimerSources::counter = 0;
        FakeTimerSources::tick = 0;
        Timer timer;
        for (const Reading& r : c.readings)
        {
            FakeTimerSources::counter = r.counterMs * kTicksPerMs;
            FakeTimerSources::tick = r.tickMs;
            EXPECT_EQ(timer.getMilliseconds(), r.expectedMs)
                << c.name << " at counter " << r.counterMs;
        }
    }
}

TEST_F(TimerReadings, CorrectedReadingGivesMicrosecondsOfTheMovedZero)
{
    Timer timer;
    FakeTimerSources::counter = 1500 * kTicksPerMs + 7;  // 1500.0007 ms by the counter
    FakeTimerSources::tick = 1000;
    // offset 500 ms: the zero moves by exactly 500 ms of counter ticks.
    EXPECT_EQ(timer.getMicroseconds(), 1000000u);
    FakeTimerSources::counter += 25;  // 2.5 us later
    EXPECT_EQ(timer.getMicroseconds(), 1000003u);
}

TEST_F(TimerReadings, TickCountWrapAroundCancels)
{
    FakeTimerSources::tick = 0xFFFFFF00u;
    Timer timer;
    FakeTimerSources::counter = 512 * kTicksPerMs;
    FakeTimerSources::tick = 0x100u;  // 512 ms later, past the wrap
    EXPECT_EQ(timer.getMilliseconds(), 512u);
}

TEST_F(TimerReadings, ResultsWrapAtThirtyTwoBits)
{
    Timer timer;
    // 2^32 + 5 microseconds.
    FakeTimerSources::counter = ((int64_t(1) << 32) + 5) * 10;
    FakeTimerSources::tick = uint32_t(((int64_t(1) << 32) + 5) / 1000);
    EXPECT_EQ(timer.getMicroseconds(), 5u);
    EXPECT_EQ(timer.getMilliseconds(), 4294967u);

    // 2^32 + 7 milliseconds: the tick count has wrapped too, and the microsecond product no
    // longer fits 64 bits, yet the low 32 bits of the true count come back.
    const int64_t ms = (int64_t(1) << 32) + 7;
    FakeTimerSources::counter = ms * kTicksPerMs;
    FakeTimerSources::tick = uint32_t(ms);
    EXPECT_EQ(timer.getMilliseconds(), 7u);
    EXPECT_EQ(timer.getMicroseconds(), uint32_t(uint64_t(ms) * 1000u));
}

TEST_F(TimerReadings, ResetRestartsFromTheCurrentValues)
{
    FakeTimerSources::setMicroseconds(9000000);
    FakeTimerSources::cpuClock = 400;
    Timer timer;
    FakeTimerSources::setMicroseconds(9250000);
    FakeTimerSources::cpuClock = 650;
    EXPECT_EQ(timer.getMilliseconds(), 250u);
    EXPECT_EQ(timer.getMillisecondsCPU(), 250u);
    timer.reset();
    EXPECT_EQ(timer.getMicroseconds(), 0u);
    EXPECT_EQ(timer.getMillisecondsCPU(), 0u);
}

// --- Processor time ---

TEST_F(TimerReadings, ProcessorTimePassesThroughSinglePrecision)
{
    struct Case
    {
        int32_t zero, now;
        unsigned long ms, us;
    };
    const Case cases[] = {
        {0, 1500, 1500u, 1500000u},
        {100, 100, 0u, 0u},
        {0, 16777217, 16777216u, uint32_t(16777216ull * 1000u)},  // 2^24 + 1 rounds to even
        {INT32_MAX - 10, INT32_MIN + 9, 20u, 20000u},             // the clock's own wrap
    };
    for (const Case& c : cases)
    {
        FakeTimerSources::cpuClock = c.zero;
        Timer timer;
        FakeTimerSources::cpuClock = c.now;
        EXPECT_EQ(timer.getMillisecondsCPU(), c.ms) << c.zero << " -> " << c.now;
        EXPECT_EQ(timer.getMicrosecondsCPU(), c.us) << c.zero << " -> " << c.now;
    }
}

// --- The processor to read on ---

class TimerPinning : public ::testing::Test
{
protected:
    FakeTimerSources fake{true};
};

TEST_F(TimerPinning, ResetChoosesTheLowestProcessOfTheMaskAndRestoresTheThread)
{
    const struct
    {
        FakeTimerSources::Mask process, chosen;
    } cases[] = {{0x1, 0x1}, {0xC, 0x4}, {0x0, 0x1}, {0xFFFF0000u, 0x10000}};
    for (const auto& c : cases)
    {
        FakeTimerSources::processMask = c.process;
        FakeTimerSources::pinCalls.clear();
        Timer timer;
        timer.getMicroseconds();
        const std::vector<FakeTimerSources::Mask> expected = {c.chosen, 0xF0, c.chosen, 0xF0};
        EXPECT_EQ(FakeTimerSources::pinCalls, expected) << "process mask " << c.process;
        EXPECT_EQ(FakeTimerSources::threadMask, 0xF0u);
    }
}

TEST_F(TimerPinning, SetOptionAcceptsOneProcessOfTheProcessOrZero)
{
    FakeTimerSources::processMask = 0x6;
    const uint32_t one = 0x4, two = 0x6, outside = 0x8, none = 0;
    struct Case
    {
        const char* key;
        const uint32_t* value;
        bool accepted;
        FakeTimerSources::Mask pinnedAfter;  // mask the next reading pins to
    };
    const Case cases[] = {
        {"QueryAffinityMask", &one, true, 0x4},
        {"QueryAffinityMask", &two, false, 0x2},
        {"QueryAffinityMask", &outside, false, 0x2},
        {"QueryAffinityMask", nullptr, false, 0x2},
        {"queryaffinitymask", &one, false, 0x2},
        {"Other", &one, false, 0x2},
        // 0 is accepted: the reading's pin then fails, it is read unpinned, and the next reset
        // chooses again.
        {"QueryAffinityMask", &none, true, 0x0},
    };
    for (const Case& c : cases)
    {
        Timer timer;  // reading on 0x2, the lowest process bit
        EXPECT_EQ(timer.setOption(c.key, c.value), c.accepted) << c.key;
        FakeTimerSources::pinCalls.clear();
        FakeTimerSources::counter += 10;
        EXPECT_EQ(timer.getMicroseconds(), 1u);
        ASSERT_FALSE(FakeTimerSources::pinCalls.empty());
        EXPECT_EQ(FakeTimerSources::pinCalls.front(), c.pinnedAfter) << c.key;
    }
}

TEST_F(TimerPinning, MaskSetByOptionIsKeptByReset)
{
    FakeTimerSources::processMask = 0x6;
    Timer timer;
    const uint32_t mask = 0x4;
    ASSERT_TRUE(timer.setOption("QueryAffinityMask", &mask));
    FakeTimerSources::pinCalls.clear();
    timer.reset();
    EXPECT_EQ(FakeTimerSources::pinCalls.front(), 0x4u);

    const uint32_t zero = 0;
    ASSERT_TRUE(timer.setOption("QueryAffinityMask", &zero));
    FakeTimerSources::pinCalls.clear();
    timer.reset();
    EXPECT_EQ(FakeTimerSources::pinCalls.front(), 0x2u);
}

// --- The system's clocks ---

TEST(SystemClocks, CounterIsTenMegahertzMonotonicTimeAndTheTimerFollowsIt)
{
    const qor::platform::TimerSources& system = qor::platform::systemTimerSources();
    EXPECT_FALSE(system.pinReadings);  // the monotonic clock needs no pinning
    Timer timer;
    const int64_t c0 = system.counter();
    const uint32_t t0 = system.tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int64_t c1 = system.counter();
    const uint32_t t1 = system.tickCount();
    EXPECT_EQ(system.frequency(), 10000000);
    EXPECT_GE(c1 - c0, 30 * kTicksPerMs);
    EXPECT_GE(uint32_t(t1 - t0), 20u);  // the coarse clock may lag by a scheduler tick
    const unsigned long ms = timer.getMilliseconds();
    const unsigned long us = timer.getMicroseconds();
    EXPECT_GE(ms, 30u);
    EXPECT_GE(us, ms * 1000u);
}

TEST(SystemClocks, ProcessorClockIsInMilliseconds)
{
    const int64_t before = int64_t(std::clock()) / (CLOCKS_PER_SEC / 1000);
    volatile double sink = 0.0;
    for (int i = 0; i < 20000000; ++i)
        sink = sink + 1e-9 * i;
    const int64_t inMs = qor::platform::systemTimerSources().processorClock();
    const int64_t after = int64_t(std::clock()) / (CLOCKS_PER_SEC / 1000);
    EXPECT_GE(inMs, before);
    EXPECT_LE(inMs, after);
}

}  // namespace
