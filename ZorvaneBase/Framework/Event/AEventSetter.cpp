/*
 * Switches event delivery for a scope; nested scopes must end in reverse order, or a stale value
 * is restored.
 */
#include "ZorvaneBase/Framework/Event/AEventSetter.h"

namespace Zorvane
{

bool AEventSetter::EnableEvent = true;

AEventSetter::AEventSetter(bool bEnable) : m_bSaved(EnableEvent)
{
    EnableEvent = bEnable;
}

AEventSetter::~AEventSetter()
{
    EnableEvent = m_bSaved;
}

}  // namespace Zorvane
