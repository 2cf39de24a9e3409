// Profiler: the statistics of nested sections over frames, the report, the display frequency,
// ignored names and groups, enabling and sessions, and the section left open by a disable; times
// come from a timer on fake sources.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeTimerSources.h"
#include "LogCapture.h"
#include "ZorvaneBase/Util/QorProfiler.h"
#include "ZorvaneBase/Util/QorTimer.h"

using qor::Profile;
using qor::ProfileInstance;
using qor::Profiler;
using zorvane_test::FakeTimerSources;

namespace
{

// Records what the profiler tells it.
struct RecordingListener : qor::ProfileSessionListener
{
    std::vector<std::string> events;
    // One entry for each display, so its size counts the displays and back() belongs to the latest
    // one.
    std::vector<unsigned long> displayedMaxTotal;
    // Points into the profiler's own tree and stays null until the first display. Because it is no
    // copy, nodes reached through it show later changes, but it must not be followed once that
    // profiler is gone.
    const ProfileInstance* root = nullptr;

    void beginSession() override { events.push_back("begin"); }
    void endSession() override { events.push_back("end"); }
    void changeEnableState(bool enabled) override
    {
        events.push_back(enabled ? "enable" : "disable");
    }
    void displayResults(const ProfileInstance& r, unsigned long maxTotalFrameTime) override
    {
        root = &r;
        displayedMaxTotal.push_back(maxTotalFrameTime);
    }
};

class ProfilerRig : public ::testing::Test
{
protected:
    ProfilerRig()
    {
        profiler = std::make_unique<Profiler>();
        profiler->setTimer(&timer);
        profiler->addListener(&listener);
    }

    // Opens a session and applies the enabling at once.
    void enable()
    {
        // This opens the session but only requests the enabling; the end on the next line applies
        // it. Without that end the first section of a test would not be measured. The events are
        // cleared so that a test sees only what it causes itself.
        profiler->setEnabled(true);
        profiler->endProfile("", 1);
        listener.events.clear();
    }
    void begin(const std::string& name, int64_t us, uint32_t group = 1)
    {
        // The time is absolute and must be set before the call, which reads the clock.
        FakeTimerSources::setMicroseconds(us);
        profiler->beginProfile(name, group);
    }
    void end(const std::string& name, int64_t us, uint32_t group = 1)
    {
        FakeTimerSources::setMicroseconds(us);
        profiler->endProfile(name, group);
    }
    // One frame: "one" over [start, start + total), with "two" over its first `inner` us.
    void frame(int64_t start, int64_t total, int64_t inner)
    {
        // Both sections start together, so the fraction of "two" is inner / total: frame(0, 1000,
        // 200) gives 0.2.
        begin("one", start);
        begin("two", start);
        end("two", start + inner);
        end("one", start + total);
    }

    // Follows names down from the root, which is no section itself: the outermost sections are its
    // children. A display must have happened first, or root is null. A name that is not there
    // makes at() throw, which fails the test.
    const ProfileInstance& node(const std::vector<std::string>& path) const
    {
        const ProfileInstance* at = listener.root;
        for (const std::string& name : path)
            at = at->children.at(name);
        return *at;
    }

