// LogManager: ownership of the logs, the default-log rules and forwarding.
#include "ZorvaneBase/Util/QorLogManager.h"

#include "ZorvaneBase/Util/QorException.h"

namespace qor
{

template <>
LogManager* Singleton<LogManager>::msSingleton = nullptr;

LogManager::LogManager() : mDefaultLog(nullptr) {}

LogManager::~LogManager()
{
    for (auto& entry : mLogs)
        delete entry.second;
}

Log* LogManager::createLog(const std::string& name, bool defaultLog, bool debuggerOutput,
                           bool suppressFileOutput)
{
    // A second log under a held name would write the same file over the first and be owned by
    // nobody; the held one answers instead.
    auto it = mLogs.find(name);
    if (it == mLogs.end())
    {
        Log* newLog = new Log(name, debuggerOutput, suppressFileOutput);
        it = mLogs.emplace(name, newLog).first;
    }
    if (!mDefaultLog || defaultLog)
        mDefaultLog = it->second;
    return it->second;
}

Log* LogManager::getLog(const std::string& name)
{
    const auto it = mLogs.find(name);
    if (it == mLogs.end())
        raiseException(EXC_INVALID_PARAMETERS, EXC_INVALID_PARAMETERS, "Log not found. ",
                       "LogManager::getLog", __FILE__, 74);
    return it->second;
}

void LogManager::destroyLog(const std::string& name)
{
    const auto it = mLogs.find(name);
    if (it != mLogs.end())
    {
        if (mDefaultLog == it->second)
            mDefaultLog = nullptr;
        delete it->second;
        mLogs.erase(it);
    }
    if (!mDefaultLog && !mLogs.empty())
        mDefaultLog = mLogs.begin()->second;
}

void LogManager::destroyLog(Log* log)
{
    if (!log)
        raiseException(EXC_INVALID_PARAMETERS, EXC_INVALID_PARAMETERS, "Cannot destroy a null log.",
                       "LogManager::destroyLog", __FILE__, 102);
    // Copied: the name belongs to a log that may be deleted on the way.
    const std::string name = log->getName();
    destroyLog(name);
}

Log* LogManager::setDefaultLog(Log* newLog)
{
    Log* previous = mDefaultLog;
    mDefaultLog = newLog;
    return previous;
}

void LogManager::logMessage(const std::string& message, LogMessageLevel lml, bool maskDebug)
{
    if (mDefaultLog)
        mDefaultLog->logMessage(message, lml, maskDebug);
}

void LogManager::setLogDetail(LoggingLevel ll)
{
    if (mDefaultLog)
        mDefaultLog->setLogDetail(ll);
}

Log::Stream LogManager::stream(LogMessageLevel lml, bool maskDebug)
{
    if (!mDefaultLog)
        raiseException(EXC_INVALID_PARAMETERS, EXC_INVALID_PARAMETERS, "Default log not found. ",
                       "LogManager::stream", __FILE__, 131);
    return mDefaultLog->stream(lml, maskDebug);
}

}  // namespace qor
