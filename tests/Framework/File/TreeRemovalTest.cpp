// APath::RemovePath on hostile trees: a directory swapped for a link to an outside directory while
// the walk runs, links that loop, a link named as the top, and trees deeper than the system's
// path limit. Nothing outside the tree is removed, and every file inside it goes.
#include "Framework/PluginArchiveTestUtil.h"
#include "Support/HostileFiles.h"

#include "ZorvaneBase/Framework/File/APath.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Zorvane::APath;
using zorvane_test::Exchange;
using zorvane_test::ScratchDir;

namespace
{

// Each file holds its own name as content, so a later read that differs from the name shows a file
// removed or overwritten.
void WriteFiles(const std::string& folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        zorvane_test::WriteFileText(folder + "/" + name, name);
}

// lstat looks at the name itself, so a link that loops or leads nowhere still counts as present. A
// check that follows links would report such a link as gone while it is still in the folder.
bool Present(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

TEST(TreeRemoval, AnOutsideDirectorySwappedInDuringTheWalkKeepsItsFiles)
{
    ScratchDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i)
        names.push_back("file" + std::to_string(i));
    // "link" leads to "outside", whose files have the same names as those in "sub". A walk that
    // listed "sub" and then removed its entries by path after a swap would hit the files outside.
    const std::string outside = dir / "outside";
    const std::string tree = dir / "tree";
    const std::string sub = tree + "/sub";
    const std::string link = tree + "/link";
    fs::create_directories(outside);
    WriteFiles(outside, names);
    fs::create_directories(tree);
    fs::create_directory_symlink(outside, link);
    fs::create_directories(sub);
    // The first swap finds out whether the system can exchange two names at all, and the second
    // puts them back, so "sub" is the real directory when the rounds begin.
    ASSERT_TRUE(Exchange(sub, link) && Exchange(sub, link))
        << "the system cannot swap names: " << std::strerror(errno);

    // Where a swap falls within the walk differs from run to run, so many rounds are needed to hit
    // the moment between looking at "sub" and entering it.
    for (int round = 0; round < 150; ++round)
    {
        // "sub" is the real directory again, holding files named as the outside ones.
        if (fs::is_symlink(sub))
        {
            // The last round may have ended with the names swapped. Without this step the writes
            // below would go through the link and restore the outside files, hiding a removal.
            ASSERT_TRUE(Exchange(sub, link));
        }
        fs::create_directories(sub + "/inner");
        WriteFiles(sub, names);
        WriteFiles(sub + "/inner", names);

        // The lambda runs the removal while the two names are being exchanged; the checks come
        // after both are over.
        zorvane_test::WhileSwapping(sub, link, [&] { APath::RemovePath(APath(tree)); });

        for (const std::string& name : names)
            ASSERT_EQ(zorvane_test::ReadFileText(outside + "/" + name), name)
                << "round " << round << ": removed outside the tree";
        // The link must survive under one of the two names, as the next round has nothing to swap
        // without it. symlink_status reads the name without following it.
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)) ||
                    fs::is_symlink(fs::symlink_status(sub)));
    }
}

TEST(TreeRemoval, LinksThatLoopAreRemovedAsLinksAndTheWalkGoesOn)
{
    const struct
    {
        const char* what;
        // A relative target is resolved from the folder that holds the link: "sub/back" with
        // target "../through" leads to "through" in the tree, which leads to "sub/back" again.
        std::vector<std::pair<std::string, std::string>> links;  // name, target
    } cases[] = {
        {"a link to itself", {{"loop", "loop"}}},
        {"two links to each other", {{"one", "two"}, {"two", "one"}}},
        {"a loop reached through a folder", {{"through", "sub/back"}, {"sub/back", "../through"}}},
    };
    // Several plain files surround the links in each folder, so a walk that gave up at a looping
    // link would be likely to leave some behind.
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const auto& c : cases)
    {
        ScratchDir dir;
        const std::string tree = dir / "tree";
        fs::create_directories(tree + "/sub/deeper");
        WriteFiles(tree, names);
        WriteFiles(tree + "/sub", names);
        WriteFiles(tree + "/sub/deeper", names);
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, tree + "/" + name);

        APath::RemovePath(APath(tree));
        for (const auto& [name, target] : c.links)
            EXPECT_FALSE(Present(tree + "/" + name)) << c.what << ": " << name << " stayed";
        for (const std::string& folder : {tree, tree + "/sub", tree + "/sub/deeper"})
            for (const std::string& name : names)
                EXPECT_FALSE(Present(folder + "/" + name))
                    << c.what << ": " << folder << "/" << name << " stayed";
        // The walk takes the files but leaves the folders below the top, even emptied ones.
        EXPECT_TRUE(fs::is_directory(tree + "/sub/deeper")) << c.what;
    }
}