    // The order of these members matters. They are destroyed from last to first, so the profiler
    // goes while its listener, timer and log still exist, and the fake sources are in place before
    // the timer is built.
    FakeTimerSources fake;
    zorvane_test::LogCapture logs;  // outlives the profiler, which reports when it goes
    qor::Timer timer;
    RecordingListener listener;
    std::unique_ptr<Profiler> profiler;
};

// --- Statistics and the report ---

TEST_F(ProfilerRig, OneFrameGivesFractionsOfTheOutermostSectionAndReportsInNameOrder)
{
    enable();
    // Lengths in microseconds: "one" 1000, "two" 200, "four" 100, "three" 500.
    begin("one", 0);
    begin("two", 100);
    begin("four", 150);
    end("four", 250);
    end("two", 300);
    begin("three", 400);
    end("three", 900);
    end("one", 1000);

    ASSERT_NE(listener.root, nullptr);
    const struct
    {
        std::vector<std::string> path;
        double fraction, ms;
        // accum is the time spent in direct children: 200 + 500 = 700 for "one", 100 for "two",
        // and 0 for a section without children.
        uint32_t level, accum;
    } expected[] = {
        {{"one"}, 1.0, 1.0, 0, 700},
        {{"one", "two"}, 0.2, 0.2, 1, 100},
        {{"one", "three"}, 0.5, 0.5, 1, 0},
        {{"one", "two", "four"}, 0.1, 0.1, 2, 0},
    };
    for (const auto& e : expected)
    {
        const ProfileInstance& n = node(e.path);
        // Fractions refer to the outermost section and not to the parent: "four" is 100 / 1000 =
        // 0.1, though it takes half of "two".
        EXPECT_EQ(n.history.currentFraction, e.fraction) << n.name;
        EXPECT_EQ(n.history.currentMilliseconds, e.ms) << n.name;
        EXPECT_EQ(n.history.totalCalls, 1u) << n.name;
        EXPECT_EQ(n.hierarchicalLvl, e.level) << n.name;
        EXPECT_EQ(n.accum, e.accum) << n.name;
    }
    EXPECT_EQ(listener.displayedMaxTotal, std::vector<unsigned long>{1000});

    logs.messages.clear();
    profiler->logResults();
    // Siblings come in name order, so "three" stands before "two" although it ran later. One tab
    // is added for each level.
    EXPECT_EQ(logs.texts(),
              (std::vector<std::string>{
                  "----------------------Profiler Results----------------------",
                  "Name one | Min 1 | Max 1 | Avg 1", "\tName three | Min 0.5 | Max 0.5 | Avg 0.5",
                  "\tName two | Min 0.2 | Max 0.2 | Avg 0.2",
                  "\t\tName four | Min 0.1 | Max 0.1 | Avg 0.1", std::string(60, '-')}));
    for (const auto& m : logs.messages)
        EXPECT_EQ(m.level, qor::MESSAGE_NORMAL);
}

TEST_F(ProfilerRig, ReportWalksDepthFirstAndComesBackUpToTheNextSibling)
{
    enable();
    // The children run in the order e, b, a but are reported as a, b, e. After "d", three levels
    // down, the walk has to climb two levels to find "e".
    begin("root", 0);
    begin("e", 0);
    end("e", 50);
    begin("b", 100);
    begin("c", 200);
    begin("d", 250);
    end("d", 300);
    end("c", 400);
    end("b", 500);
    begin("a", 500);
    end("a", 600);
    end("root", 1000);

    logs.messages.clear();
    profiler->logResults();
    EXPECT_EQ(
        logs.texts(),
        (std::vector<std::string>{
            "----------------------Profiler Results----------------------",
            "Name root | Min 1 | Max 1 | Avg 1", "\tName a | Min 0.1 | Max 0.1 | Avg 0.1",
            "\tName b | Min 0.4 | Max 0.4 | Avg 0.4", "\t\tName c | Min 0.2 | Max 0.2 | Avg 0.2",
            "\t\t\tName d | Min 0.05 | Max 0.05 | Avg 0.05",
            "\tName e | Min 0.05 | Max 0.05 | Avg 0.05", std::string(60, '-')}));
}

TEST_F(ProfilerRig, StatisticsGatherOverFramesAndTheWatchesReadThem)
{
    // With every frame displayed, displayedMaxTotal gets an entry for each of the two frames.
    profiler->setUpdateDisplayFrequency(1);
    enable();
    // "two" takes 200 / 1000 = 0.2 of the first frame and 1000 / 2000 = 0.5 of the second, or 0.2
    // ms and 1 ms.
    frame(0, 1000, 200);
    frame(5000, 2000, 1000);
    const ProfileInstance& two = node({"one", "two"});
    EXPECT_EQ(two.history.minFraction, 0.2);
    EXPECT_EQ(two.history.maxFraction, 0.5);
    EXPECT_EQ(two.history.totalCalls, 2u);
    EXPECT_EQ(two.history.maxMilliseconds, 1.0);
    EXPECT_EQ(two.history.minMilliseconds, 0.2);
    EXPECT_EQ(listener.displayedMaxTotal, (std::vector<unsigned long>{1000, 2000}));

    // The watches judge the latest fraction, 0.5. It equals the maximum but not the minimum of
    // 0.2, and it lies above the limit of 0.4. The last argument chooses between above (true) and
    // below (false), and an unknown name gives false.
    EXPECT_TRUE(profiler->watchForMax("two"));
    EXPECT_FALSE(profiler->watchForMin("two"));
    EXPECT_TRUE(profiler->watchForLimit("two", 0.4, true));
    EXPECT_FALSE(profiler->watchForLimit("two", 0.4, false));
    EXPECT_FALSE(profiler->watchForMax("unknown"));

    logs.messages.clear();
    profiler->logResults();
    // Title, "one", "two" and closing rule; the assertion guards the index below. The average is
    // (0.2 + 0.5) / 2 = 0.35.
    ASSERT_EQ(logs.messages.size(), 4u);
    EXPECT_EQ(logs.messages[2].text, "\tName two | Min 0.2 | Max 0.5 | Avg 0.35");
}

TEST_F(ProfilerRig, WatchesSearchEveryInstanceOfTheName)
{
    enable();
    begin("a", 0);
    begin("x", 0);
    end("x", 100);  // under a: 0.1
    end("a", 1000);
    begin("b", 2000);
    begin("x", 2000);
    end("x", 2900);  // under b: 0.9
    end("b", 3000);
    // a's x fails the test, b's x passes.
    EXPECT_TRUE(profiler->watchForLimit("x", 0.5, true));
    // One passing instance is enough: the 0.1 under "a" is below 0.5. In the next check neither
    // 0.1 nor 0.9 is above 0.95.
    EXPECT_TRUE(profiler->watchForLimit("x", 0.5, false));
    EXPECT_FALSE(profiler->watchForLimit("x", 0.95, true));
}

TEST_F(ProfilerRig, LongestFrameBeyondFourAveragesRestartsTheExtents)
{
    profiler->setUpdateDisplayFrequency(1);
    enable();
    // Each new average is the mean of the previous average and the new frame: (10000 + 100) / 2 =
    // 5050, then (5050 + 100) / 2 = 2575. Four times 2575 is 10300, still more than the longest
    // frame of 10000, so the totals run on through the third frame.
    frame(0, 10000, 1000);  // average 10000
    frame(20000, 100, 50);  // average 5050
    frame(30000, 100, 50);  // 2575
    EXPECT_EQ(node({"one"}).history.totalCalls, 3u);
    frame(40000, 100, 50);  // 1337.5: 10000 > 4 x 1337.5, so the longest frame becomes 1337
    EXPECT_EQ(listener.displayedMaxTotal.back(), 1337u);
    frame(50000, 100, 25);  // this pass restarts totals, minimum and maximum
    const ProfileInstance& two = node({"one", "two"});
    // Only the fifth frame counts now: 25 / 100 = 0.25 and 0.025 ms. Had the old extents survived,
    // the minimum would still be 0.1 and the maximum 0.5.
    EXPECT_EQ(two.history.totalCalls, 1u);
    EXPECT_EQ(two.history.totalFraction, 0.25);
    EXPECT_EQ(two.history.maxFraction, 0.25);
    EXPECT_EQ(two.history.minFraction, 0.25);
    EXPECT_EQ(two.history.maxMilliseconds, 0.025);
}

TEST_F(ProfilerRig, ResetClearsStatisticsButKeepsFrameRecords)
{
    profiler->setUpdateDisplayFrequency(1);
    enable();
    frame(0, 1000, 200);
    profiler->reset();
    // The node survives the reset, so this reference stays good for the frame measured afterwards.
    const ProfileInstance& two = node({"one", "two"});
    EXPECT_EQ(two.history.totalCalls, 0u);
    EXPECT_EQ(two.history.maxFraction, 0.0);
    // The minimum restarts at the top of its range, and the one in milliseconds at a large value,
    // so that the next frame can replace them.
    EXPECT_EQ(two.history.minFraction, 1.0);
    EXPECT_EQ(two.history.minMilliseconds, 100000.0);
    EXPECT_EQ(two.frame.frameTime, 200u);
    EXPECT_EQ(two.frame.calls, 1u);
    frame(2000, 1000, 300);
    EXPECT_EQ(listener.displayedMaxTotal.back(), 1000u);  // the longest frame starts again
    EXPECT_EQ(two.history.totalCalls, 1u);
}

TEST_F(ProfilerRig, SectionAcrossTheTimerWrapGetsItsTrueLength)
{
    enable();
    // A 32-bit microsecond count reads 4294967196 at the begin and 400 at the end; the difference
    // modulo 2^32 is 500. The cast comes before the shift because shifting a 32-bit int by 32 is
    // undefined.
    begin("one", (int64_t(1) << 32) - 100);
    end("one", (int64_t(1) << 32) + 400);
    EXPECT_EQ(node({"one"}).frame.frameTime, 500u);
}

TEST_F(ProfilerRig, SameNameUnderTwoParentsIsTwoInstances)
{
    enable();
    begin("a", 0);
    begin("x", 0);
    end("x", 10);
    end("a", 100);
    begin("b", 200);
    begin("x", 200);
    end("x", 230);
    end("b", 300);
    // Sections are told apart by their place in the tree, so the 10 us under "a" and the 30 us
    // under "b" are neither added together nor overwritten.
    EXPECT_EQ(node({"a", "x"}).frame.frameTime, 10u);
    EXPECT_EQ(node({"b", "x"}).frame.frameTime, 30u);
    EXPECT_NE(&node({"a", "x"}), &node({"b", "x"}));
}

// --- Display frequency ---

TEST_F(ProfilerRig, ListenersSeeTheTreeEveryDisplayFrequencyFrames)
{
    const struct
    {
        uint32_t frequency;
        // The first frame is shown and then every frequency-th one: 10 gives frames 0, 10 and 20,
        // and 3 gives 0, 3, ... 18, which is seven. A frequency of 0 acts like 1.
        size_t displays;  // over 21 frames
    } cases[] = {{10, 3}, {3, 7}, {1, 21}, {0, 21}};
    for (const auto& c : cases)
    {
        profiler = std::make_unique<Profiler>();
        profiler->setTimer(&timer);
        profiler->addListener(&listener);
        profiler->setUpdateDisplayFrequency(c.frequency);
        enable();
        // The listener is shared by all the cases, so the displays of the previous one have to be
        // dropped.
        listener.displayedMaxTotal.clear();
        std::vector<size_t> seenAfter;
        for (int f = 0; f < 21; ++f)
        {
            frame(f * 1000, 500, 100);
            // The two lists grow in step, so a difference in size means that frame f has just
            // caused a display.
            if (listener.displayedMaxTotal.size() != seenAfter.size())
                seenAfter.push_back(size_t(f));
        }
        EXPECT_EQ(listener.displayedMaxTotal.size(), c.displays) << "frequency " << c.frequency;
        ASSERT_FALSE(seenAfter.empty());
        EXPECT_EQ(seenAfter.front(), 0u);  // after the first frame
        if (c.frequency == 10)
        {
            EXPECT_EQ(seenAfter, (std::vector<size_t>{0, 10, 20}));
        }
        EXPECT_EQ(listener.root->frame.calls, 1u);
    }
}

// --- Ignored names and groups ---

TEST_F(ProfilerRig, MaskedGroupsAndDisabledNamesLeaveTheOpenSectionAlone)
{
    enable();
    // Group 1, the default of begin() and end(), passes this mask; group 2 does not.
    profiler->setProfileGroupMask(0x1);
    profiler->disableProfile("skip");
    begin("one", 0);
    begin("masked", 10, 0x2);
    // The end has to be ignored just like its begin. An end closes whichever section is open,
    // whatever its name, so otherwise this one would close "one" at 20 us.
    end("masked", 20, 0x2);
    begin("skip", 30);
    end("skip", 40);
    begin("two", 50);
    end("other", 80);  // another name ends the open section
    end("one", 100);
    const ProfileInstance& one = node({"one"});
    // Ignored sections leave no node behind, so "two" is the only child.
    EXPECT_EQ(one.children.size(), 1u);
    EXPECT_EQ(one.children.count("two"), 1u);
    EXPECT_EQ(node({"one", "two"}).frame.frameTime, 30u);
    EXPECT_EQ(one.frame.frameTime, 100u);

    // Enabled again, the name is measured.
    profiler->enableProfile("skip");
    begin("one", 1000);
    begin("skip", 1010);
    end("skip", 1040);
    end("one", 1100);
    EXPECT_EQ(node({"one", "skip"}).frame.frameTime, 30u);
}

TEST_F(ProfilerRig, EndWithoutAnOpenSectionRemovesTheLastOutermostSection)
{
    profiler->setUpdateDisplayFrequency(1);
    enable();
    end("stray", 0);  // nothing ended before: no statistics, no display
    EXPECT_TRUE(listener.displayedMaxTotal.empty());

    frame(0, 1000, 100);
    begin("first", 2000);
    end("first", 2500);
    // Each outermost section is a frame of its own, so "one" and "first" both hang directly under
    // the root and have caused one display each.
    ASSERT_EQ(listener.root->children.size(), 2u);
    EXPECT_EQ(listener.displayedMaxTotal.size(), 2u);
    // "first" was the last outermost section to end, so it is the one taken out, while "one"
    // stays.
    end("stray", 3000);
    EXPECT_EQ(listener.root->children.count("first"), 0u);
    EXPECT_EQ(listener.root->children.count("one"), 1u);
    EXPECT_EQ(listener.displayedMaxTotal.size(), 3u);  // the tree without it is shown again
    // Kept to show that the second stray end runs no further statistics pass over the remaining
    // tree.
    const uint32_t passes = node({"one"}).history.totalCalls;

    // Nothing is left to remove: a further stray end counts no frame.
    end("stray", 3500);
    EXPECT_EQ(listener.displayedMaxTotal.size(), 3u);
    EXPECT_EQ(node({"one"}).history.totalCalls, passes);
}

// --- Enabling and sessions ---

TEST_F(ProfilerRig, EnablingIsAppliedAtTheNextEndAndDisablingAtOnce)
{
    // The session starts at once, but measuring waits for the next end, so getEnabled() still
    // answers false.
    profiler->setEnabled(true);
    EXPECT_EQ(listener.events, std::vector<std::string>{"begin"});
    EXPECT_FALSE(profiler->getEnabled());
    {
        // Profile begins its section when constructed and ends it when destroyed, so the closing
        // brace is what applies the request.
        Profile first("one", 1);  // begins nothing; its end applies the request
    }
    EXPECT_TRUE(profiler->getEnabled());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "enable"}));
    ASSERT_EQ(listener.root, nullptr);  // nothing was measured

    // Enabling again while a session is open ends it and disables at once ...
    profiler->setEnabled(true);
    EXPECT_FALSE(profiler->getEnabled());
    end("x", 0);  // ... and the next end enables again, without a new session.
    EXPECT_TRUE(profiler->getEnabled());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "enable", "end", "enable"}));

    // No session is open now: disabling is only requested, and the next end applies it.
    profiler->setEnabled(false);
    EXPECT_TRUE(profiler->getEnabled());
    end("x", 0);
    EXPECT_FALSE(profiler->getEnabled());
    EXPECT_EQ(listener.events.back(), "disable");

    // With a session open, disabling takes effect at once; the ends that follow tell no
    // listener of it again.
    listener.events.clear();
    // This leaves a session open and the events empty. Disabling then reports only "end", with no
    // "disable" at that moment or at the two ends that follow.
    enable();
    profiler->setEnabled(false);
    EXPECT_FALSE(profiler->getEnabled());
    end("x", 0);
    end("x", 0);
    EXPECT_EQ(listener.events, std::vector<std::string>{"end"});
}

