// Profiler session listeners that add and remove listeners (themselves included, deleting them)
// while the profiler calls them: at a session's start and end, at the enable-state change and at
// the display of results. No other listener misses the call, and the profiler never touches a
// removed listener again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FakeTimerSources.h"
#include "ZorvaneBase/Util/QorProfiler.h"
#include "ZorvaneBase/Util/QorTimer.h"

using qor::ProfileInstance;
using qor::Profiler;
using zorvane_test::FakeTimerSources;

namespace
{

// What the listeners heard, as "event:listeners" groups of consecutive calls of one event.
struct SessionTrace
{
    void note(const std::string& event, char name)
    {
        if (event != lastEvent)
        {
            text += (text.empty() ? "" : " ") + event + ":";
            lastEvent = event;
        }
        text += name;
    }
    std::string take()
    {
        std::string out = text;
        text.clear();
        lastEvent.clear();
        return out;
    }
    std::string text, lastEvent;
};

// Notes every call in the trace; on the first call of the event `trigger` it runs its action
// once, which may remove and delete the listener itself.
struct TracingSessionListener : qor::ProfileSessionListener
{
    TracingSessionListener(char name, SessionTrace& trace) : name(name), trace(trace) {}
    void beginSession() override { heard("begin"); }
    void endSession() override { heard("end"); }
    void changeEnableState(bool) override { heard("enable"); }
    void displayResults(const ProfileInstance&, unsigned long) override { heard("display"); }

    void heard(const std::string& event)
    {
        trace.note(event, name);
        if (action && event == trigger)
        {
            const std::function<void()> run = std::move(action);
            action = nullptr;
            run();  // touches nothing of this listener afterwards
        }
    }

    char name;
    SessionTrace& trace;
    std::string trigger;
    std::function<void()> action;
};

// A profiler whose listeners, named by letters, change the list while they are called.
struct ChangingSessionListeners
{
    explicit ChangingSessionListeners(const std::string& registrations)
    {
        profiler.setTimer(&timer);
        profiler.setUpdateDisplayFrequency(1);
        for (char name : registrations)
            add(name);
    }
    void add(char name)
    {
        std::unique_ptr<TracingSessionListener>& l = listeners[name];
        if (!l)
            l = std::make_unique<TracingSessionListener>(name, trace);
        profiler.addListener(l.get());
    }
    void removeAndDelete(char name)
    {
        profiler.removeListener(listeners.at(name).get());
        listeners.erase(name);
    }
    void on(char name, const std::string& event, std::function<void()> action)
    {
        listeners.at(name)->trigger = event;
        listeners.at(name)->action = std::move(action);
    }
    // A session with one frame: begin, enable, display, end.
    std::string session()
    {
        profiler.setEnabled(true);
        profiler.endProfile("", 1);
        profiler.beginProfile("frame", 1);
        profiler.endProfile("frame", 1);
        profiler.setEnabled(false);
        return trace.take();
    }

    FakeTimerSources fake;
    qor::Timer timer;
    Profiler profiler;
    std::map<char, std::unique_ptr<TracingSessionListener>> listeners;
    SessionTrace trace;
};

TEST(ProfilerListenerChanges, ListenersChangedDuringACallMakeNoOtherOneMissIt)
{
    using Rig = ChangingSessionListeners;
    const struct
    {
        const char* what;
        std::function<void(Rig&)> arrange;
        const char* first;  // the session in which the list changes
        const char* next;   // and the one after
    } cases[] = {
        {"one removes and deletes itself at the session's start",
         [](Rig& r) { r.on('b', "begin", [&r] { r.removeAndDelete('b'); }); },
         "begin:abcd enable:acd display:acd end:acd", "begin:acd enable:acd display:acd end:acd"},
        {"one removes and deletes a later one at the enabling",
         [](Rig& r) { r.on('c', "enable", [&r] { r.removeAndDelete('d'); }); },
         "begin:abcd enable:abc display:abc end:abc", "begin:abc enable:abc display:abc end:abc"},
        {"the last removes and deletes itself at the display",
         [](Rig& r) { r.on('d', "display", [&r] { r.removeAndDelete('d'); }); },
         "begin:abcd enable:abcd display:abcd end:abc", "begin:abc enable:abc display:abc end:abc"},
        {"one removes and deletes an earlier one at the session's end",
         [](Rig& r) { r.on('c', "end", [&r] { r.removeAndDelete('a'); }); },
         "begin:abcd enable:abcd display:abcd end:abcd",
         "begin:bcd enable:bcd display:bcd end:bcd"},
        {"the first removes and deletes the next two at the display",
         [](Rig& r) {
             r.on('a', "display", [&r] {
                 r.removeAndDelete('b');
                 r.removeAndDelete('c');
             });
         },
         "begin:abcd enable:abcd display:ad end:ad", "begin:ad enable:ad display:ad end:ad"},
        {"one adds another at the display",
         [](Rig& r) { r.on('b', "display", [&r] { r.add('e'); }); },
         "begin:abcd enable:abcd display:abcd end:abcde",
         "begin:abcde enable:abcde display:abcde end:abcde"},
        // Ending the session from the display is a call of its own inside the display; the
        // removal made in the display holds for both.
        {"one removes and deletes another and ends the session at the display",
         [](Rig& r) {
             r.on('b', "display", [&r] {
                 r.removeAndDelete('c');
                 r.profiler.setEnabled(false);
             });
         },
         "begin:abcd enable:abcd display:ab end:abd display:d",
         "begin:abd enable:abd display:abd end:abd"},
    };
    for (const auto& c : cases)
    {
        Rig rig("abcd");
        c.arrange(rig);
        EXPECT_EQ(rig.session(), c.first) << c.what;
        EXPECT_EQ(rig.session(), c.next) << c.what;
    }
}

}  // namespace
