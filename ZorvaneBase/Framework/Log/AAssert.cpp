#include "ZorvaneBase/Framework/Log/AAssert.h"

#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/Log/ALog.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <ostream>

namespace Zorvane
{

bool AAssert::Assert(bool bCondition, const std::string& strMessage, const char* szSrcFile,
                     int nLine)
{
    if (bCondition)
        return true;
    ADebugWarningEvent(strMessage, szSrcFile, nLine).Raise();
    ALog& log = ALog::Instance();
    log.Output(strMessage, false);
    log.GetStream() << ":" << szSrcFile << ":" << nLine << std::endl;
    return false;
}

bool AAssert::Assert(bool bCondition, const std::wstring& strMessage, const char* szSrcFile,
                     int nLine)
{
    if (bCondition)
        return true;
    return Assert(false, AStringUtil::W2Utf8(strMessage), szSrcFile, nLine);
}

void AAssert::Trace(const std::string& strText)
{
    ALogEvent(LOG_TRACE, strText).Raise();
}

void AAssert::Trace(const std::wstring& strText)
{
    Trace(AStringUtil::W2Utf8(strText));
}

}  // namespace Zorvane
