// The framework log file and the assertions that write into it: banner, level prefixes, what
// happens before, during and after a file is open, assertion lines and their warning event,
// the event switch, and a second Initialize, which keeps the first file.
#include "FrameworkLogTestUtil.h"

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"
#include "ZorvaneBase/Framework/Event/AEventSetter.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Log/ADebugProgressIndicator.h"
#include "ZorvaneBase/Framework/Log/ALog.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <stdexcept>

using namespace Zorvane;
using zorvane_test::LogHolds;
using zorvane_test::FrameworkLog;
using zorvane_test::InOwnProcess;

namespace
{

// Holds a warning event's message, file and line as plain values, so that warnings can be compared
// after the events are gone. Equality and the output operator let EXPECT_EQ compare whole vectors
// and print them on failure.
struct Warning
{
    std::string message, file;
    int line;
    bool operator==(const Warning& o) const
    {
        return message == o.message && file == o.file && line == o.line;
    }
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the same
// namespace as Warning.
std::ostream& operator<<(std::ostream& os, const Warning& w)
{
    return os << w.message << " @ " << w.file << ":" << w.line;
}

// Collects the warning events raised while it lives.
struct WarningLog
{
    // Must be declared before hook: members are destroyed in reverse order, so the observer goes
    // before the vector it writes to. The observer captures this, so a WarningLog must not be
    // copied or moved.
    std::vector<Warning> seen;
    AAutoEventHandle hook = ADebugWarningEvent::RegisterObserver(
        [this](ADebugWarningEvent& e) {
            seen.push_back({e.GetDebugMessage(), e.GetSrcFileName(), e.GetLineNumber()});
        },
        0);
};

TEST_F(FrameworkLog, WritesTheBannerThenOneLinePerEventWithItsLevelPrefix)
{
    const std::string file = (dir / "app.log").string();
    // The log is one object per process and accepts only one successful Initialize, so the body
    // runs in a process of its own and starts with an unopened log.
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        EXPECT_TRUE(log.GetFileName().IsEmpty());
        ALogEvent(LOG_INFO, "before the file").Raise();  // no file yet: lost, not kept
        log.Output("also lost", true);
        ASSERT_TRUE(log.Initialize(APath(file)));
        EXPECT_EQ(log.GetFileName().GetString(), file);
        // Neither of the two messages sent before Initialize may turn up in the file.
        EXPECT_TRUE(LogHolds(file, {}));

        struct Case
        {
            int level;
            std::string text;
        };
        // Levels 0 and 1 both give INFO, 2 gives ERRR and 3 gives WARN; 4 and -1 lie outside these
        // and are written without a prefix. The explicit length 9 keeps the text beyond the
        // embedded zero, and with the seven characters of "INFO>> " the expected line has 16.
        const Case cases[] = {{0, "a"}, {1, "b"},  {2, "c"}, {3, "d"},
                              {4, "e"}, {-1, "f"}, {2, ""},  {1, std::string("zero\0byte", 9)}};
        for (const Case& c : cases)
            ALogEvent(LogLevel(c.level), c.text).Raise();
        // Calling the handler directly writes the same kind of line as raising the event.
        log.OnLogEvent(*std::make_unique<ALogEvent>(LOG_WARNING, "called directly"));
        ADebugProgressIndicator().OnProgress(42, "Loading");
        EXPECT_TRUE(LogHolds(file, {"INFO>> a", "INFO>> b", "ERRR>> c", "WARN>> d", "e", "f",
                                    "ERRR>> ", std::string("INFO>> zero\0byte", 16),
                                    "WARN>> called directly", "INFO>> Loading: 42"}));
    });
}

TEST_F(FrameworkLog, OutputWritesTextAsItIsAndEndsLinesOnlyWhenAsked)
{
    const std::string file = (dir / "out.log").string();
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        ASSERT_TRUE(log.Initialize(APath(file)));
        // Output returns the log, so calls can be chained; the two pieces join into the single
        // line "xy".
        log.Output("x", false).Output("y", true);
        // GetStream gives the stream that Output writes to, so 12 lands on the same line.
        // std::endl also flushes, which makes the line visible to the check below while the log is
        // still open.
        log.Output(L"\u00e9t\u00e9 ", false).GetStream() << 12 << std::endl;
        // A lone surrogate has no UTF-8 form. The conversion throws, and nothing of the text or
        // its line end reaches the file.
        EXPECT_THROW(log.Output(std::wstring(1, wchar_t(0xD800)), true), std::exception);
        log.Output("buffered until the log closes", false);
        EXPECT_TRUE(LogHolds(file, {"xy", "\xc3\xa9t\xc3\xa9 12"}));
    });
    // The child's exit closed the log, which wrote out the rest.
    EXPECT_EQ(zorvane_test::ReadFileText(file),
              zorvane_test::LogText({"xy", "\xc3\xa9t\xc3\xa9 12"}) +
                  "buffered until the log closes");
}

