#include "ZorvaneBase/Framework/Log/ALog.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <locale>
#include <system_error>

namespace Zorvane
{

namespace
{

const char* const kBannerTitle = "---------Velmora Graphics Platform-----------";
const char* const kBannerAddress = "--------------www.velmora-graphics.com----------------";

const char* LevelPrefix(LogLevel eLevel)
{
    switch (static_cast<int>(eLevel))
    {
    case LOG_TRACE:
    case LOG_INFO: return "INFO>> ";
    case LOG_ERROR: return "ERRR>> ";
    case LOG_WARNING: return "WARN>> ";
    default: return "";
    }
}

}  // namespace

ALog& ALog::Instance()
{
    static ALog s_Instance;
    return s_Instance;
}

ALog::ALog()
{
    // Line numbers and anything callers stream through GetStream() come out the same whatever
    // the global locale is.
    m_Stream.imbue(std::locale::classic());
    // Registering makes the channel first, so it outlives this instance.
    m_Observer = ASignalEvent<ALogEvent>::RegisterObserver(
        [this](ALogEvent& event) { OnLogEvent(event); }, 0);
}

ALog::~ALog()
{
    m_Observer.Disconnect();
    m_Stream.close();
}

bool ALog::Initialize(const APath& path)
{
    // The open file stays the log's file: taking a second one would leave the first open and
    // mute the log for good.
    if (m_Stream.is_open())
        return false;

    m_FileName = path;
    std::string native;
    if (!TryNativePath(path.GetString(), native))
    {
        // Text that is no path of this system cannot be opened.
        m_Stream.setstate(std::ios::failbit);
        return false;
    }
    m_Stream.open(native, std::ios::out | std::ios::trunc);
    if (!m_Stream.is_open())
    {
        m_Stream.setstate(std::ios::failbit);
        return false;
    }
    m_Stream.clear();
    m_Stream << kBannerTitle << std::endl;
    m_Stream << kBannerAddress << std::endl;
    if (!m_Stream)
    {
        // A file that takes no banner (a full disk) takes no lines either: it is given up like
        // one that cannot be opened, so that another path may still be tried.
        m_Stream.close();
        m_Stream.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

void ALog::OnLogEvent(ALogEvent& event)
{
    if (m_Stream.fail())
        return;
    m_Stream << LevelPrefix(event.GetLogLevel()) << event.GetLogMessage() << std::endl;
}

ALog& ALog::Output(const std::string& strText, bool bNewLine)
{
    if (m_Stream.fail())
        return *this;
    m_Stream << strText;
    if (bNewLine)
        m_Stream << std::endl;
    return *this;
}

ALog& ALog::Output(const std::wstring& strText, bool bNewLine)
{
    return Output(AStringUtil::W2Utf8(strText), bNewLine);
}

}  // namespace Zorvane
