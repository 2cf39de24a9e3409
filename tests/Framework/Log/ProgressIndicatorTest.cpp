// Progress reports: the text and level of the log event a report raises, seen from this
// program, which shares the library's log-event channel.
#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/AEventSetter.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/Log/ADebugProgressIndicator.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>
#include <vector>

using namespace Zorvane;

namespace
{

struct Report
{
    int level;
    std::string text;
    bool operator==(const Report& o) const { return level == o.level && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Report& r)
{
    return os << r.level << " '" << r.text << "'";
}

class ProgressReports : public ::testing::Test
{
protected:
    std::vector<Report> seen;
    // The indicator is compiled into the library; the observer is registered here.
    AAutoEventHandle hook = ALogEvent::RegisterObserver(
        [this](ALogEvent& e) {
            seen.push_back({int(e.GetLogLevel()), e.GetLogMessage()});
        },
        0);
};

TEST_F(ProgressReports, RaiseAnInfoEventWithMessageAndValue)
{
    struct Case
    {
        int progress;
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {42, "Loading", "Loading: 42"},
        {0, "", ": 0"},
        {-7, "Back", "Back: -7"},
        {INT_MAX, "max", "max: 2147483647"},
        {INT_MIN, "min", "min: -2147483648"},
    };
    ADebugProgressIndicator indicator;
    AProgressIndicator& asBase = indicator;
    for (const Case& c : cases)
        asBase.OnProgress(c.progress, c.message);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], (Report{LOG_INFO, cases[i].text}));
}

// The value is formatted like any stream without a locale of its own: a host that installs a
// global locale with digit grouping gets the grouping in its progress texts too.
TEST_F(ProgressReports, ValueFollowsTheGlobalLocale)
{
    struct Grouping : std::numpunct<char>
    {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale grouping(std::locale::classic(), new Grouping);
    const std::locale previous = std::locale::global(grouping);
    ADebugProgressIndicator().OnProgress(1234567, "n");
    std::locale::global(std::locale::classic());
    ADebugProgressIndicator().OnProgress(1234567, "n");
    std::locale::global(previous);
    EXPECT_EQ(seen, (std::vector<Report>{{LOG_INFO, "n: 1,234,567"}, {LOG_INFO, "n: 1234567"}}));
}

TEST_F(ProgressReports, SwitchedOffReportHasNoEffect)
{
    ADebugProgressIndicator indicator;
    {
        AEventSetter quiet(false);
        indicator.OnProgress(1, "hidden");
    }
    indicator.OnProgress(2, "shown");
    EXPECT_EQ(seen, (std::vector<Report>{{LOG_INFO, "shown: 2"}}));
}

}  // namespace
