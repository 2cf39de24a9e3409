// Event channels: call order over groups and connections, one event object shared by all
// observers, raising and (un)registering from inside a raise, failing observers, the event
// switch and its scopes, and the library's event classes.
#include "EventTestUtil.h"

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"
#include "ZorvaneBase/Framework/Event/AEventLoop.h"
#include "ZorvaneBase/Framework/Event/AEventSetter.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/Event/ATimerEvent.h"

#include <boost/function.hpp>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Zorvane;
using zorvane_test::ChannelTest;
using zorvane_test::TestEvent;

namespace
{

using Ev = TestEvent<1>;
using OtherEv = TestEvent<2>;
using Names = std::vector<std::string>;

// TearDown empties only the channels of Ev and OtherEv. Tests may therefore drop the handles of
// observers on those two, even when the observers capture locals by reference, because nothing
// raises either class between the end of the body and the cleanup. An observer on a library class
// such as AEventLoop needs an AAutoEventHandle instead, or it stays connected for later tests.
class EventChannel : public ChannelTest<Ev, OtherEv>
{
};

TEST_F(EventChannel, CallsLowerGroupsFirstThenInConnectionOrder)
{
    // The groups are registered out of order on purpose: "g-1" comes second and "g-1 second" last,
    // yet both must run before the first-registered "g5". Inside one group the connection order
    // decides.
    Ev::RegisterObserver(Record("g5"), 5);
    Ev::RegisterObserver(Record("g-1"), -1);
    Ev::RegisterObserver(Record("g0 first"), 0);
    Ev::RegisterObserver(Record("g0 second"), 0);
    Ev::RegisterObserver(Record("g-1 second"), -1);
    Ev().Raise();
    EXPECT_EQ(log.Take(), (Names{"g-1", "g-1 second", "g0 first", "g0 second", "g5"}));
    // A dropped handle leaves its observer connected: the same observers run again.
    Ev().Raise();
    EXPECT_EQ(log.Take().size(), 5u);
}

TEST_F(EventChannel, ObserversShareAndChangeTheRaisedObject)
{
    // Starting from 1, group 0 multiplies to 10, group 1 logs "10" and adds one, and the caller's
    // own object ends at 11. If each observer got a copy, the log would show "1" and the event
    // would still hold 1.
    Ev event(1);
    const Ev* seen = nullptr;
    Ev::RegisterObserver(
        [&](Ev& e) {
            seen = &e;
            e.value *= 10;
        },
        0);
    Ev::RegisterObserver(
        [&](Ev& e) {
            log.Add(std::to_string(e.value));
            e.value += 1;
        },
        1);
    event.Raise();
    EXPECT_EQ(seen, &event);
    EXPECT_EQ(log.Take(), Names{"10"});
    EXPECT_EQ(event.value, 11);
}

TEST_F(EventChannel, EventLoopRunReturnsTheExitCodeAnObserverLeft)
{
    // With no observer connected, Run gives back whatever code the object already holds: 4 here, 0
    // for a fresh loop.
    AEventLoop untouched(3);
    untouched.SetExitCode(4);
    EXPECT_EQ(AEventLoop(3).Run(), 0);
    EXPECT_EQ(untouched.Run(), 4);

    // The fixture does not empty AEventLoop's channel, so the automatic handle has to disconnect
    // this observer when the test ends.
    AAutoEventHandle hook = AEventLoop::RegisterObserver(
        [](AEventLoop& loop) {
            // Loop 8 reaches this observer too, but fails the check and keeps its 0, so a code set
            // for one loop object does not leak into another.
            if (loop.GetLoopId() == 3)
                loop.SetExitCode(7);
        },
        0);
    EXPECT_EQ(AEventLoop(3).Run(), 7);
    EXPECT_EQ(AEventLoop(8).Run(), 0);
}

TEST_F(EventChannel, ObserverMayRaiseItsOwnAndAnotherClassInsideARaise)
{
    // The channel's lock is taken again by the same thread: none of this may dead-lock.
    Ev::RegisterObserver(
        [&](Ev& e) {
            log.Add("outer " + std::to_string(e.value));
            // Ends the recursion: values 0 and 1 raise a further event, 2 does not.
            if (e.value < 2)
                Ev(e.value + 1).Raise();
            // Reached only after the nested raise has returned. The innermost call therefore
            // raises OtherEv first, and all three "outer" entries come before the three "other"
            // ones.
            OtherEv().Raise();
        },
        0);
    OtherEv::RegisterObserver([&](OtherEv&) { log.Add("other"); }, 0);
    Ev(0).Raise();
    EXPECT_EQ(log.Take(), (Names{"outer 0", "outer 1", "outer 2", "other", "other", "other"}));
}

TEST_F(EventChannel, ObserverRegisteredDuringARaiseRunsFromTheNextRaiseOn)
{
    // Without this flag every raise would connect two more observers, and the second log would
    // depend on how often the first observer had run.
    bool registered = false;
    Ev::RegisterObserver(
        [&](Ev&) {
            log.Add("first");
            if (!registered)
            {
                registered = true;
                // Both positions still lie ahead of the running observer, one later in its own
                // group and one in a later group. A raise that picked up new connections as it
                // went would call them at once.
                Ev::RegisterObserver(Record("late, same group"), 0);
                Ev::RegisterObserver(Record("late, later group"), 9);
            }
        },
        0);
    Ev().Raise();
    EXPECT_EQ(log.Take(), Names{"first"});
    Ev().Raise();
    EXPECT_EQ(log.Take(), (Names{"first", "late, same group", "late, later group"}));
}

TEST_F(EventChannel, ObserverDisconnectedDuringARaiseIsSkippedWhenItsTurnComes)
{
    // Both handles are captured by reference and filled by the registrations below, so they must
    // be declared before the lambda and assigned before the first raise.
    AEventHandle later;
    AEventHandle self;
    self = Ev::RegisterObserver(
        [&](Ev&) {
            log.Add("disconnector");
            // "later" is next in the same group, so the raise is already under way when it is
            // disconnected and must check the connection again before calling it.
            Ev::UnregisterObserver(later);
            Ev::UnregisterObserver(self);  // itself, while it runs
        },
        0);
    later = Ev::RegisterObserver(Record("later"), 0);
    Ev::RegisterObserver(Record("last"), 1);
    Ev().Raise();
    EXPECT_EQ(log.Take(), (Names{"disconnector", "last"}));
    Ev().Raise();
    // The observer also removed itself, so only "last" remains. Its own disconnection did not cut
    // short the call it was in, since "last" still ran in the first raise.
    EXPECT_EQ(log.Take(), Names{"last"});
}

TEST_F(EventChannel, ThrowingObserverStopsTheRaiseAndLeavesTheChannelAsItWas)
{
    // Makes the observer fail once only, so the second raise can show that the thrower and the
    // observer after it are both still connected.
    bool thrown = false;
    Ev::RegisterObserver(Record("before"), 0);
    Ev::RegisterObserver(
        [&](Ev&) {
            log.Add("thrower");
            if (!thrown)
            {
                thrown = true;
                throw std::runtime_error("observer failed");
            }
        },
        0);
    Ev::RegisterObserver(Record("after"), 0);
    // The exception leaves Raise unchanged in type, and "after" is not called in that raise.
    EXPECT_THROW(Ev().Raise(), std::runtime_error);
    EXPECT_EQ(log.Take(), (Names{"before", "thrower"}));
    Ev().Raise();
    EXPECT_EQ(log.Take(), (Names{"before", "thrower", "after"}));

    // The same through AEventLoop::Run.
    AAutoEventHandle hook =
        AEventLoop::RegisterObserver([](AEventLoop&) { throw std::logic_error("loop failed"); }, 0);
    EXPECT_THROW(AEventLoop(1).Run(), std::logic_error);
}

TEST_F(EventChannel, EmptyObserverThrowsBadFunctionCallOnEveryRaise)
{
    Ev::RegisterObserver(Record("before"), 0);
    // Connecting an empty function is accepted; the exception comes only when the raise tries to
    // call it.
    Ev::RegisterObserver(boost::function<void(Ev&)>(), 0);
    Ev::RegisterObserver(Record("after"), 0);
    // The second round shows that the failed call did not remove the empty observer: it throws
    // again and still keeps "after" from running.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_THROW(Ev().Raise(), boost::bad_function_call);
        EXPECT_EQ(log.Take(), Names{"before"});
    }
}

