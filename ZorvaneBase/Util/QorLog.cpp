// Log: the keep rule, listeners, console echo and the time-stamped file lines.
#include "ZorvaneBase/Util/QorLog.h"

#include "ZorvaneBase/Util/internal/QorListenerWalk.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace qor
{

LogListener::~LogListener() = default;

Log::Log(const std::string& name, bool debugOutput, bool suppressFileOutput)
    : mLogLevel(LOGGING_NORMAL),
      mDebugOut(debugOutput),
      mSuppressFile(suppressFileOutput),
      mTimeStamp(true),
      mLogName(name),
      mListenerPasses(0)
{
    // A file that will not open leaves the stream failed; writes to it then do nothing. A name
    // holding a zero byte names no file: the system would read only the text before it.
    if (!mSuppressFile && name.find('\0') == std::string::npos)
        mfpLog.open(name, std::ios::out | std::ios::trunc);
}

Log::~Log()
{
    if (!mSuppressFile)
        mfpLog.close();
}

void Log::logMessage(const std::string& message, LogMessageLevel lml, bool maskDebug)
{
    // The level and the detail add up as 32-bit signed integers that wrap on overflow.
    const int32_t sum =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(lml)) +
                             static_cast<uint32_t>(static_cast<int32_t>(mLogLevel)));
    if (sum < 4)
        return;

    // Every listener hears the message, even after one has asked to skip it; listeners that
    // change the list while they are called make no other one miss the message.
    bool skip = false;
    ListenerWalk::callEach(mListeners, mListenerPasses, [&](LogListener* listener) {
        listener->onLogMessage(message, lml, maskDebug, mLogName, skip);
    });
    if (skip)
        return;

    if (mDebugOut && !maskDebug)
    {
        std::ostream& console = lml == MESSAGE_ERROR ? std::cerr : std::cout;
        console << message << std::endl;
    }

    if (mSuppressFile)
        return;

    if (mTimeStamp)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char stamp[32];
        if (localtime_r(&now, &local))
        {
            std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d: ", local.tm_hour, local.tm_min,
                          local.tm_sec);
            mfpLog << stamp;
        }
    }
    mfpLog << message << '\n';
    mfpLog.flush();
}

Log::Stream Log::stream(LogMessageLevel lml, bool maskDebug)
{
    return Stream(this, lml, maskDebug);
}

void Log::removeListener(LogListener* listener)
{
    ListenerWalk::removeFirst(mListeners, mListenerPasses, listener);
}

// Log::Stream

Log::Stream::Stream(Stream&& rhs) noexcept
    : mTarget(rhs.mTarget),
      mLevel(rhs.mLevel),
      mMaskDebug(rhs.mMaskDebug),
      mCache(std::move(rhs.mCache))
{
    rhs.mCache.str(std::string());
    rhs.mCache.clear();
}

Log::Stream::~Stream()
{
    // A destructor must not throw; text that cannot be handed over here is lost.
    try
    {
        if (mCache.tellp() > 0)
            handOver();
    }
    catch (...)
    {
    }
}

void Log::Stream::handOver()
{
    if (mTarget)
        mTarget->logMessage(mCache.str(), mLevel, mMaskDebug);
    mCache.str(std::string());
    mCache.clear();
}

}  // namespace qor
