// A LogManager with one default log that keeps no file and no console echo, recording every
// message (text, level and console mask) for the tests of what the utilities write.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZorvaneBase/Util/QorLog.h"
#include "ZorvaneBase/Util/QorLogManager.h"

namespace zorvane_test
{

struct LoggedMessage
{
    std::string text;
    qor::LogMessageLevel level;
    bool maskDebug;
};

class LogCapture : public qor::LogListener
{
public:
    LogCapture() : mManager(std::make_unique<qor::LogManager>())
    {
        mLog = mManager->createLog("capture.log", true, false, true);
        mLog->addListener(this);
    }
    ~LogCapture() override
    {
        if (mManager)
            mLog->removeListener(this);
    }

    void onLogMessage(const std::string& message, qor::LogMessageLevel lml, bool maskDebug,
                      const std::string&, bool& skipThisMessage) override
    {
        messages.push_back({message, lml, maskDebug});
        skipThisMessage = true;
    }

    // The texts alone, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const LoggedMessage& m : messages)
            out.push_back(m.text);
        return out;
    }

    qor::Log* log() { return mLog; }
    // Ends the manager early, for tests of what happens without one.
    void destroyManager()
    {
        mLog->removeListener(this);
        mManager.reset();
    }

    std::vector<LoggedMessage> messages;

private:
    std::unique_ptr<qor::LogManager> mManager;
    qor::Log* mLog = nullptr;
};

}  // namespace zorvane_test