TEST_F(EventChannel, SwitchedOffRaiseCallsNobodyAndLaterRaisesCallEveryone)
{
    Ev::RegisterObserver(Record("early"), 0);
    {
        // The switch is off until the closing brace, where the destructor puts back the value
        // found here.
        AEventSetter quiet(false);
        Ev().Raise();
        // The switch affects raises, not connections: this observer is connected while events are
        // off.
        Ev::RegisterObserver(Record("meanwhile"), 0);
        Ev().Raise();
        EXPECT_EQ(log.Take(), Names{});
    }
    Ev().Raise();
    // One entry per observer: the two raises made while the switch was off were dropped, not kept
    // for later.
    EXPECT_EQ(log.Take(), (Names{"early", "meanwhile"}));
}

TEST(EventSetter, NestedScopesRestoreTheSwitchInReverseOrder)
{
    // The expectations below count on the switch being on at the start, so the test stops here if
    // something else left it off.
    ASSERT_TRUE(AEventSetter::EnableEvent);
    {
        AEventSetter outer(true);
        EXPECT_TRUE(AEventSetter::EnableEvent);
        {
            AEventSetter inner(false);
            EXPECT_FALSE(AEventSetter::EnableEvent);
            {
                AEventSetter innermost(true);
                EXPECT_TRUE(AEventSetter::EnableEvent);
            }
            EXPECT_FALSE(AEventSetter::EnableEvent);
        }
        EXPECT_TRUE(AEventSetter::EnableEvent);
        {
            // Destruction runs in reverse: alsoOff puts back the false it found, then off puts
            // back true. In the other order the switch would end up off.
            AEventSetter off(false);
            AEventSetter alsoOff(false);
        }
        EXPECT_TRUE(AEventSetter::EnableEvent);
    }
    EXPECT_TRUE(AEventSetter::EnableEvent);
}