TEST(TreeRemoval, ALinkNamedAsTheTopIsNotFollowedWithOrWithoutASeparator)
{
    ScratchDir dir;
    const std::string outside = dir / "outside";
    fs::create_directories(outside);
    zorvane_test::WriteFileText(outside + "/precious", "keep");
    fs::create_directory_symlink(outside, dir / "toplink");
    // With a trailing slash the system resolves the link and sees the outside directory, so the
    // top has to be examined without its separators. The empty suffix is the plain case.
    for (const char* suffix : {"", "/", "\\", "//"})
    {
        APath::RemovePath(APath(dir / "toplink" + suffix));
        EXPECT_EQ(zorvane_test::ReadFileText(outside + "/precious"), "keep")
            << "top \"toplink" << suffix << "\"";
        // The link itself stays too, which also gives the next suffix the same starting point.
        EXPECT_TRUE(fs::is_symlink(dir / "toplink"));
    }

    // A real directory named with a trailing separator is emptied and removed as without one.
    fs::create_directories(dir / "plain");
    zorvane_test::WriteFileText(dir / "plain/file", "go");
    APath::RemovePath(APath(dir / "plain\\"));
    EXPECT_FALSE(Present(dir / "plain"));
}

// A chain of folders each named `name`, from `top` down `depth` levels, made and taken apart by
// descriptor since its full path is longer than the system accepts.
class DeepChain
{
public:
    // Only the top is opened by its path; each further step is relative to the descriptor of the
    // folder above. A file is made before the depth check, so depth 2 gives files on levels 0, 1
    // and 2 but only two folders below the top.
    DeepChain(const std::string& top, const std::string& name, int depth) : m_Top(top), m_Name(name)
    {
        fs::create_directories(top);
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; fd >= 0; ++level)
        {
            // O_EXCL makes the call fail if the file is already there, so a chain built over
            // leftovers is reported.
            const int file = ::openat(fd, "file", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            EXPECT_GE(file, 0) << "level " << level;
            if (file >= 0)
                ::close(file);
            if (level == depth)
                break;
            EXPECT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << "level " << level;
            // The next folder has to be opened before its parent's descriptor is closed. If this
            // fails, fd becomes -1 and the loop ends with nothing left to close.
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Works from the deepest level up, since a folder can be removed only once it is empty.
    // Failures are ignored: the file may be gone already, and the deepest level has no subfolder.
    // The top folder itself is left in place.
    ~DeepChain()
    {
        std::vector<int> levels = Open();
        // The index is unsigned, so it is tested before it is lowered: three levels are visited as
        // 2, 1, 0, and an empty list is skipped.
        for (std::size_t i = levels.size(); i-- > 0;)
        {
            ::unlinkat(levels[i], "file", 0);
            ::unlinkat(levels[i], m_Name.c_str(), AT_REMOVEDIR);
            ::close(levels[i]);
        }
    }

    // The levels whose file is still there.
    std::vector<int> LevelsWithTheirFile() const
    {
        std::vector<int> found;
        std::vector<int> levels = Open();
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            if (::faccessat(levels[i], "file", F_OK, AT_SYMLINK_NOFOLLOW) == 0)
                found.push_back(int(i));
            ::close(levels[i]);
        }
        return found;
    }
    // How many levels are still there below the top.
    int Depth() const
    {
        // The list includes the top, hence the 1 taken off below; a top that cannot be opened
        // gives -1.
        std::vector<int> levels = Open();
        for (int fd : levels)
            ::close(fd);
        return int(levels.size()) - 1;
    }

private:
    // Returns one open descriptor per level, top first, and the caller must close each of them.
    // All levels are open at the same time, so a chain of depth 199 needs 200 descriptors.
    std::vector<int> Open() const
    {
        std::vector<int> levels;
        int fd = ::open(m_Top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (fd >= 0)
        {
            levels.push_back(fd);
            // The failing open below the deepest folder is what ends the walk. O_NOFOLLOW keeps a
            // link with the folder's name from being counted as a level.
            fd = ::openat(fd, m_Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        return levels;
    }

    std::string m_Top;
    std::string m_Name;
};

TEST(TreeRemoval, TreesDeeperThanThePathLimitAreEmptied)
{
    ScratchDir dir;
    const std::string name(40, 'd');
    // Each level adds 41 characters, the name and a separator. With a PATH_MAX of 4096 this is
    // 8192 / 41 = 199 levels, about 8159 characters below the top, nearly twice the limit.
    const int depth = 2 * PATH_MAX / int(name.size() + 1);
    // Declared after the scratch folder, so it is destroyed first and has taken the chain apart by
    // the time the scratch folder's destructor runs.
    DeepChain chain(dir / "deep", name, depth);
    // The top has a file as well, hence one more than the depth. Without this check a chain that
    // was never fully built would pass the test below.
    ASSERT_EQ(chain.LevelsWithTheirFile().size(), std::size_t(depth + 1));

    APath::RemovePath(APath(dir / "deep"));
    EXPECT_EQ(chain.LevelsWithTheirFile(), std::vector<int>{}) << "files left on these levels";
    EXPECT_EQ(chain.Depth(), depth) << "folders stay";
}

}  // namespace
