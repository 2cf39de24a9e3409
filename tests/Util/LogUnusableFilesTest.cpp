// Logs on files that cannot take them: a full disk, a directory nobody may write into, a name that
// names no file. The file is given up silently; listeners and the console echo go on hearing
// every message.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/FileModes.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorLog.h"
#include "ZorvaneBase/Util/QorLogManager.h"

using namespace qor;

namespace
{

struct CountingListener : LogListener
{
    void onLogMessage(const std::string& message, LogMessageLevel, bool, const std::string&,
                      bool&) override
    {
        heard.push_back(message);
    }
    std::vector<std::string> heard;
};

// Writes messages through a log on path with console echo on; every one must reach the
// listener and the console whatever becomes of the file.
void ExpectEveryMessageHeard(const std::string& path, const char* what)
{
    Log log(path, true, false);
    CountingListener listener;
    log.addListener(&listener);
    // Longer than any stream buffer, so that the file's writes really happen and fail.
    const std::string message(10000, 'm');
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(log.logMessage(message, MESSAGE_NORMAL, false)) << what;
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(listener.heard.size(), 5u) << what;
    EXPECT_EQ(console.size(), 5 * (message.size() + 1)) << what;
}

TEST(LogUnusableFiles, FullDiskLosesTheFileButNoListenerOrConsoleLine)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ExpectEveryMessageHeard("/dev/full", "full disk");

    // The same through the manager's default log.
    LogManager manager;
    Log* log = manager.createLog("/dev/full", true, false, true);
    CountingListener listener;
    log->addListener(&listener);
    EXPECT_NO_THROW(manager.logMessage(std::string(10000, 'x'), MESSAGE_ERROR, false));
    EXPECT_EQ(listener.heard.size(), 1u);
    log->removeListener(&listener);
}

TEST(LogUnusableFiles, ReadOnlyDirectoryGetsNoFile)
{
    zorvane_test::ScratchDir dir;
    const std::filesystem::path readOnly = zorvane_test::MakeReadOnlyDir(dir.Path(), "ro");
    {
        zorvane_test::WithoutAdminRights user;
        ExpectEveryMessageHeard((readOnly / "x.log").string(), "read-only directory");
    }
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

TEST(LogUnusableFiles, NameWithAZeroByteOpensNoShorterName)
{
    zorvane_test::ScratchDir dir;
    const std::string shorter = dir / "short.log";
    ExpectEveryMessageHeard(shorter + std::string(1, '\0') + ".txt", "zero byte in the name");
    EXPECT_FALSE(std::filesystem::exists(shorter));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
