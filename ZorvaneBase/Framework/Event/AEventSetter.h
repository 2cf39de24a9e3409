// AEventSetter: the process-wide event switch and a scope that sets it.
//
// While EnableEvent is false, Raise() of every event class returns at once. The switch is a
// plain bool shared by all threads; it and its scopes are meant for one thread at a time.
//     {
//         AEventSetter quiet(false);  // no event reaches an observer in this scope
//         ...
//     }                               // the switch is back to what it was
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

namespace Zorvane
{

class ZORVANEBASE_EXPORT AEventSetter
{
public:
    // Saves the current switch, then sets it to bEnable.
    AEventSetter(bool bEnable);
    // Restores the saved switch.
    ~AEventSetter();
    AEventSetter(const AEventSetter&) = default;
    // Takes over the other scope's saved value, which this one's destructor then restores.
    AEventSetter& operator=(const AEventSetter&) = default;

    // True when the library loads.
    static bool EnableEvent;

private:
    bool m_bSaved;
};

}  // namespace Zorvane
