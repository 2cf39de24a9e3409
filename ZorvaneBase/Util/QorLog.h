// Log: one named text log of the qor services.
//
// A log writes each message it keeps into the file named by the log's name (truncated when the
// log opens it), one line per message, after a local "hh:mm:ss: " time stamp while time stamps
// are on. It can echo messages to the console (errors to standard error, the rest to standard
// output) and hands every kept message to its listeners first; a listener can stop the console
// and file output of that message.
//
// Listeners may add and remove listeners (themselves included) while they hear a message: every
// listener registered when the message started hears it exactly once, unless it is removed before
// its turn; one added meanwhile hears the messages that follow.
//
// A message is kept when its level plus the log's detail level is 4 or more: at the default
// detail LOGGING_NORMAL, notes and errors are kept and minor messages dropped.
//
//     Log log("run.log", false, false);
//     log.logMessage("started", MESSAGE_NORMAL, false);
//     log.stream() << "frame " << n << Log::Stream::Flush();
//
// A file that cannot be opened or written is silent: console echo and listeners still work.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qor
{

// The level of one message. Any int value may be passed; only the sum with the detail level and
// the choice of console stream read it.
enum LogMessageLevel : int
{
    MESSAGE_MINOR = 1,   // kept only at LOGGING_HIGH
    MESSAGE_NORMAL = 2,  // an ordinary note
    MESSAGE_ERROR = 3    // an error; echoed to standard error
};

// How much a log keeps. Any int value may be set.
enum LoggingLevel : int
{
    LOGGING_LOW = 1,     // errors only
    LOGGING_NORMAL = 2,  // notes and errors
    LOGGING_HIGH = 3     // everything
};

// Sees every message a log keeps, before the console and the file do.
class ZORVANEBASE_EXPORT LogListener
{
public:
    virtual ~LogListener();
    // Setting skipThisMessage keeps the message off the console and out of the file; the other
    // listeners still receive it.
    virtual void onLogMessage(const std::string& message, LogMessageLevel lml, bool maskDebug,
                              const std::string& logName, bool& skipThisMessage) = 0;
};

class ZORVANEBASE_EXPORT Log
{
public:
    class Stream;

    // Construction
    // Opens the file named `name` unless suppressFileOutput is set.
    Log(const std::string& name, bool debugOutput = true, bool suppressFileOutput = false);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writing
    // maskDebug keeps the message off the console; listeners and the file still get it.
    void logMessage(const std::string& message, LogMessageLevel lml = MESSAGE_NORMAL,
                    bool maskDebug = false);
    // A stream that collects text and hands it to logMessage with this level and mask.
    Stream stream(LogMessageLevel lml = MESSAGE_NORMAL, bool maskDebug = false);

    // Listeners (not owned; duplicates allowed)
    void addListener(LogListener* listener) { mListeners.push_back(listener); }
    // Removes the first registration of the listener; an unknown one changes nothing.
    void removeListener(LogListener* listener);

    // Settings
    const std::string& getName() const { return mLogName; }
    LoggingLevel getLogDetail() const { return mLogLevel; }
    void setLogDetail(LoggingLevel ll) { mLogLevel = ll; }
    bool isDebugOutputEnabled() const { return mDebugOut; }
    void setDebugOutputEnabled(bool debugOutput) { mDebugOut = debugOutput; }
    bool isTimeStampEnabled() const { return mTimeStamp; }
    void setTimeStampEnabled(bool timeStamp) { mTimeStamp = timeStamp; }
    // Fixed when the log is made.
    bool isFileOutputSuppressed() const { return mSuppressFile; }

private:
    std::ofstream mfpLog;
    LoggingLevel mLogLevel;
    bool mDebugOut;
    bool mSuppressFile;
    bool mTimeStamp;
    std::string mLogName;
    std::vector<LogListener*> mListeners;
    unsigned mListenerPasses;  // messages being handed to the listeners (nested when one logs)
};

// Collects text with operator<< and hands it to its log as one message when Flush is inserted
// or when the stream is destroyed with text still pending.
class ZORVANEBASE_EXPORT Log::Stream
{
public:
    // Inserting this hands the collected text over and empties the buffer.
    struct Flush
    {
    };

    Stream(Log* target, LogMessageLevel lml, bool maskDebug)
        : mTarget(target), mLevel(lml), mMaskDebug(maskDebug)
    {
    }
    // The pending text moves with the stream, so it is handed over once.
    Stream(Stream&& rhs) noexcept;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();

    template <typename T>
    Stream& operator<<(const T& v)
    {
        mCache << v;
        return *this;
    }
    Stream& operator<<(const Flush&)
    {
        handOver();
        return *this;
    }

private:
    void handOver();

    Log* mTarget;
    LogMessageLevel mLevel;
    bool mMaskDebug;
    std::stringstream mCache;
};

}  // namespace qor
