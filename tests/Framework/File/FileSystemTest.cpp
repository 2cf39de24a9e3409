// APath's file-system operations and AFileUtil, in a fresh temporary directory per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "ZorvaneBase/Framework/File/AFileUtil.h"
#include "ZorvaneBase/Framework/File/APath.h"

#include "Framework/ChildProcessTestUtil.h"
#include "Support/ScratchDir.h"

#include <sys/stat.h>

namespace fs = std::filesystem;
using Zorvane::AFileUtil;
using Zorvane::APath;

namespace
{

// Checks path operations against real files: a test plants its files with the standard library,
// runs the operation, then looks at the disk again through the standard library, so the code under
// test never vouches for itself. At and Real name the same entry, the first for the operation and
// the second for the check. The ProgramPaths tests use no scratch directory; the settings they
// change are shared by the whole process, so they put them back. Copies that could block or must
// hit a limit run in a child process, which hands its result back as an integer.
class FileSystem : public ::testing::Test
{
protected:
    // The path below the temporary root, written with Windows separators.
    APath At(const std::string& relative) const
    {
        // Only the joint is a backslash while the root keeps its slashes, so a path from here
        // mixes both separators.
        std::string text = root.string() + "\\" + relative;
        return APath(text);
    }
    fs::path Real(const std::string& relative) const { return root / relative; }

    void Write(const fs::path& file, const std::string& content) const
    {
        // The stream is a temporary that closes at the end of this statement, so the content is in
        // the file before the next step reads it.
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const fs::path& file)
    {
        // A file that cannot be opened reads as an empty string, so comparing with non-empty text
        // also proves that the file is there.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    zorvane_test::ScratchDir scratch;
    // Must stay declared below scratch: members are initialised in declaration order, and this one
    // is bound from it.
    const fs::path& root = scratch.Path();
};

TEST_F(FileSystem, TellsWhetherPathsExist)
{
    Write(Real("file.txt"), "x");
    EXPECT_TRUE(At("file.txt").IsExist()) << "backslashes reach the system as slashes";
    EXPECT_TRUE(APath(root.string()).IsExist());
    EXPECT_FALSE(At("missing").IsExist());
    EXPECT_FALSE(At("missing\\below").IsExist());
    // The system answers ENOTDIR here and ENOENT for the missing names above; both have to count
    // as absence.
    EXPECT_FALSE(At("file.txt\\below").IsExist()) << "a file in the middle is 'not found'";
    EXPECT_FALSE(APath().IsExist());

    // A failure other than absence goes to the caller.
    fs::create_symlink(Real("loop"), Real("loop"));
    // A link to itself fails with ELOOP, which tells nothing about existence. The exception is
    // caught by hand so that its message can be checked for the name of the failed step.
    try
    {
        (void)At("loop").IsExist();
        ADD_FAILURE() << "a link loop was reported as a plain answer";
    }
    catch (const fs::filesystem_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("exists"), std::string::npos) << e.what();
    }
}

// The system would read only the text before a zero byte: such a path names nothing.
TEST_F(FileSystem, RefusesZeroBytes)
{
    Write(Real("evil.exe"), "x");
    // The extension comes from the whole text, but a C string would end at evil.exe, which exists.
    // A cut path would therefore get a plain "true".
    const APath disguised(root.string() + "/evil.exe" + std::string(1, '\0') + ".txt");
    EXPECT_EQ(disguised.GetExtension(), "txt");
    try
    {
        (void)disguised.IsExist();
        ADD_FAILURE() << "the system was given a path with a zero byte";
    }
    catch (const std::system_error& e)
    {
        EXPECT_EQ(e.code(), std::errc::invalid_argument);
    }
    const APath target(root.string() + "/copy" + std::string(1, '\0') + "x");
    EXPECT_FALSE(APath::copyFile(At("evil.exe"), target));
    // Cut at the zero byte, the target would have been this file.
    EXPECT_FALSE(fs::exists(Real("copy")));
    // Cut at its zero byte this path is the scratch root, and the removal would take evil.exe with
    // it.
    APath::RemovePath(APath(root.string() + std::string(1, '\0')));
    EXPECT_TRUE(fs::exists(Real("evil.exe")));
}

TEST_F(FileSystem, CreatesDirectories)
{
    APath dir = At("dir");
    EXPECT_TRUE(dir.CreatePath());
    EXPECT_TRUE(fs::is_directory(Real("dir")));
    EXPECT_FALSE(dir.CreatePath()) << "already there";

    APath orphan = At("none\\child");
    // CreatePath makes one level only. With the parent missing it throws; false is kept for a
    // directory that already exists.
    EXPECT_THROW(orphan.CreatePath(), fs::filesystem_error);
    Write(Real("plain"), "x");
    APath onFile = At("plain");
    EXPECT_THROW(onFile.CreatePath(), fs::filesystem_error);

    // Unlike CreatePath, this makes all three levels, and a repeated call is no error.
    APath::EnsurePath(At("a\\b/c"));
    EXPECT_TRUE(fs::is_directory(Real("a/b/c")));
    EXPECT_NO_THROW(APath::EnsurePath(At("a\\b/c")));
    try
    {
        APath::EnsurePath(At("plain\\sub"));
        ADD_FAILURE() << "created a directory below a file";
    }
    catch (const fs::filesystem_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("create_directories"), std::string::npos);
    }
}