TEST_F(FrameworkLog, FailedAssertionRaisesAWarningWritesItsLineAndReturnsFalse)
{
    const std::string file = (dir / "assert.log").string();
    InOwnProcess([&] {
        // Line numbers stay plain decimal under a global locale that groups digits.
        struct Grouping : std::numpunct<char>
        {
            char do_thousands_sep() const override { return ','; }
            // Groups of three digits would turn the line number 1234567 into 1,234,567.
            std::string do_grouping() const override { return "\3"; }
        };
        // The locale owns the facet and deletes it. A stream takes the global locale when it is
        // constructed, so this comes before the first use of the log; the change ends with the
        // child process.
        std::locale::global(std::locale(std::locale::classic(), new Grouping));
        ASSERT_TRUE(ALog::Instance().Initialize(APath(file)));
        WarningLog warnings;
        EXPECT_TRUE(AAssert::Assert(true, "holds", "f.cpp", 1));
        EXPECT_TRUE(AAssert::Assert(true, L"holds", "f.cpp", 2));
        EXPECT_FALSE(AAssert::Assert(false, "m", "f.cpp", 12));
        EXPECT_FALSE(AAssert::Assert(false, L"gr\u00fc\u00dfe", "dir\\g.cpp", -3));
        EXPECT_FALSE(AAssert::Assert(false, "", "h.cpp", 0));
        EXPECT_FALSE(AAssert::Assert(false, "long", "big.cpp", 1234567));
        // A wide message that cannot be converted throws before anything is raised or written.
        EXPECT_THROW(AAssert::Assert(false, std::wstring(1, wchar_t(0xDC00)), "x.cpp", 1),
                     std::exception);
        AAssert::Trace("traced");
        AAssert::Trace(L"\u00e0 wide trace");
        // Passing assertions, the throwing one and both traces add no warning; the wide message
        // arrives as UTF-8. Its literal is split because "e" is a hex digit and would otherwise be
        // read as part of the \x9f escape.
        EXPECT_EQ(warnings.seen, (std::vector<Warning>{{"m", "f.cpp", 12},
                                                       {"gr\xc3\xbc\xc3\x9f"
                                                        "e",
                                                        "dir\\g.cpp", -3},
                                                       {"", "h.cpp", 0},
                                                       {"long", "big.cpp", 1234567}}));
        // Assertion lines have the form message:file:line without a level prefix, while traces are
        // written as INFO events.
        EXPECT_TRUE(LogHolds(file, {"m:f.cpp:12",
                                    "gr\xc3\xbc\xc3\x9f"
                                    "e:dir\\g.cpp:-3",
                                    ":h.cpp:0", "long:big.cpp:1234567", "INFO>> traced",
                                    "INFO>> \xc3\xa0 wide trace"}));
    });
}

// Assert raises the warning event first and writes its line second. An exception from an observer
// therefore passes through to the caller and the line is lost, but the log itself stays usable.
TEST_F(FrameworkLog, ThrowingWarningObserverLeavesAssertBeforeTheLineIsWritten)
{
    const std::string file = (dir / "throw.log").string();
    InOwnProcess([&] {
        ASSERT_TRUE(ALog::Instance().Initialize(APath(file)));
        {
            // The inner scope removes the throwing observer before the second assertion, which can
            // then return false and write its line.
            AAutoEventHandle hook = ADebugWarningEvent::RegisterObserver(
                [](ADebugWarningEvent&) { throw std::runtime_error("break here"); }, 0);
            EXPECT_THROW(AAssert::Assert(false, "lost", "f.cpp", 1), std::runtime_error);
        }
        EXPECT_FALSE(AAssert::Assert(false, "kept", "f.cpp", 2));
        EXPECT_TRUE(LogHolds(file, {"kept:f.cpp:2"}));
    });
}

