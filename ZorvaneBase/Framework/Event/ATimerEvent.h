// ATimerEvent: a hook for the host's timers; the library neither raises nor observes it.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/ASignalEvent.h"

#include <cstdint>

namespace Zorvane
{

class ATimerEvent;
// One channel for the process, defined in the library.
extern template class ZORVANEBASE_EXPORT ASignalEvent<ATimerEvent>;

class ZORVANEBASE_EXPORT ATimerEvent : public ASignalEvent<ATimerEvent>
{
public:
    ATimerEvent(int nTimerId, bool bEnabled);
    ATimerEvent(const ATimerEvent&);
    ATimerEvent& operator=(const ATimerEvent&);
    ~ATimerEvent() override;

    int GetTimerId() const { return m_nTimerId; }
    bool IsEnabled() const { return m_bEnabled; }

private:
    int32_t m_nTimerId;
    bool m_bEnabled;
};

}  // namespace Zorvane
