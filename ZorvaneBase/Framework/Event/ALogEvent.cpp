/*
 * Builds log events that own a copy of their text, and the one channel that carries them to
 * observers.
 */
#include "ZorvaneBase/Framework/Event/ALogEvent.h"

namespace Zorvane
{

template class ASignalEvent<ALogEvent>;

ALogEvent::ALogEvent(LogLevel eLevel, const std::string& strMessage)
    : m_strMessage(strMessage), m_eLevel(eLevel)
{
}

ALogEvent::ALogEvent(const ALogEvent&) = default;

ALogEvent& ALogEvent::operator=(const ALogEvent&) = default;

ALogEvent::~ALogEvent() = default;

}  // namespace Zorvane
