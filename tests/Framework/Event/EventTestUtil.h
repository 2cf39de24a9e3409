// Shared by the event tests: an event class of the tests' own (each tag a separate channel),
// a log of which observers ran in which order, and a fixture that empties the channel after
// each test so that no test sees another's observers.
#pragma once

#include "ZorvaneBase/Framework/Event/ASignalEvent.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace zorvane_test
{

template <int Tag>
class TestEvent : public Zorvane::ASignalEvent<TestEvent<Tag>>
{
public:
    explicit TestEvent(int v = 0) : value(v) {}
    int value;
};

// The observers' names in the order they were called.
class CallLog
{
public:
    // An observer that appends name to the log.
    template <class E>
    boost::function<void(E&)> Record(const std::string& name)
    {
        return [this, name](E&) { m_calls.push_back(name); };
    }

    void Add(const std::string& name) { m_calls.push_back(name); }

    // The calls so far; the log starts over.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

private:
    std::vector<std::string> m_calls;
};

// For channels of the tests' own event classes only: the library's channels may hold the
// framework log's observer, which must stay. Others are further channels the test uses.
template <class E, class... Others>
class ChannelTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        E::GetDispatcher().disconnect_all_slots();
        (Others::GetDispatcher().disconnect_all_slots(), ...);
    }

    boost::function<void(E&)> Record(const std::string& name) { return log.Record<E>(name); }

    CallLog log;
};

}  // namespace zorvane_test
