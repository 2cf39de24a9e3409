// AAssert: checks that log and carry on.
//
// A failed Assert raises an ADebugWarningEvent, writes "message:file:line" to the framework log
// and returns false; it never stops the program, so the caller decides how to go on:
//     if (!AAssert::Assert(width > 0, "width must be positive", __FILE__, __LINE__))
//         return false;
// Trace raises an ALogEvent of level LOG_TRACE; it reaches the log only once something has made
// the log instance. The file name must not be null. The wide forms write UTF-8 and throw when
// the text cannot be converted.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AAssert
{
public:
    // True when bCondition holds, and nothing else happens.
    static bool Assert(bool bCondition, const std::string& strMessage, const char* szSrcFile,
                       int nLine);
    static bool Assert(bool bCondition, const std::wstring& strMessage, const char* szSrcFile,
                       int nLine);

    static void Trace(const std::string& strText);
    static void Trace(const std::wstring& strText);
};

}  // namespace Zorvane
