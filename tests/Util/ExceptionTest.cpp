// Exceptions: the full description text, the class each throw kind selects, copying and
// assignment of the built text, and the error line the logging constructor writes.
#include <climits>
#include <functional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/QorLogManager.h"

using namespace qor;
using zorvane_test::QorThrows;

namespace
{

// One row of the table below: a label for failure messages, a factory and the text its exception
// must give.
struct DescriptionCase
{
    const char* what;
    // Returns the base by value, so a subclass object is sliced to Exception on the way out. The
    // expected texts still name the subclass, which works because the type name is stored as data
    // in the base and not taken from the dynamic type.
    std::function<Exception()> make;
    std::string expected;
};

TEST(ExceptionDescription, FullTextOfEveryForm)
{
    const DescriptionCase cases[] = {
        {"subclass with file and line",
         [] { return InternalErrorException(7, "x", "DynLib::unload", "f", 100); },
         "QOR EXCEPTION(7:InternalErrorException): x in DynLib::unload at f (line 100)"},
        {"three-argument form: no type, no location", [] { return Exception(5, "x", "s"); },
         "QOR EXCEPTION(5:): x in s"},
        {"line 0 leaves out the location even with a file",
         [] { return IOException(0, "d", "s", "file.cpp", 0); },
         "QOR EXCEPTION(0:IOException): d in s"},
        {"negative line leaves out the location",
         [] { return IOException(0, "d", "s", "file.cpp", -3); },
         "QOR EXCEPTION(0:IOException): d in s"},
        {"null type name and file read as empty",
         [] { return Exception(-2, "d", "s", nullptr, nullptr, 9); },
         "QOR EXCEPTION(-2:): d in s at  (line 9)"},
        {"texts kept as given, trailing blank included",
         [] {
             // The description's own trailing blank and the one before "in" both stay, hence the
             // two blanks in the expected text.
             return InvalidParametersException(2, "Log not found. ", "LogManager::getLog",
                                               "a/b.cpp", 74);
         },
         "QOR EXCEPTION(2:InvalidParametersException): Log not found.  in LogManager::getLog at a/b.cpp (line 74)"},
    };
    for (const DescriptionCase& c : cases)
    {
        const Exception e = c.make();
        EXPECT_EQ(e.getFullDescription(), c.expected) << c.what;
        EXPECT_STREQ(e.what(), c.expected.c_str()) << c.what;
    }
}

TEST(ExceptionDescription, StoredValuesReadBack)
{
    const RuntimeAssertionException e(42, "desc", "src", "dir/file.cpp", 17);
    EXPECT_EQ(e.getNumber(), 42);
    EXPECT_EQ(e.getDescription(), "desc");
    EXPECT_EQ(e.getSource(), "src");
    EXPECT_EQ(e.getFile(), "dir/file.cpp");
    EXPECT_EQ(e.getLine(), 17);
    // The three-argument form takes no location, so the file reads back as empty and the line as
    // 0.
    const Exception plain(1, "d", "s");
    EXPECT_EQ(plain.getFile(), "");
    EXPECT_EQ(plain.getLine(), 0);
}

// Which class each kind throws, and the type name it carries.
template <class E>
std::function<void(int)> Expect(const char* typeName)
{
    // Returning a std::function gives the checks for different classes one type, so they fit in
    // one table. The pointer typeName is captured, not its characters, so it has to outlive the
    // check; string literals do.
    return [typeName](int kind) {
        // The number differs from the kind on purpose: it is stored as given.
        std::string full;
        EXPECT_TRUE(QorThrows<E>(
            [kind] {
                // The cast lets the table pass kinds that name no enumerator. The sum 1000 + kind
                // stays in range for INT_MIN, giving -2147482648, but would overflow for a kind
                // close to INT_MAX.
                raiseException(static_cast<ExceptionKind>(kind), 1000 + kind, "d", "s", "f.cpp", 5);
            },
            1000 + kind, "d", "s", &full));
        EXPECT_EQ(full, "QOR EXCEPTION(" + std::to_string(1000 + kind) + ":" + typeName +
                            "): d in s at f.cpp (line 5)")
            << "kind " << kind;
    };
}

TEST(ExceptionKindTable, EachKindThrowsItsClass)
{
    // Kinds 4 and 5 share one class, so the class alone does not tell which kind was raised.
    const std::pair<int, std::function<void(int)>> cases[] = {
        {0, Expect<IOException>("IOException")},
        {1, Expect<InvalidStateException>("InvalidStateException")},
        {2, Expect<InvalidParametersException>("InvalidParametersException")},
        {3, Expect<RenderingAPIException>("RenderingAPIException")},
        {4, Expect<ItemIdentityException>("ItemIdentityException")},
        {5, Expect<ItemIdentityException>("ItemIdentityException")},
        {6, Expect<FileNotFoundException>("FileNotFoundException")},
        {7, Expect<InternalErrorException>("InternalErrorException")},
        {8, Expect<RuntimeAssertionException>("RuntimeAssertionException")},
        {9, Expect<UnimplementedException>("UnimplementedException")},
        {10, Expect<InvalidCallException>("InvalidCallException")},
        // Outside the table, negative kinds included (compared unsigned): the base class.
        {11, Expect<Exception>("Exception")},
        {-1, Expect<Exception>("Exception")},
        {INT_MIN, Expect<Exception>("Exception")},
    };
    for (const auto& c : cases)
        c.second(c.first);
}

TEST(ExceptionCopy, CopyRebuildsTheSameText)
{
    const ItemIdentityException original(4, "d", "s", "f", 3);
    // Calling what() first means the original already holds its text when it is copied. The
    // std::string keeps that text apart from the original's own buffer.
    const std::string built = original.what();
    const ItemIdentityException copy(original);
    EXPECT_EQ(copy.getFullDescription(), built);
    EXPECT_EQ(copy.getFile(), "f");
    EXPECT_EQ(copy.getLine(), 3);
}

TEST(ExceptionCopy, AssignmentReplacesAnAlreadyBuiltText)
{
    InvalidCallException target(10, "old", "oldSource", "old.cpp", 1);
    // This call has the old text built before the assignment. Without it the test could not notice
    // an assignment that leaves a stale text behind.
    ASSERT_STREQ(target.what(),
                 "QOR EXCEPTION(10:InvalidCallException): old in oldSource at old.cpp (line 1)");
    const InvalidCallException source(11, "new", "newSource", "new.cpp", 0);
    target = source;
    EXPECT_STREQ(target.what(), "QOR EXCEPTION(11:InvalidCallException): new in newSource");

    // Base assignment carries the type name too.
    Exception base(1, "b", "bs");
    // The temporary is sliced to its Exception part, and the type name travels with it as a stored
    // value.
    base = InvalidStateException(1, "i", "is", "x.cpp", 2);
    EXPECT_EQ(base.getFullDescription(),
              "QOR EXCEPTION(1:InvalidStateException): i in is at x.cpp (line 2)");
}

// The logging constructor writes one error line into the default log, never to the console.
class ExceptionLogging : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so each gets an empty folder. A manager local
    // to the test body is destroyed before this member removes the folder.
    zorvane_test::ScratchDir dir;
};