TEST_F(FileSystem, CopiesWithoutReplacing)
{
    Write(Real("from"), "source");
    Write(Real("taken"), "keep me");
    EXPECT_TRUE(APath::copyFile(At("from"), At("to")));
    EXPECT_EQ(Read(Real("to")), "source");

    EXPECT_FALSE(APath::copyFile(At("from"), At("taken")));
    EXPECT_EQ(Read(Real("taken")), "keep me");
    EXPECT_FALSE(APath::copyFile(At("missing"), At("new")));
    EXPECT_FALSE(fs::exists(Real("new")));
    // The missing parent directory is not created on the way.
    EXPECT_FALSE(APath::copyFile(At("from"), At("nodir\\to")));
}

TEST_F(FileSystem, RemovesFilesOfATree)
{
    // Files only: the directory goes too.
    fs::create_directory(Real("flat"));
    Write(Real("flat/a"), "1");
    Write(Real("flat/b"), "2");
    APath::RemovePath(At("flat"));
    EXPECT_FALSE(fs::exists(Real("flat")));

    // Sub-directories: every file goes, every directory stays, the top one included.
    fs::create_directories(Real("tree/sub/deeper"));
    Write(Real("tree/top.txt"), "1");
    Write(Real("tree/sub/mid.txt"), "2");
    Write(Real("tree/sub/deeper/low.txt"), "3");
    APath::RemovePath(At("tree"));
    // The deepest directory still being there proves that its parents stayed too.
    EXPECT_TRUE(fs::is_directory(Real("tree/sub/deeper")));
    EXPECT_FALSE(fs::exists(Real("tree/top.txt")));
    EXPECT_FALSE(fs::exists(Real("tree/sub/mid.txt")));
    EXPECT_FALSE(fs::exists(Real("tree/sub/deeper/low.txt")));

    // A file or a missing path: nothing changes, nothing is thrown.
    Write(Real("lone"), "x");
    APath::RemovePath(At("lone"));
    EXPECT_TRUE(fs::exists(Real("lone")));
    EXPECT_NO_THROW(APath::RemovePath(At("missing")));
}

TEST_F(FileSystem, RemovalStaysInsideTheTree)
{
    fs::create_directories(Real("outside"));
    Write(Real("outside/precious"), "keep");
    Write(Real("outside-file"), "keep too");
    fs::create_directories(Real("tree"));
    Write(Real("tree/own"), "go");
    fs::create_directory_symlink(Real("outside"), Real("tree/dirlink"));
    fs::create_symlink(Real("outside-file"), Real("tree/filelink"));
    fs::create_symlink(Real("gone"), Real("tree/dangling"));

    APath::RemovePath(At("tree"));
    EXPECT_EQ(Read(Real("outside/precious")), "keep") << "the link to a directory was followed";
    EXPECT_TRUE(fs::is_symlink(Real("tree/dirlink")));
    EXPECT_EQ(Read(Real("outside-file")), "keep too");
    // symlink_status asks about the link itself: the link to a file was removed as an entry of the
    // tree, while its target kept its text.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Real("tree/filelink"))));
    EXPECT_FALSE(fs::exists(Real("tree/own")));

    // A link named as the top is not followed either.
    fs::create_directory_symlink(Real("outside"), Real("toplink"));
    APath::RemovePath(At("toplink"));
    EXPECT_TRUE(fs::is_symlink(Real("toplink")));
    EXPECT_EQ(Read(Real("outside/precious")), "keep");
}