TEST(EventSetter, AssignmentTakesOverTheValueToRestore)
{
    {
        AEventSetter off(false);  // saved: true
        {
            AEventSetter on(true);  // saved: false
            on = off;               // now restores true
        }
        // Had the assignment left the saved value alone, destroying "on" would have put back false
        // here.
        EXPECT_TRUE(AEventSetter::EnableEvent);
    }
    EXPECT_TRUE(AEventSetter::EnableEvent);
}

TEST_F(EventChannel, RaisesFromSeveralThreadsReachEveryObserver)
{
    // Observers run on the thread that raises, so the increments can come from four threads at
    // once.
    std::atomic<int> calls{0};
    Ev::RegisterObserver([&](Ev&) { ++calls; }, 0);
    Ev::RegisterObserver([&](Ev&) { ++calls; }, 1);
    constexpr int kThreads = 4, kRaises = 2000;
    std::vector<std::thread> raisers;
    for (int t = 0; t < kThreads; ++t)
        raisers.emplace_back([] {
            for (int i = 0; i < kRaises; ++i)
                Ev().Raise();
        });
    // Connections come and go meanwhile; their observers count nothing.
    std::thread churn([] {
        // The groups cycle through -1, 0 and 1, so these slots appear and vanish before, beside
        // and after the counting observers. Each handle disconnects its observer at the end of its
        // iteration.
        for (int i = 0; i < 500; ++i)
            AAutoEventHandle passing = Ev::RegisterObserver([](Ev&) {}, i % 3 - 1);
    });
    for (std::thread& t : raisers)
        t.join();
    churn.join();
    // Two observers, four threads and 2000 raises each: exactly 16000 calls, with none lost or
    // doubled by the connections coming and going.
    EXPECT_EQ(calls, 2 * kThreads * kRaises);
}

