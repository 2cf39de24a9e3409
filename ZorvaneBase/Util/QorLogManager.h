// LogManager: the host-created owner of the named logs and of the default log.
//
// The host makes one manager before anything logs through it and destroys it after the last
// user; the library's own notes and errors go to the manager's default log, and are dropped
// silently while there is none.
//
//     LogManager logs;
//     logs.createLog("app.log");            // the first log becomes the default
//     LogManager::getSingleton().logMessage("ready", MESSAGE_NORMAL, false);
//
// Unguarded: use it from one thread at a time.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Util/QorLog.h"
#include "ZorvaneBase/Util/QorSingleton.h"

#include <map>
#include <string>

namespace qor
{

class LogManager;
template <>
ZORVANEBASE_EXPORT LogManager* Singleton<LogManager>::msSingleton;

class ZORVANEBASE_EXPORT LogManager : public Singleton<LogManager>
{
public:
    LogManager();
    // Deletes every log it owns; a default log it does not own is left alone.
    ~LogManager();

    // Logs by name
    // Makes and owns a new log, or returns the one it already holds under that name (the other
    // arguments are then ignored). The result becomes the default log when there is none yet or
    // when defaultLog is set.
    Log* createLog(const std::string& name, bool defaultLog = false, bool debuggerOutput = true,
                   bool suppressFileOutput = false);
    // Throws InvalidParametersException for a name it does not hold.
    Log* getLog(const std::string& name);
    // Deletes the log of that name, if held; afterwards, while there is no default log, the
    // first remaining log by name becomes the default.
    void destroyLog(const std::string& name);
    // The same by the log's name; throws InvalidParametersException for a null log.
    void destroyLog(Log* log);

    // The default log
    Log* getDefaultLog() { return mDefaultLog; }
    // Stores any pointer, null included; returns the previous default.
    Log* setDefaultLog(Log* newLog);

    // Writing to the default log (nothing happens while there is none)
    void logMessage(const std::string& message, LogMessageLevel lml = MESSAGE_NORMAL,
                    bool maskDebug = false);
    void logMessage(LogMessageLevel lml, const std::string& message, bool maskDebug = false)
    {
        logMessage(message, lml, maskDebug);
    }
    void setLogDetail(LoggingLevel ll);
    // Throws InvalidParametersException while there is no default log.
    Log::Stream stream(LogMessageLevel lml = MESSAGE_NORMAL, bool maskDebug = false);

    static LogManager& getSingleton() { return Singleton<LogManager>::getSingleton(); }
    static LogManager* getSingletonPtr() { return Singleton<LogManager>::getSingletonPtr(); }

private:
    std::map<std::string, Log*> mLogs;  // owned
    Log* mDefaultLog;
};

}  // namespace qor
