// The framework log on files that cannot take it: a full disk, a directory nobody may write
// into, a missing directory, a file where a directory should be. Each is refused without
// creating anything, nothing written meanwhile is claimed, and a good file is still taken
// afterwards.
#include "FrameworkLogTestUtil.h"
#include "Support/FileModes.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Log/ALog.h"

using namespace Zorvane;
using zorvane_test::LogHolds;
using zorvane_test::InOwnProcess;

namespace
{

class FrameworkLogUnusableFiles : public zorvane_test::FrameworkLog
{
};

TEST_F(FrameworkLogUnusableFiles, FullDiskIsRefusedAndAGoodFileIsStillTaken)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::string good = (dir / "good.log").string();
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        EXPECT_FALSE(log.Initialize(APath("/dev/full")));
        EXPECT_TRUE(log.GetStream().fail());
        ALogEvent(LOG_INFO, "lost").Raise();
        EXPECT_FALSE(AAssert::Assert(false, "lost too", "f.cpp", 1));
        log.Output("and this", true);

        ASSERT_TRUE(log.Initialize(APath(good)));
        ALogEvent(LOG_INFO, "kept").Raise();
        EXPECT_TRUE(LogHolds(good, {"INFO>> kept"}));
    });
}

TEST_F(FrameworkLogUnusableFiles, UnwritablePlacesAreRefusedAndCreateNothing)
{
    const std::filesystem::path readOnly = zorvane_test::MakeReadOnlyDir(dir, "ro");
    std::ofstream(dir / "plain") << "x";
    struct Case
    {
        const char* what;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"read-only directory", readOnly / "x.log"},
        {"missing directory", dir / "none" / "x.log"},
        {"file in place of a directory", dir / "plain" / "x.log"},
        {"directory in place of the file", readOnly},
    };
    const std::string good = (dir / "good.log").string();
    InOwnProcess([&] {
        ALog& log = ALog::Instance();
        for (const Case& c : cases)
        {
            zorvane_test::WithoutAdminRights user;
            EXPECT_FALSE(log.Initialize(APath(c.path.string()))) << c.what;
            ALogEvent(LOG_INFO, "lost").Raise();
        }
        EXPECT_TRUE(std::filesystem::is_empty(readOnly));
        EXPECT_FALSE(std::filesystem::exists(dir / "none"));
        EXPECT_EQ(zorvane_test::ReadFileText(dir / "plain"), "x");

        ASSERT_TRUE(log.Initialize(APath(good)));
        ALogEvent(LOG_INFO, "kept").Raise();
        EXPECT_TRUE(LogHolds(good, {"INFO>> kept"}));
    });
}

}  // namespace
