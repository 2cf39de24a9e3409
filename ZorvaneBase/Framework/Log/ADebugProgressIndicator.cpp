#include "ZorvaneBase/Framework/Log/ADebugProgressIndicator.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"

namespace Zorvane
{

ADebugProgressIndicator::~ADebugProgressIndicator() = default;

void ADebugProgressIndicator::OnProgress(int nProgress, const std::string& strMessage)
{
    // Plain decimal whatever the global locale: no digit grouping in a log line.
    ALogEvent(LOG_INFO, strMessage + ": " + std::to_string(nProgress)).Raise();
}

} // namespace Zorvane
