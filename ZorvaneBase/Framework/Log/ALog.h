// ALog: the framework's one log file.
//
// A process-wide object that, once the host has named its file, writes every ALogEvent raised
// anywhere as one line ("INFO>> " for trace and info, "ERRR>> " for errors, "WARN>> " for
// warnings, no prefix for other levels), the lines of failed assertions (AAssert), and raw text
// from callers. Until Initialize succeeds nothing is written, and nothing is kept for later.
//     ALog::Instance().Initialize(APath("logs/app.log"));
//     ALogEvent(LOG_INFO, "ready").Raise();          // "INFO>> ready"
// The log takes no lock: its writers are used from one thread at a time.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/AEventHandle.h"
#include "ZorvaneBase/Framework/File/APath.h"

#include <fstream>
#include <string>

namespace Zorvane
{

class ALogEvent;

class ZORVANEBASE_EXPORT ALog
{
public:
    // The instance, made on the first call; it observes the ALogEvent channel from then on.
    static ALog& Instance();
    // Stops observing, then closes the file (writing out what is buffered).
    ~ALog();
    ALog(const ALog&) = delete;
    ALog& operator=(const ALog&) = delete;

    // Opens the file, truncated, and writes the two banner lines. False when it cannot be
    // opened or cannot take the banner (the log stays muted, and a later call may succeed),
    // and false when a file is
    // already open: the log keeps writing to that file and keeps its name.
    bool Initialize(const APath& path);

    // Writes the event as one prefixed line; the instance observes the channel with it.
    void OnLogEvent(ALogEvent& event);

    // Writes the text as it is, then a line end and a flush if bNewLine. Returns the log so
    // that the caller can go on through GetStream(). The wide form writes UTF-8 and throws
    // when the text cannot be converted.
    ALog& Output(const std::string& strText, bool bNewLine);
    ALog& Output(const std::wstring& strText, bool bNewLine);

    // The path of the open file, or of the last failed attempt; empty before any.
    const APath& GetFileName() const { return m_FileName; }
    std::ofstream& GetStream() { return m_Stream; }

private:
    ALog();

    APath m_FileName;
    std::ofstream m_Stream;
    AEventHandle m_Observer;
};

}  // namespace Zorvane
