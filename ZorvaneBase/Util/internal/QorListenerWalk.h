// ListenerWalk: passes of calls over a list of listeners that stay right while the listeners
// called add and remove listeners of the same list (themselves included) or start passes of
// their own.
//
// The rule of a pass: every registration present when the pass starts gets the call exactly
// once, unless it is removed before its turn; a registration added during the pass waits for the
// next one. A pass never reads a removed listener again, so a listener may delete itself after
// removing itself.
//
//     ListenerWalk::callEach(mListeners, mListenerPasses, [&](Listener* l) { l->onEvent(); });
//     ListenerWalk::removeFirst(mListeners, mListenerPasses, listener);    // in removeListener
//
// The owner keeps its listeners in a vector and a count of the passes under way (0 while none
// runs). While a pass runs, a removed registration leaves an empty slot so that no position
// moves; the last pass to end closes the gaps. Internal to the library; one thread at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qor
{

class ListenerWalk
{
public:
    // Calls call(listener) for each registration of listeners by the rule above.
    template <class Listener, class Call>
    static void callEach(std::vector<Listener*>& listeners, unsigned& passes, Call call)
    {
        const Pass<Listener> pass(listeners, passes);
        const std::size_t end = listeners.size();
        for (std::size_t i = 0; i < end; ++i)
            if (Listener* const listener = listeners[i])
                call(listener);
    }

    // Removes the first registration of listener, if any.
    template <class Listener>
    static void removeFirst(std::vector<Listener*>& listeners, unsigned passes, Listener* listener)
    {
        const auto it = std::find(listeners.begin(), listeners.end(), listener);
        if (it == listeners.end())
            return;
        if (passes == 0)
            listeners.erase(it);
        else
            *it = nullptr;
    }

private:
    // One pass under way; the last one to end, also by an exception, closes the gaps.
    template <class Listener>
    class Pass
    {
    public:
        Pass(std::vector<Listener*>& listeners, unsigned& passes)
            : mListeners(listeners), mPasses(passes)
        {
            ++mPasses;
        }
        ~Pass()
        {
            if (--mPasses == 0)
                mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), nullptr),
                                 mListeners.end());
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        std::vector<Listener*>& mListeners;
        unsigned& mPasses;
    };
};

}  // namespace qor
