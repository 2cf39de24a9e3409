/*
 * Stores a timer id and an enabled flag unchanged for observers to read, and instantiates the
 * channel that delivers them.
 */
#include "ZorvaneBase/Framework/Event/ATimerEvent.h"

namespace Zorvane
{

template class ASignalEvent<ATimerEvent>;

ATimerEvent::ATimerEvent(int nTimerId, bool bEnabled) : m_nTimerId(nTimerId), m_bEnabled(bEnabled)
{
}

ATimerEvent::ATimerEvent(const ATimerEvent&) = default;

ATimerEvent& ATimerEvent::operator=(const ATimerEvent&) = default;

ATimerEvent::~ATimerEvent() = default;

}  // namespace Zorvane