TEST_F(ExceptionLogging, WithoutManagerOrDefaultLogNothingIsWritten)
{
    // A manager left over from another test would make the first half of this test meaningless, so
    // the test stops here in that case.
    ASSERT_EQ(LogManager::getSingletonPtr(), nullptr);
    EXPECT_STREQ(IOException(0, "d", "s", "f", 1).what(),
                 "QOR EXCEPTION(0:IOException): d in s at f (line 1)");

    LogManager manager;
    Log* log = manager.createLog(dir / "held.log", false, false, false);
    // Cleared explicitly, so the manager now has a log but no default one, whatever createLog did
    // about it.
    manager.setDefaultLog(nullptr);
    EXPECT_STREQ(IOException(0, "d", "s", "f", 1).what(),
                 "QOR EXCEPTION(0:IOException): d in s at f (line 1)");
    log->setTimeStampEnabled(false);
    EXPECT_EQ(zorvane_test::ReadFileText(dir / "held.log"), "");
}

TEST_F(ExceptionLogging, WritesTheFullDescriptionOffTheConsole)
{
    LogManager manager;
    Log* log = manager.createLog(dir / "errors.log", true, /*debug output*/ true, false);
    // Without time stamps the file can be compared as an exact text.
    log->setTimeStampEnabled(false);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    {
        // Constructing the object is enough to write the line; nothing is thrown in this test.
        const FileNotFoundException e(6, "missing", "Loader::open", "src/Loader.cpp", 12);
        const FileNotFoundException thrownCopy(e);  // copies never log again
        (void)thrownCopy;
        Exception quiet(1, "three-argument form", "s");  // never logs
        (void)quiet;
    }
    // Both captures are ended before the first check, so failure messages go to the real streams
    // again.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The log was created with debug output on, and still neither stream may receive the line.
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    // Exactly one line: the copy and the three-argument form added none. The manager is still
    // alive here, so the line must have reached the file without waiting for the log to close.
    EXPECT_EQ(
        zorvane_test::ReadFileText(dir / "errors.log"),
        "QOR EXCEPTION(6:FileNotFoundException): missing in Loader::open at src/Loader.cpp (line 12)\n");
}

TEST_F(ExceptionLogging, LogsEvenWithoutALine)
{
    // The six-argument constructor logs whatever its line; the text then has no location.
    LogManager manager;
    Log* log = manager.createLog(dir / "errors.log", true, false, false);
    log->setTimeStampEnabled(false);
    const UnimplementedException e(9, "later", "s", "f", 0);
    EXPECT_EQ(zorvane_test::ReadFileText(dir / "errors.log"),
              "QOR EXCEPTION(9:UnimplementedException): later in s\n");
}

}  // namespace
