#include "ZorvaneBase/Framework/Log/ADebugProgressIndicator.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"

#include <sstream>

namespace Zorvane
{

ADebugProgressIndicator::~ADebugProgressIndicator() = default;

void ADebugProgressIndicator::OnProgress(int nProgress, const std::string& strMessage)
{
    // A plain string stream: the value is formatted as every other stream of the program that
    // has no locale of its own, under the global locale.
    std::ostringstream value;
    value << nProgress;
    ALogEvent(LOG_INFO, strMessage + ": " + value.str()).Raise();
}

}  // namespace Zorvane
