// Logs: which levels a detail keeps, the listeners and their skip flag, listeners that change the
// list while they hear a message, the console echo and its mask, suppressed files, the
// time-stamped file line and the collecting stream.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorLog.h"

using namespace qor;
using zorvane_test::ReadFileText;
using zorvane_test::ReadLines;

namespace
{

// Records what it hears and can ask for the message to be skipped.
struct RecordingListener : LogListener
{
    explicit RecordingListener(bool skip = false) : skip(skip) {}
    void onLogMessage(const std::string& message, LogMessageLevel lml, bool maskDebug,
                      const std::string& logName, bool& skipThisMessage) override
    {
        heard.push_back(message);
        levels.push_back(lml);
        masks.push_back(maskDebug);
        names.push_back(logName);
        skipSeen.push_back(skipThisMessage);
        if (skip)
            skipThisMessage = true;
    }
    bool skip;
    std::vector<std::string> heard;
    std::vector<int> levels;
    std::vector<bool> masks;
    std::vector<std::string> names;
    std::vector<bool> skipSeen;
};

// A log in a scratch folder, time stamps off so that file lines are exactly the messages.
class LogFile : public ::testing::Test
{
protected:
    std::string path() const { return dir / "test.log"; }
    zorvane_test::ScratchDir dir;
};

// Console output of a call, standard output and standard error separately.
struct Console
{
    std::string out, err;
};
template <class F>
Console CaptureConsole(F f)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    f();
    Console c;
    c.out = ::testing::internal::GetCapturedStdout();
    c.err = ::testing::internal::GetCapturedStderr();
    return c;
}

TEST_F(LogFile, DetailDecidesWhichLevelsAreKept)
{
    struct Case
    {
        int detail;
        int level;
        bool kept;
    };
    const Case cases[] = {
        {LOGGING_NORMAL, MESSAGE_MINOR, false},
        {LOGGING_NORMAL, MESSAGE_NORMAL, true},
        {LOGGING_NORMAL, MESSAGE_ERROR, true},
        {LOGGING_LOW, MESSAGE_MINOR, false},
        {LOGGING_LOW, MESSAGE_NORMAL, false},
        {LOGGING_LOW, MESSAGE_ERROR, true},
        {LOGGING_HIGH, MESSAGE_MINOR, true},
        {LOGGING_HIGH, MESSAGE_NORMAL, true},
        {LOGGING_HIGH, MESSAGE_ERROR, true},
        // Any int is accepted; the signed sum decides.
        {5, -1, true},
        {-1, 5, true},
        {0, 3, false},
        {-10, 14, true},
        {-10, 13, false},
        {10, -7, false},
        // The sum wraps as a 32-bit signed integer: far past the top it is negative.
        {INT_MAX, 1, false},
        {INT_MIN, INT_MAX, false},
    };
    Log log(path(), false, false);
    log.setTimeStampEnabled(false);
    std::string expected;
    for (const Case& c : cases)
    {
        log.setLogDetail(static_cast<LoggingLevel>(c.detail));
        EXPECT_EQ(log.getLogDetail(), c.detail);
        const std::string text =
            "detail " + std::to_string(c.detail) + " level " + std::to_string(c.level);
        log.logMessage(text, static_cast<LogMessageLevel>(c.level), false);
        if (c.kept)
            expected += text + "\n";
    }
    EXPECT_EQ(ReadFileText(path()), expected);
}

TEST_F(LogFile, NewLogDefaultsAndTruncation)
{
    {
        std::ofstream old(path());
        old << "left over\n";
    }
    Log log(path(), false, false);
    EXPECT_EQ(log.getName(), path());
    EXPECT_EQ(log.getLogDetail(), LOGGING_NORMAL);
    EXPECT_TRUE(log.isTimeStampEnabled());
    EXPECT_FALSE(log.isDebugOutputEnabled());
    EXPECT_FALSE(log.isFileOutputSuppressed());
    EXPECT_EQ(ReadFileText(path()), "");  // truncated when opened
}

TEST_F(LogFile, ListenersHearEveryKeptMessageAndSkipStopsOutput)
{
    Log log(path(), true, false);
    log.setTimeStampEnabled(false);
    RecordingListener first, skipper(true), last;
    log.addListener(&first);
    log.addListener(&skipper);
    log.addListener(&last);

    const Console c = CaptureConsole([&] {
        log.logMessage("skipped", MESSAGE_ERROR, false);
        log.logMessage("dropped by detail", MESSAGE_MINOR, false);
    });
    // Everyone hears the kept message, in order, even after the skip; nothing reaches the
    // console or the file; a message below the detail reaches no listener.
    for (const RecordingListener* l : {&first, &skipper, &last})
    {
        ASSERT_EQ(l->heard, std::vector<std::string>{"skipped"});
        EXPECT_EQ(l->levels[0], MESSAGE_ERROR);
        EXPECT_EQ(l->names[0], path());
    }
    EXPECT_FALSE(first.skipSeen[0]);
    EXPECT_TRUE(last.skipSeen[0]);
    EXPECT_EQ(c.out + c.err, "");
    EXPECT_EQ(ReadFileText(path()), "");

    // Without the skipper the next message is written; the flag starts false again.
    log.removeListener(&skipper);
    log.logMessage("written", MESSAGE_NORMAL, true);
    EXPECT_FALSE(last.skipSeen[1]);
    EXPECT_TRUE(last.masks[1]);
    EXPECT_EQ(ReadFileText(path()), "written\n");
}

