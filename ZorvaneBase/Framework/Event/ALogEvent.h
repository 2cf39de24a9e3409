// ALogEvent: a line for the framework log.
//
// The framework log (ALog) observes this channel in group 0 and writes each event as a
// prefixed line. The library raises it for traces (LOG_TRACE), progress and plug-in reports
// (LOG_INFO); hosts may raise any level.
//     ALogEvent(LOG_INFO, "Scene loaded").Raise();
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/ASignalEvent.h"
#include "ZorvaneBase/Framework/Event/LogLevel.h"

#include <string>

namespace Zorvane
{

class ALogEvent;
// One channel for the process, defined in the library.
extern template class ZORVANEBASE_EXPORT ASignalEvent<ALogEvent>;

class ZORVANEBASE_EXPORT ALogEvent : public ASignalEvent<ALogEvent>
{
public:
    ALogEvent(LogLevel eLevel, const std::string& strMessage);
    ALogEvent(const ALogEvent&);
    ALogEvent& operator=(const ALogEvent&);
    ~ALogEvent() override;

    const std::string& GetLogMessage() const { return m_strMessage; }
    LogLevel GetLogLevel() const { return m_eLevel; }

private:
    std::string m_strMessage;
    LogLevel m_eLevel;
};

}  // namespace Zorvane
