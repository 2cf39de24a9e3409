// ASignalEvent<T>: gives event class T its one channel and the Raise() that feeds it.
//
// An event class derives from the template instantiated on itself:
//     class AMyEvent : public ASignalEvent<AMyEvent> { ... };
//     AEventHandle h = AMyEvent::RegisterObserver([](AMyEvent& e) { ... }, 0);
//     AMyEvent(...).Raise();   // calls every observer synchronously, this thread
// The channel is made on first use and lives until its module unloads. The library's own
// event classes are instantiated (and exported) once in the library, so the library and every
// host module share one channel per class; their headers declare those instantiations extern.
#pragma once

#include "ZorvaneBase/Framework/Event/AEvent.h"
#include "ZorvaneBase/Framework/Event/AEventDispatcher.h"
#include "ZorvaneBase/Framework/Event/AEventHandle.h"
#include "ZorvaneBase/Framework/Event/AEventSetter.h"

#include <boost/function.hpp>

namespace Zorvane
{

template <class T>
class ASignalEvent : public AEvent
{
public:
    ASignalEvent() = default;
    ASignalEvent(const ASignalEvent&) = default;
    ASignalEvent& operator=(const ASignalEvent&) = default;
    ~ASignalEvent() override = default;

    // Calls the observers of T with this very object, unless the event switch is off (then
    // nothing happens and no channel is made). An observer's exception stops the raise and
    // reaches the caller.
    void Raise() override
    {
        if (!AEventSetter::EnableEvent)
            return;
        GetDispatcher()(static_cast<T&>(*this));
    }

    // The channel of T, made on the first call. Connections made on it directly follow the
    // signal's own rules.
    static AEventDispatcher<T>& GetDispatcher();

    // Connects a copy of observer at the back of group nGroup (lower groups are called first).
    // The returned handle need not be kept; dropping it leaves the observer connected.
    static AEventHandle RegisterObserver(const boost::function<void(T&)>& observer, int nGroup);

    // Disconnects through the handle (see AEventHandle::Disconnect).
    static void UnregisterObserver(AEventHandle& handle);
};

// Not inline: the channel is a static of this function, so there must be one definition of it
// per class for the process (see the extern declarations next to the library's events).
template <class T>
AEventDispatcher<T>& ASignalEvent<T>::GetDispatcher()
{
    static AEventDispatcher<T> s_Dispatcher;
    return s_Dispatcher;
}

template <class T>
AEventHandle ASignalEvent<T>::RegisterObserver(const boost::function<void(T&)>& observer,
                                               int nGroup)
{
    return AEventHandle(GetDispatcher().connect(nGroup, observer, boost::signals2::at_back));
}

template <class T>
void ASignalEvent<T>::UnregisterObserver(AEventHandle& handle)
{
    handle.Disconnect();
}

}  // namespace Zorvane