TEST_F(LogFile, RemoveListenerTakesTheFirstRegistrationOnly)
{
    Log log(path(), false, true);
    RecordingListener twice, never;
    log.addListener(&twice);
    log.addListener(&twice);
    log.removeListener(&never);  // unknown: no change
    log.logMessage("a", MESSAGE_NORMAL, false);
    EXPECT_EQ(twice.heard.size(), 2u);
    log.removeListener(&twice);
    log.logMessage("b", MESSAGE_NORMAL, false);
    EXPECT_EQ(twice.heard.size(), 3u);
    log.removeListener(&twice);
    log.logMessage("c", MESSAGE_NORMAL, false);
    EXPECT_EQ(twice.heard.size(), 3u);
}

// Records in a shared trace what it hears ("name:message "); on the first message it hears it
// runs its action once, which may remove and delete the listener itself.
struct TracingListener : LogListener
{
    TracingListener(char name, std::string& trace) : name(name), trace(trace) {}
    void onLogMessage(const std::string& message, LogMessageLevel, bool, const std::string&,
                      bool&) override
    {
        trace += std::string(1, name) + ":" + message + " ";
        if (action)
        {
            const std::function<void()> run = std::move(action);
            action = nullptr;
            run();  // touches nothing of this listener afterwards
        }
    }
    char name;
    std::string& trace;
    std::function<void()> action;
};

// A log whose listeners, named by letters, change the list while they hear a message.
struct ChangingListeners
{
    explicit ChangingListeners(const std::string& registrations)
    {
        for (char name : registrations)
            add(name);
    }
    void add(char name)
    {
        std::unique_ptr<TracingListener>& l = listeners[name];
        if (!l)
            l = std::make_unique<TracingListener>(name, trace);
        log.addListener(l.get());
    }
    void remove(char name) { log.removeListener(listeners.at(name).get()); }
    void removeAndDelete(char name)
    {
        remove(name);
        listeners.erase(name);
    }
    void on(char name, std::function<void()> action)
    {
        listeners.at(name)->action = std::move(action);
    }
    // The trace of one message.
    std::string hear(const std::string& message)
    {
        trace.clear();
        log.logMessage(message, MESSAGE_NORMAL, false);
        return trace;
    }

    Log log{"changing.log", false, true};
    std::map<char, std::unique_ptr<TracingListener>> listeners;
    std::string trace;
};

TEST(LogListenerChanges, ListenersChangedDuringAMessageMakeNoOtherOneMissIt)
{
    const struct
    {
        const char* what;
        const char* registrations;
        std::function<void(ChangingListeners&)> arrange;
        const char* during;  // who hears the message in which the list changes
        const char* after;   // and the next one
    } cases[] = {
        {"one removes and deletes itself", "abcd",
         [](ChangingListeners& r) { r.on('b', [&r] { r.removeAndDelete('b'); }); },
         "a:m b:m c:m d:m ", "a:n c:n d:n "},
        {"the last removes and deletes itself", "abcd",
         [](ChangingListeners& r) { r.on('d', [&r] { r.removeAndDelete('d'); }); },
         "a:m b:m c:m d:m ", "a:n b:n c:n "},
        {"one removes a later one before its turn", "abcd",
         [](ChangingListeners& r) { r.on('b', [&r] { r.removeAndDelete('c'); }); }, "a:m b:m d:m ",
         "a:n b:n d:n "},
        {"one removes the last one before its turn", "abcd",
         [](ChangingListeners& r) { r.on('c', [&r] { r.removeAndDelete('d'); }); }, "a:m b:m c:m ",
         "a:n b:n c:n "},
        {"one removes an earlier one", "abcd",
         [](ChangingListeners& r) { r.on('c', [&r] { r.removeAndDelete('a'); }); },
         "a:m b:m c:m d:m ", "b:n c:n d:n "},
        {"the first removes itself and the next two", "abcd",
         [](ChangingListeners& r) {
             r.on('a', [&r] {
                 r.removeAndDelete('a');
                 r.removeAndDelete('b');
                 r.removeAndDelete('c');
             });
         },
         "a:m d:m ", "d:n "},
        {"one adds another", "abcd", [](ChangingListeners& r) { r.on('b', [&r] { r.add('e'); }); },
         "a:m b:m c:m d:m ", "a:n b:n c:n d:n e:n "},
        {"one removes itself and comes back last", "abcd",
         [](ChangingListeners& r) {
             r.on('b', [&r] {
                 r.remove('b');
                 r.add('b');
             });
         },
         "a:m b:m c:m d:m ", "a:n c:n d:n b:n "},
        // Registered twice: removal takes the first registration, already called; the second
        // still hears the message.
        {"one removes the first registration of a listener registered twice", "aba",
         [](ChangingListeners& r) { r.on('b', [&r] { r.remove('a'); }); }, "a:m b:m a:m ",
         "b:n a:n "},
        // A message logged from a listener is a pass of its own; a removal in it holds for the
        // outer message too.
        {"a nested message removes one", "abcd",
         [](ChangingListeners& r) {
             r.on('b', [&r] { r.log.logMessage("i", MESSAGE_NORMAL, false); });
             r.on('c', [&r] { r.removeAndDelete('c'); });
         },
         "a:m b:m a:i b:i c:i d:i d:m ", "a:n b:n d:n "},
    };
    for (const auto& c : cases)
    {
        ChangingListeners rig(c.registrations);
        c.arrange(rig);
        EXPECT_EQ(rig.hear("m"), c.during) << c.what;
        EXPECT_EQ(rig.hear("n"), c.after) << c.what;
    }
}

