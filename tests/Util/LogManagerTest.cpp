// The log manager: the singleton pointer, which log becomes the default, destroying logs,
// forwarding to the default log and the errors of getLog, destroyLog and stream.
#include <string>

#include <gtest/gtest.h>

#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/QorLogManager.h"

using namespace qor;
using zorvane_test::QorThrows;
using zorvane_test::ReadFileText;

namespace
{

class LogManagerFixture : public ::testing::Test
{
protected:
    // A log in the scratch folder, made through the manager without console echo.
    Log* create(const std::string& name, bool makeDefault = false)
    {
        Log* log = manager.createLog(dir / name, makeDefault, false, false);
        log->setTimeStampEnabled(false);
        return log;
    }
    zorvane_test::ScratchDir dir;
    LogManager manager;
};

TEST(LogManagerSingleton, PointerFollowsTheLatestInstance)
{
    EXPECT_EQ(LogManager::getSingletonPtr(), nullptr);
    {
        LogManager first;
        EXPECT_EQ(LogManager::getSingletonPtr(), &first);
        EXPECT_EQ(&LogManager::getSingleton(), &first);
        {
            LogManager second;
            EXPECT_EQ(LogManager::getSingletonPtr(), &second);
        }
        // Destroying any instance clears the pointer.
        EXPECT_EQ(LogManager::getSingletonPtr(), nullptr);
    }
    EXPECT_EQ(LogManager::getSingletonPtr(), nullptr);
}

TEST_F(LogManagerFixture, FirstLogBecomesDefaultLaterOnlyOnRequest)
{
    EXPECT_EQ(manager.getDefaultLog(), nullptr);
    Log* a = create("a.log");
    EXPECT_EQ(manager.getDefaultLog(), a);
    Log* b = create("b.log");
    EXPECT_EQ(manager.getDefaultLog(), a);
    Log* c = create("c.log", true);
    EXPECT_EQ(manager.getDefaultLog(), c);
    EXPECT_EQ(manager.getLog(dir / "b.log"), b);
}

TEST_F(LogManagerFixture, CreatingAHeldNameReturnsTheHeldLog)
{
    Log* first = create("same.log");
    first->logMessage("kept line", MESSAGE_NORMAL, false);
    Log* other = create("other.log", true);
    // The held log answers (and still becomes the default on request); its file is not reopened.
    Log* again = manager.createLog(dir / "same.log", true, true, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(manager.getDefaultLog(), first);
    EXPECT_FALSE(again->isFileOutputSuppressed());
    first->logMessage("second line", MESSAGE_NORMAL, false);
    EXPECT_EQ(ReadFileText(dir / "same.log"), "kept line\nsecond line\n");
    // Destroying it leaves no dangling second log behind.
    manager.destroyLog(first);
    EXPECT_EQ(manager.getDefaultLog(), other);
}

TEST_F(LogManagerFixture, DestroyLogDefaultRules)
{
    Log* b = create("b.log");
    Log* c = create("c.log", true);
    // Destroying the default (c) leaves the first by name (b).
    manager.destroyLog(c);
    EXPECT_EQ(manager.getDefaultLog(), b);
    // An unknown name changes nothing while a default exists.
    manager.destroyLog(dir / "unknown.log");
    EXPECT_EQ(manager.getDefaultLog(), b);
    // Destroying the last log leaves no default.
    manager.destroyLog(dir / "b.log");
    EXPECT_EQ(manager.getDefaultLog(), nullptr);

    Log* y = create("y.log");
    Log* x = create("x.log");
    EXPECT_EQ(manager.setDefaultLog(nullptr), y);
    // Even an unknown name makes the first log by name the default when there is none.
    manager.destroyLog(dir / "unknown.log");
    EXPECT_EQ(manager.getDefaultLog(), x);
}

TEST_F(LogManagerFixture, ForwardsToTheDefaultLogOrDropsSilently)
{
    manager.logMessage("nowhere", MESSAGE_ERROR, false);  // no default log: nothing happens
    manager.setLogDetail(LOGGING_HIGH);
    Log* a = create("a.log");
    manager.logMessage("text first", MESSAGE_NORMAL, false);
    manager.logMessage(MESSAGE_NORMAL, "level first", false);
    manager.logMessage("minor dropped", MESSAGE_MINOR, false);
    manager.setLogDetail(LOGGING_HIGH);
    EXPECT_EQ(a->getLogDetail(), LOGGING_HIGH);
    manager.logMessage("minor kept", MESSAGE_MINOR, false);
    manager.stream(MESSAGE_NORMAL, false) << "streamed " << 3 << Log::Stream::Flush();
    EXPECT_EQ(ReadFileText(dir / "a.log"), "text first\nlevel first\nminor kept\nstreamed 3\n");

    // A default log the manager does not own is used but never deleted.
    Log own(dir / "own.log", false, false);
    own.setTimeStampEnabled(false);
    EXPECT_EQ(manager.setDefaultLog(&own), a);
    manager.logMessage("to own", MESSAGE_NORMAL, false);
    EXPECT_EQ(ReadFileText(dir / "own.log"), "to own\n");
    manager.setDefaultLog(a);
}

struct ManagerError
{
    const char* what;
    std::function<void(LogManager&)> call;
    std::string description, source;
    int line;
};

TEST(LogManagerErrors, ThrowInvalidParametersWithTheirTexts)
{
    const ManagerError cases[] = {
        {"unknown log", [](LogManager& m) { m.getLog("none"); }, "Log not found. ",
         "LogManager::getLog", 74},
        {"null log", [](LogManager& m) { m.destroyLog(static_cast<Log*>(nullptr)); },
         "Cannot destroy a null log.", "LogManager::destroyLog", 102},
        {"no default log", [](LogManager& m) { m.stream(MESSAGE_NORMAL, false); },
         "Default log not found. ", "LogManager::stream", 131},
    };
    for (const ManagerError& c : cases)
    {
        LogManager manager;
        std::string full;
        EXPECT_TRUE(QorThrows<InvalidParametersException>([&] { c.call(manager); }, 2,
                                                          c.description, c.source, &full));
        EXPECT_EQ(full, "QOR EXCEPTION(2:InvalidParametersException): " + c.description + " in " +
                            c.source + " at ZorvaneBase/Util/QorLogManager.cpp (line " +
                            std::to_string(c.line) + ")")
            << c.what;
    }
}

TEST_F(LogManagerFixture, ErrorIsLoggedIntoTheDefaultLog)
{
    Log* a = create("a.log");
    EXPECT_THROW(manager.getLog("none"), InvalidParametersException);
    EXPECT_EQ(
        ReadFileText(a->getName()),
        "QOR EXCEPTION(2:InvalidParametersException): Log not found.  in LogManager::getLog at "
        "ZorvaneBase/Util/QorLogManager.cpp (line 74)\n");
}

}  // namespace