// A trace and a failed assertion made before any file is open are lost, not queued: only the later
// trace is in the file. The early assertion still returns false and does not get in the way of
// Initialize.
TEST_F(FrameworkLog, FirstFailedAssertionMakesTheLogThatLaterEventsReach)
{
    const std::string file = (dir / "late.log").string();
    InOwnProcess([&] {
        AAssert::Trace("nobody listens yet");
        EXPECT_FALSE(AAssert::Assert(false, "no file yet", "f.cpp", 1));
        ASSERT_TRUE(ALog::Instance().Initialize(APath(file)));
        AAssert::Trace("now written");
        EXPECT_TRUE(LogHolds(file, {"INFO>> now written"}));
    });
}

// Traces travel as events, so the switch silences them. A failed assertion writes its line to the
// log without going through an event, so the line survives while its warning does not reach the
// observer.
TEST_F(FrameworkLog, SwitchedOffEventsAreNotWrittenButAssertionLinesAre)
{
    const std::string file = (dir / "quiet.log").string();
    InOwnProcess([&] {
        ASSERT_TRUE(ALog::Instance().Initialize(APath(file)));
        WarningLog warnings;
        {
            // Events are off only while this object lives; the next LOG_ERROR after the scope is
            // written again.
            AEventSetter quiet(false);
            ALogEvent(LOG_ERROR, "silenced").Raise();
            AAssert::Trace("silenced too");
            EXPECT_FALSE(AAssert::Assert(false, "still logged", "q.cpp", 5));
        }
        ALogEvent(LOG_ERROR, "heard").Raise();
        // The observer was registered all along, so an empty list shows that the switch held back
        // the warning.
        EXPECT_TRUE(warnings.seen.empty());
        EXPECT_TRUE(LogHolds(file, {"still logged:q.cpp:5", "ERRR>> heard"}));
    });
}

TEST_F(FrameworkLog, SecondInitializeIsRefusedAndTheLogKeepsItsFirstFile)
{
    const std::string first = (dir / "first.log").string();
    const std::string second = (dir / "second.log").string();
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        ASSERT_TRUE(log.Initialize(APath(first)));
        ALogEvent(LOG_INFO, "one").Raise();
        EXPECT_FALSE(log.Initialize(APath(second)));
        // Reopening would truncate the file, so a refusal that came too late would lose the line
        // "one".
        EXPECT_FALSE(log.Initialize(APath(first)));  // the same path again is refused as well
        EXPECT_EQ(log.GetFileName().GetString(), first);
        ALogEvent(LOG_INFO, "two").Raise();
        EXPECT_FALSE(AAssert::Assert(false, "three", "f.cpp", 3));
        // Not truncated by the second attempt, and still written.
        EXPECT_TRUE(LogHolds(first, {"INFO>> one", "INFO>> two", "three:f.cpp:3"}));
        EXPECT_FALSE(std::filesystem::exists(second));
    });
}

// A failed Initialize does not use up the log's single start: after three failures a fourth call
// with a usable path still succeeds.
TEST_F(FrameworkLog, FileThatCannotBeOpenedLeavesTheLogMutedUntilAnotherOpens)
{
    const std::string missing = (dir / "no-such-dir" / "x.log").string();
    const std::string good = (dir / "good.log").string();
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        EXPECT_FALSE(log.Initialize(APath(missing)));
        // The name is recorded even though the open failed, so a non-empty file name does not
        // prove that a file is open.
        EXPECT_EQ(log.GetFileName().GetString(), missing);
        EXPECT_FALSE(log.Initialize(APath("")));
        EXPECT_FALSE(log.Initialize(APath((dir / "bad\xff.log").string())));  // no UTF-8 text
        ALogEvent(LOG_INFO, "lost").Raise();
        // A path written with "\" separators is opened as the same file.
        std::string windowsStyle = good;
        std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
        ASSERT_TRUE(log.Initialize(APath(windowsStyle)));
        ALogEvent(LOG_INFO, "written").Raise();
        EXPECT_TRUE(LogHolds(good, {"INFO>> written"}));
        // Initialize does not create missing parent directories.
        EXPECT_FALSE(std::filesystem::exists(dir / "no-such-dir"));
    });
}

TEST_F(FrameworkLog, InitializeTruncatesAnExistingFile)
{
    const std::string file = (dir / "old.log").string();
    // The temporary stream is closed at the end of this statement, so the old text is in the file
    // before the child process opens it.
    std::ofstream(file) << "old content\nmore\n";
    InOwnProcess([&] {
        ASSERT_TRUE(ALog::Instance().Initialize(APath(file)));
        EXPECT_TRUE(LogHolds(file, {}));
    });
}

}  // namespace