TEST(LogListenerChanges, ThrowingListenerLeavesTheListUsable)
{
    ChangingListeners rig("ab");
    rig.on('a', [&rig] {
        rig.removeAndDelete('a');
        throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(rig.hear("m"), std::runtime_error);
    rig.on('b', [&rig] { rig.add('c'); });
    EXPECT_EQ(rig.hear("n"), "b:n ");
    EXPECT_EQ(rig.hear("o"), "b:o c:o ");
}

TEST_F(LogFile, ConsoleEchoByLevelAndMask)
{
    Log log(path(), true, false);
    log.setTimeStampEnabled(false);
    RecordingListener listener;
    log.addListener(&listener);
    const Console c = CaptureConsole([&] {
        log.logMessage("note", MESSAGE_NORMAL, false);
        log.logMessage("error", MESSAGE_ERROR, false);
        log.logMessage("masked", MESSAGE_ERROR, true);
    });
    EXPECT_EQ(c.out, "note\n");
    EXPECT_EQ(c.err, "error\n");  // no time stamp on the console
    // The mask keeps a message off the console only.
    EXPECT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(ReadFileText(path()), "note\nerror\nmasked\n");

    log.setDebugOutputEnabled(false);
    EXPECT_EQ(CaptureConsole([&] { log.logMessage("quiet", MESSAGE_ERROR, false); }).err, "");
}

TEST_F(LogFile, SuppressedFileOutputMakesNoFileButStillEchoes)
{
    Log log(path(), true, true);
    EXPECT_TRUE(log.isFileOutputSuppressed());
    const Console c = CaptureConsole([&] { log.logMessage("echo", MESSAGE_NORMAL, false); });
    EXPECT_EQ(c.out, "echo\n");
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(LogFile, UnopenableFileIsSilent)
{
    Log log(dir / "no/such/folder/x.log", true, false);
    RecordingListener listener;
    log.addListener(&listener);
    const Console c =
        CaptureConsole([&] { log.logMessage("still echoed", MESSAGE_NORMAL, false); });
    EXPECT_EQ(c.out, "still echoed\n");
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(LogFile, TimeStampedLines)
{
    Log log(path(), false, false);
    log.logMessage("first\nsecond", MESSAGE_NORMAL, false);
    log.logMessage("", MESSAGE_NORMAL, false);
    const std::vector<std::string> lines = ReadLines(path());
    ASSERT_EQ(lines.size(), 3u);
    // One stamp per message, at its start, even when the text holds a line break.
    const std::regex stamp("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]: ");
    EXPECT_TRUE(std::regex_match(lines[0].substr(0, 10), stamp)) << lines[0];
    EXPECT_EQ(lines[0].substr(10), "first");
    EXPECT_EQ(lines[1], "second");
    EXPECT_TRUE(std::regex_match(lines[2], stamp)) << lines[2];

    log.setTimeStampEnabled(false);
    log.logMessage("plain", MESSAGE_NORMAL, false);
    EXPECT_EQ(ReadLines(path()).back(), "plain");
}

TEST_F(LogFile, StreamHandsCollectedTextOverOnce)
{
    Log log(path(), false, false);
    log.setTimeStampEnabled(false);
    RecordingListener listener;
    log.addListener(&listener);
    {
        Log::Stream s = log.stream(MESSAGE_ERROR, true);
        s << "value " << 42 << " and " << 1.5 << Log::Stream::Flush();
        s << "pending";
        Log::Stream moved(std::move(s));  // the pending text moves, and is written once
    }
    log.stream(MESSAGE_MINOR) << "below the detail" << Log::Stream::Flush();
    EXPECT_EQ(ReadFileText(path()), "value 42 and 1.5\npending\n");
    ASSERT_EQ(listener.levels.size(), 2u);
    EXPECT_EQ(listener.levels[0], MESSAGE_ERROR);
    EXPECT_TRUE(listener.masks[0]);
}

}  // namespace
