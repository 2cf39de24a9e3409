// ADebugWarningEvent: a failed assertion, raised by AAssert::Assert before it writes the
// assertion's line to the framework log. Nothing in the library observes it; a host can
// observe it to break into a debugger or collect warnings.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/ASignalEvent.h"

#include <cstdint>
#include <string>

namespace Zorvane
{

class ADebugWarningEvent;
// One channel for the process, defined in the library.
extern template class ZORVANEBASE_EXPORT ASignalEvent<ADebugWarningEvent>;

class ZORVANEBASE_EXPORT ADebugWarningEvent : public ASignalEvent<ADebugWarningEvent>
{
public:
    ADebugWarningEvent(const std::string& strMessage, const std::string& strSrcFileName, int nLine);
    ADebugWarningEvent(const ADebugWarningEvent&);
    ADebugWarningEvent& operator=(const ADebugWarningEvent&);
    ~ADebugWarningEvent() override;

    const std::string& GetDebugMessage() const { return m_strMessage; }
    const std::string& GetSrcFileName() const { return m_strSrcFileName; }
    int GetLineNumber() const { return m_nLine; }

private:
    std::string m_strMessage;
    std::string m_strSrcFileName;
    int32_t m_nLine;
};

}  // namespace Zorvane
