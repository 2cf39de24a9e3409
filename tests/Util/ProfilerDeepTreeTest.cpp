// Profiler trees far deeper than any call stack could walk: sections nested a hundred thousand
// deep are counted, watched, reset, removed, reported into the log and destroyed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FakeTimerSources.h"
#include "ZorvaneBase/Util/QorLog.h"
#include "ZorvaneBase/Util/QorLogManager.h"
#include "ZorvaneBase/Util/QorProfiler.h"
#include "ZorvaneBase/Util/QorTimer.h"

using qor::ProfileInstance;
using qor::Profiler;
using zorvane_test::FakeTimerSources;

namespace
{

constexpr uint32_t kDepth = 100000;

std::string sectionName(uint32_t level)
{
    return "s" + std::to_string(level);
}

// Keeps the root it is shown.
struct RootKeeper : qor::ProfileSessionListener
{
    void beginSession() override {}
    void endSession() override {}
    void displayResults(const ProfileInstance& r, unsigned long) override { root = &r; }
    const ProfileInstance* root = nullptr;
};

// Checks the report of a chain of sections line by line without keeping it (the indentation
// alone of a chain this deep is gigabytes of text).
struct ChainReportChecker : qor::LogListener
{
    void onLogMessage(const std::string& message, qor::LogMessageLevel, bool, const std::string&,
                      bool& skipThisMessage) override
    {
        skipThisMessage = true;
        const uint64_t line = lines++;
        if (line == 0 || line == kDepth + 1)
        {
            EXPECT_EQ(message.find("---"), 0u) << "line " << line;
            return;
        }
        const uint32_t level = static_cast<uint32_t>(line - 1);
        if (message.compare(0, level, tabs, 0, level) != 0 ||
            message.compare(level, std::string::npos,
                            "Name " + sectionName(level) + " | Min 1 | Max 1 | Avg 1") != 0)
            ++wrong;
    }
    const std::string tabs = std::string(kDepth, '\t');
    uint64_t lines = 0;
    uint64_t wrong = 0;
};

// One frame: every section begins at 0 and ends at 1000 us, so each takes all the frame.
void chainFrame(Profiler& profiler)
{
    FakeTimerSources::setMicroseconds(0);
    for (uint32_t level = 0; level < kDepth; ++level)
        profiler.beginProfile(sectionName(level), 1);
    FakeTimerSources::setMicroseconds(1000);
    for (uint32_t level = kDepth; level-- > 0;)
        profiler.endProfile(sectionName(level), 1);
}

TEST(ProfilerDeepTree, ChainOfAHundredThousandSectionsIsCountedReportedAndDestroyed)
{
    FakeTimerSources fake;
    qor::Timer timer;
    qor::LogManager logs;
    ChainReportChecker report;
    logs.createLog("deep.log", true, false, true)->addListener(&report);
    RootKeeper display;
    {
        Profiler profiler;
        profiler.setTimer(&timer);
        profiler.setUpdateDisplayFrequency(1);
        profiler.addListener(&display);
        profiler.setEnabled(true);
        profiler.endProfile("", 1);

        chainFrame(profiler);
        ASSERT_NE(display.root, nullptr);
        const ProfileInstance* at = display.root;
        uint32_t counted = 0;
        for (uint32_t level = 0; level < kDepth; ++level)
        {
            ASSERT_EQ(at->children.size(), 1u) << "level " << level;
            at = at->children.begin()->second;
            if (at->name == sectionName(level) && at->hierarchicalLvl == level &&
                at->history.totalCalls == 1 && at->history.currentFraction == 1.0 &&
                at->history.callsThisFrame == 1)
                ++counted;
        }
        EXPECT_EQ(counted, kDepth);
        EXPECT_TRUE(at->children.empty());
        EXPECT_TRUE(profiler.watchForMax(sectionName(kDepth - 1)));
        EXPECT_FALSE(profiler.watchForLimit(sectionName(kDepth - 1), 1.0, true));

        profiler.reset();
        EXPECT_EQ(at->history.totalCalls, 0u);
        EXPECT_EQ(at->history.minFraction, 1.0);

        // A stray end with no section open takes the whole chain out of the tree.
        profiler.endProfile("stray", 1);
        EXPECT_TRUE(display.root->children.empty());

        chainFrame(profiler);
        EXPECT_EQ(report.lines, 0u);
    }  // the report is written and the chain destroyed
    EXPECT_EQ(report.lines, kDepth + 2);
    EXPECT_EQ(report.wrong, 0u);
}

}  // namespace