TEST(EventClasses, CopiesAndAssignmentsKeepEveryFieldAndTheCounter)
{
    const ALogEvent log(LOG_WARNING, "disk full");
    log.IncreaseCounter();  // allowed on a const event
    log.IncreaseCounter();
    ALogEvent logCopy(log);
    ALogEvent logAssigned(LOG_TRACE, "");
    // The target starts with another level, an empty message and a counter of 0, so a field the
    // assignment missed would show below.
    logAssigned = log;
    for (const ALogEvent* e : {&logCopy, &logAssigned})
    {
        EXPECT_EQ(e->GetLogLevel(), LOG_WARNING);
        EXPECT_EQ(e->GetLogMessage(), "disk full");
        EXPECT_EQ(e->GetCounter(), 2);
    }

    ADebugWarningEvent warning("m", "f.cpp", 12);
    warning.IncreaseCounter();
    ADebugWarningEvent warningAssigned("", "", 0);
    warningAssigned = warning;
    // The braced list holds copies, so the assigned event is checked after a further copy
    // construction.
    for (const ADebugWarningEvent& e : {ADebugWarningEvent(warning), warningAssigned})
    {
        EXPECT_EQ(e.GetDebugMessage(), "m");
        EXPECT_EQ(e.GetSrcFileName(), "f.cpp");
        EXPECT_EQ(e.GetLineNumber(), 12);
        EXPECT_EQ(e.GetCounter(), 1);
    }

    ATimerEvent timer(9, true);
    ATimerEvent timerAssigned(0, false);
    timerAssigned = timer;
    EXPECT_EQ(timerAssigned.GetTimerId(), 9);
    EXPECT_TRUE(timerAssigned.IsEnabled());
    EXPECT_EQ(timerAssigned.GetCounter(), 0);

    AEventLoop loop(5);
    loop.SetExitCode(-3);
    AEventLoop loopAssigned(0);
    loopAssigned = loop;
    EXPECT_EQ(loopAssigned.GetLoopId(), 5);
    EXPECT_EQ(loopAssigned.GetExitCode(), -3);
}

TEST(EventClasses, LoopIdIsA32BitValue)
{
    struct Case
    {
        long given;
        // The low 32 bits of the given value, read as signed: 0x100000005 keeps 5, and 0x180000000
        // keeps 0x80000000, which is -2147483648.
        long kept;
    };
    const Case cases[] = {
        {0, 0},
        {-1, -1},
        {2147483647L, 2147483647L},
        {-2147483647L - 1, -2147483647L - 1},
        {0x100000005L, 5},
        {0x180000000L, -2147483647L - 1},
        {-0x100000000L - 2, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AEventLoop(c.given).GetLoopId(), c.kept) << c.given;
}

TEST(EventClasses, LogLevelsOutsideTheNamedOnesPassUnchanged)
{
    std::vector<int> seen;
    // The observer captures a local by reference and this test has no fixture to clean up, so the
    // handle must disconnect it. Declared after "seen", it is destroyed first.
    AAutoEventHandle hook =
        ALogEvent::RegisterObserver([&](ALogEvent& e) { seen.push_back(int(e.GetLogLevel())); }, 7);
    for (int level : {-1, 0, 3, 4, 1000})
        ALogEvent(LogLevel(level), "x").Raise();
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 3, 4, 1000}));
}

}  // namespace