TEST(ProgramPaths, StoreNormalizedPaths)
{
    // These are the values before any setter has run, so another test in this process that changes
    // them has to restore them.
    EXPECT_EQ(AFileUtil::GetModelLibraryPath().GetString(), "../library/model/");
    EXPECT_TRUE(AFileUtil::GetProgramPath().IsEmpty());

    AFileUtil::SetProgramPath(APath("C:\\Program\\bin\\."));
    // Backslashes turn into slashes and the final dot is dropped, which leaves the slash before it
    // at the end.
    EXPECT_EQ(AFileUtil::GetProgramPath().GetString(), "C:/Program/bin/");
    AFileUtil::SetProgramPath(AFileUtil::GetProgramPath());
    EXPECT_EQ(AFileUtil::GetProgramPath().GetString(), "C:/Program/bin/");

    // A copy, since the setter on the next line replaces the stored path.
    const APath previous = AFileUtil::GetModelLibraryPath();
    AFileUtil::SetModelLibraryPath(APath("models\\lib"));
    EXPECT_EQ(AFileUtil::GetModelLibraryPath().GetString(), "models/lib");
    AFileUtil::SetModelLibraryPath(previous);
    AFileUtil::SetProgramPath(APath());
}

TEST(ProgramPaths, MakesUniqueFileNames)
{
    const std::string name = AFileUtil::GetUniqeFileName("dir/", "model_", "xml");
    // Directory 4, prefix 6, unique part 36, dot and extension 4, so 50 characters, with the
    // suffix at 4 + 6 + 36 = 46. A fatal check, because substr throws when its start lies past the
    // end.
    ASSERT_EQ(name.size(), 4 + 6 + 36 + 4);
    EXPECT_EQ(name.substr(0, 10), "dir/model_");
    EXPECT_EQ(name.substr(46), ".xml");
    EXPECT_EQ(name[10 + 8], '-');
    EXPECT_NE(name, AFileUtil::GetUniqeFileName("dir/", "model_", "xml"));
}

// Files under /proc report a size of 0 and hold more: the copy holds what reading gives.
TEST_F(FileSystem, CopyHoldsWhatTheSourceHoldsWhateverSizeItReports)
{
    const std::string expected = Read("/proc/version");
    // With an empty source, an empty copy would pass the comparison below.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(APath::copyFile(APath("/proc/version"), At("version")));
    EXPECT_EQ(Read(Real("version")), expected);

    // The copy takes the source's permission bits.
    Write(Real("tool"), std::string(200000, 't'));
    // chmod sets the bits exactly, whatever the umask took away when the file was created.
    ASSERT_EQ(::chmod(Real("tool").c_str(), 0750), 0);
    EXPECT_TRUE(APath::copyFile(At("tool"), At("tool copy")));
    EXPECT_EQ(Read(Real("tool copy")), std::string(200000, 't'));
    EXPECT_EQ(fs::status(Real("tool copy")).permissions(), fs::perms(0750));
}

TEST_F(FileSystem, CopyRefusesWhatIsNoRegularFileWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(Real("pipe").c_str(), 0600), 0);
    fs::create_directory(Real("dir"));
    // Apart, so that a copy waiting for the pipe's writer fails instead of hanging.
    const int outcome = zorvane_test::RunInChild([&] {
        int copied = 0;
        // Each source would fail in its own way if read: the pipe has no writer, a directory gives
        // no bytes, and /dev/zero never ends.
        for (const APath& source : {At("pipe"), At("dir"), APath("/dev/zero")})
            copied += APath::copyFile(source, At("copy")) ? 1 : 0;
        return copied;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_FALSE(fs::exists(Real("copy")));
}

// A copy that fails part-way (the file-size limit of a child, as on a full disk) leaves no
// target and nothing beside it.
TEST_F(FileSystem, AFailedCopyLeavesNoPartialTarget)
{
    Write(Real("big"), std::string(1 << 20, 'b'));
    const int outcome = zorvane_test::RunInChild([&] {
        // Set in the child, so the parent's own writes stay unlimited. The limit is 64 << 10 =
        // 65536 bytes and the source has 1 << 20 = 1048576, so at most a sixteenth can be written.
        zorvane_test::LimitFileSize(64 << 10);
        return APath::copyFile(At("big"), At("copy")) ? 1 : 0;
    });
    EXPECT_EQ(outcome, 0);
    std::vector<std::string> names;
    // Listing the whole directory also shows a leftover under some other name, which a check for
    // "copy" alone would miss.
    for (const auto& entry : fs::directory_iterator(root))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"big"});
}

}  // namespace
