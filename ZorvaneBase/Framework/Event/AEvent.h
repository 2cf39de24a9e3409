// AEvent: the polymorphic base of every event.
//
// Concrete events derive from ASignalEvent<T>, which gives each class its channel and the
// Raise() that delivers an event to the observers of that channel. The counter is for
// observers (for instance to mark an event as handled); the library neither increases nor
// reads it.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstdint>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AEvent
{
public:
    AEvent() = default;
    AEvent(const AEvent&) = default;
    AEvent& operator=(const AEvent&) = default;
    virtual ~AEvent();

    // Delivers the event to the observers of its class.
    virtual void Raise() = 0;

    // Observer counter; raising the counter is allowed on a const event.
    void IncreaseCounter() const { ++m_Counter; }
    int GetCounter() const { return m_Counter; }

private:
    mutable int32_t m_Counter = 0;
};

}  // namespace Zorvane
