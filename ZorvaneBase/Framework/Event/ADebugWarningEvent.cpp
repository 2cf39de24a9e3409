/*
 * Builds warning events that own copies of their message and file name, and the channel that
 * delivers them.
 */
#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"

namespace Zorvane
{

// Matches the header's extern declaration; without it, users of the channel would not link.
template class ASignalEvent<ADebugWarningEvent>;

ADebugWarningEvent::ADebugWarningEvent(const std::string& strMessage,
                                       const std::string& strSrcFileName, int nLine)
    : m_strMessage(strMessage), m_strSrcFileName(strSrcFileName), m_nLine(nLine)
{
}

ADebugWarningEvent::ADebugWarningEvent(const ADebugWarningEvent&) = default;

ADebugWarningEvent& ADebugWarningEvent::operator=(const ADebugWarningEvent&) = default;

ADebugWarningEvent::~ADebugWarningEvent() = default;

}  // namespace Zorvane
