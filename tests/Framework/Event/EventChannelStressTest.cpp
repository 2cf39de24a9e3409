// Event channels under concurrent use: raises, connections and disconnections on one channel
// from several threads at once, handles destroyed on another thread while a raise runs, and the
// first use of a channel from many threads together. Every call that must happen is counted,
// and none that must not; the ThreadSanitizer build (scripts/run-tsan-tests) runs these too.
#include "EventTestUtil.h"

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/AEventHandle.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Zorvane;
using zorvane_test::ChannelTest;
using zorvane_test::TestEvent;

namespace
{

using Ev = TestEvent<20>;
using NestedEv = TestEvent<21>;
using FreshEv = TestEvent<22>;

// Lets a group of threads start their work at the same moment.
class StartLine
{
public:
    explicit StartLine(int nThreads) : m_waiting(nThreads) {}

    void Arrive()
    {
        --m_waiting;
        while (m_waiting.load() > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> m_waiting;
};

// One observer of a churning thread: how often it ran on that thread and on any other.
struct ChurnObserver
{
    std::thread::id owner = std::this_thread::get_id();
    std::atomic<int> ownCalls{0};
    std::atomic<int> foreignCalls{0};
};

class EventChannelStress : public ChannelTest<Ev, NestedEv>
{
};

TEST_F(EventChannelStress, RaisesConnectionsAndDisconnectionsOnOneChannelLoseNoCall)
{
    constexpr int kRaisers = 4, kRaises = 1500, kChurners = 3, kCycles = 300;
    std::atomic<long> raises{0};
    std::atomic<long> firstCalls{0}, lastCalls{0}, nestedCalls{0};
    std::atomic<int> faults{0};

    // Permanent observers around the churning groups; the middle one raises another class from
    // inside the raise, so the nested channel sees the same traffic.
    Ev::RegisterObserver([&](Ev&) { ++firstCalls; }, -2);
    Ev::RegisterObserver([&](Ev&) { NestedEv().Raise(); }, 0);
    Ev::RegisterObserver([&](Ev&) { ++lastCalls; }, 2);
    NestedEv::RegisterObserver([&](NestedEv&) { ++nestedCalls; }, 0);

    StartLine start(kRaisers + kChurners);
    std::vector<std::thread> threads;
    for (int t = 0; t < kRaisers; ++t)
        threads.emplace_back([&] {
            start.Arrive();
            for (int i = 0; i < kRaises; ++i)
            {
                Ev().Raise();
                ++raises;
            }
        });
    for (int t = 0; t < kChurners; ++t)
        threads.emplace_back([&, t] {
            start.Arrive();
            for (int i = 0; i < kCycles; ++i)
            {
                // The observer's state lives as long as the slot: a raise on another thread
                // that found it connected just before the disconnection may still call it.
                auto observer = std::make_shared<ChurnObserver>();
                auto count = [observer](Ev&) {
                    if (std::this_thread::get_id() == observer->owner)
                        ++observer->ownCalls;
                    else
                        ++observer->foreignCalls;
                };
                const int group = (i + t) % 3 - 1;
                {
                    AAutoEventHandle hook;
                    AEventHandle handle = Ev::RegisterObserver(count, group);
                    if (i % 2 == 0)
                        hook = handle;
                    // Connected before this thread raises: its own raise must reach it.
                    Ev().Raise();
                    ++raises;
                    if (observer->ownCalls != 1)
                        ++faults;
                    if (i % 2 != 0)
                        Ev::UnregisterObserver(handle);
                }  // the automatic handle disconnects here
                // Disconnected before this raise began: it must not run again on this thread.
                Ev().Raise();
                ++raises;
                if (observer->ownCalls != 1)
                    ++faults;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    const long expected = kRaisers * kRaises + 2L * kChurners * kCycles;
    EXPECT_EQ(raises, expected);
    EXPECT_EQ(firstCalls, expected);
    EXPECT_EQ(lastCalls, expected);
    EXPECT_EQ(nestedCalls, expected);
    EXPECT_EQ(faults, 0);
}

TEST_F(EventChannelStress, HandlesDestroyedOnAnotherThreadWhileARaiseRuns)
{
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round)
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false, destroyed = false;
        auto runningState = std::make_shared<std::vector<int>>(16, round);
        int laterCalls = 0, keptCalls = 0, runningSum = 0;

        // The running observer waits inside the raise until the other thread has destroyed the
        // handles of both itself and a later observer; what it captured must still be alive.
        auto running = std::make_unique<AAutoEventHandle>(Ev::RegisterObserver(
            [&, state = runningState](Ev&) {
                std::unique_lock<std::mutex> lock(mutex);
                inside = true;
                changed.notify_all();
                changed.wait(lock, [&] { return destroyed; });
                for (int v : *state)
                    runningSum += v;
            },
            0));
        auto later =
            std::make_unique<AAutoEventHandle>(Ev::RegisterObserver([&](Ev&) { ++laterCalls; }, 1));
        AEventHandle kept = Ev::RegisterObserver([&](Ev&) { ++keptCalls; }, 2);
        runningState.reset();  // the slot now holds the only reference

        std::thread destroyer([&, r = std::move(running), l = std::move(later)]() mutable {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return inside; });
            l.reset();
            r.reset();
            destroyed = true;
            changed.notify_all();
        });
        Ev().Raise();
        destroyer.join();

        ASSERT_EQ(runningSum, 16 * round) << "round " << round;
        ASSERT_EQ(laterCalls, 0) << "round " << round;
        ASSERT_EQ(keptCalls, 1) << "round " << round;
        // Only the plain handle's observer is left.
        Ev().Raise();
        ASSERT_EQ(keptCalls, 2) << "round " << round;
        Ev::UnregisterObserver(kept);
    }
}

TEST(EventChannelFirstUse, ManyThreadsMakingOneChannelAtOnceShareIt)
{
    constexpr int kThreads = 8, kRaises = 200;
    std::atomic<long> calls{0};
    StartLine start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.Arrive();
            // Even threads make the channel by connecting, odd ones by raising.
            if (t % 2 == 0)
                FreshEv::RegisterObserver([&](FreshEv&) { ++calls; }, t);
            else
                FreshEv().Raise();
        });
    for (std::thread& thread : threads)
        thread.join();
    const AEventDispatcher<FreshEv>* channel = &FreshEv::GetDispatcher();
    EXPECT_EQ(channel->num_slots(), static_cast<std::size_t>(kThreads / 2));

    // Every observer connected above is on the one channel that every thread now raises.
    calls = 0;
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            EXPECT_EQ(&FreshEv::GetDispatcher(), channel);
            for (int i = 0; i < kRaises; ++i)
                FreshEv().Raise();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(calls, long(kThreads) * kRaises * (kThreads / 2));
    FreshEv::GetDispatcher().disconnect_all_slots();
}

}  // namespace