TEST_F(ProfilerRig, DisablingWithAnOpenSectionRestartsAtTheRoot)
{
    profiler->setUpdateDisplayFrequency(1);
    enable();
    begin("outer", 0);
    begin("inner", 10);
    profiler->setEnabled(false);  // the session ends with two sections open
    profiler->setEnabled(true);
    end("x", 20);  // applies the enabling
    ASSERT_TRUE(profiler->getEnabled());

    // The two sections left open must not be taken as parents: "frame" has to become an outermost
    // section at level 0, and so its own whole frame.
    begin("frame", 100);
    end("frame", 400);
    ASSERT_NE(listener.root, nullptr);  // the outermost end produced statistics
    const ProfileInstance& f = node({"frame"});
    EXPECT_EQ(f.hierarchicalLvl, 0u);
    EXPECT_EQ(f.history.currentFraction, 1.0);
    // The path lookup shows that the abandoned sections are still in the tree, and the count that
    // nothing was hung under "inner".
    EXPECT_EQ(node({"outer", "inner"}).children.size(), 0u);
}

// --- Missing partners ---

TEST(ProfilerGuards, ProfileWithoutProfilerAndProfilerWithoutTimerOrLogManager)
{
    // The first part needs a state without any profiler, so no earlier test may have left one
    // alive.
    ASSERT_EQ(Profiler::getSingletonPtr(), nullptr);
    {
        Profile p("alone", 1);  // no profiler: nothing happens
    }
    // Declared outside the block so that it outlives the profiler it is registered with.
    RecordingListener listener;
    {
        Profiler profiler;  // no timer: every time is 0
        profiler.addListener(&listener);
        profiler.setEnabled(true);
        profiler.endProfile("", 1);
        {
            Profile p("zero", 1);
        }
        ASSERT_NE(listener.root, nullptr);
        // A section of zero length is still recorded, counted as one call and displayed.
        EXPECT_EQ(listener.root->children.at("zero")->frame.frameTime, 0u);
        EXPECT_EQ(listener.root->children.at("zero")->frame.calls, 1u);
        profiler.logResults();  // no log manager: nothing written, nothing fails
    }
    // Destroying the profiler clears the singleton pointer.
    EXPECT_EQ(Profiler::getSingletonPtr(), nullptr);
}

TEST(ProfilerGuards, DestructionReportsWhatWasProfiled)
{
    zorvane_test::LogCapture logs;
    {
        // Nothing was measured, so its destruction writes no report, not even the title.
        Profiler idle;
    }
    EXPECT_TRUE(logs.messages.empty());
    {
        FakeTimerSources fake;
        qor::Timer timer;
        Profiler profiler;
        profiler.setTimer(&timer);
        profiler.setEnabled(true);
        profiler.endProfile("", 1);
        // An unnamed temporary dies at the end of the statement, so the section begins and ends on
        // this line.
        Profile("once", 1);
    }
    // Title, one section and closing rule, written when the profiler left the block. This test
    // sets no times, so only the start of the section's line is compared and its numbers are left
    // open.
    ASSERT_EQ(logs.messages.size(), 3u);
    EXPECT_EQ(logs.messages[1].text.rfind("Name once | Min ", 0), 0u) << logs.messages[1].text;
}

}  // namespace
