// Replacing a file: new content appears under the target's name only once all of it is
// written, so a write that fails part-way (a file-size limit, as on a full disk) leaves the
// earlier file byte for byte and no temporary file behind, through every writer of the library.
#include "Framework/ChildProcessTestUtil.h"
#include "Framework/ZipTestUtil.h"

#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Image/AImage.h"
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveFile.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Zorvane;
using zorvane_test::ScratchDir;

namespace
{

// The names in the folder, sorted.
std::vector<std::string> Names(const ScratchDir& dir)
{
    std::vector<std::string> names;
    // The iterator lists every entry but "." and "..", hidden ones included, so a leftover
    // temporary file shows up whatever its name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Permissions(const std::string& path)
{
    // lstat reads a link's own entry and does not follow it. The mask keeps the permission bits
    // together with the set-id and sticky bits, and drops the file type.
    struct stat status;
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

bool Replace(const std::string& path, const std::string& content,
             AFileReplacement::Mode mode = AFileReplacement::REPLACE)
{
    // The steps stop at the first one that fails. The object is destroyed on return, so whatever
    // was not committed is given up there.
    AFileReplacement file(path, mode);
    return file.IsOpen() && file.Write(content.data(), content.size()) && file.Commit();
}

TEST(FileReplacement, TheTargetChangesOnlyAtCommit)
{
    ScratchDir dir;
    const std::string path = dir / "doc.txt";
    zorvane_test::WriteFileText(path, "earlier");
    {
        AFileReplacement file(path);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write("later", 5));
        EXPECT_EQ(zorvane_test::ReadFileText(path), "earlier");
        // Two names: the target with its earlier content and the temporary file beside it.
        EXPECT_EQ(Names(dir).size(), 2u) << "the new content waits beside the target";
        ASSERT_TRUE(file.Commit());
        EXPECT_FALSE(file.Write("x", 1)) << "committed content is complete";
    }
    EXPECT_EQ(zorvane_test::ReadFileText(path), "later");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"doc.txt"});

    // Abandoned explicitly or by destruction: the target keeps its content, nothing is left.
    {
        AFileReplacement file(path);
        ASSERT_TRUE(file.Write("lost", 4));
        file.Abandon();
        // Abandoning is final: a later Commit reports failure and leaves the target alone.
        EXPECT_FALSE(file.Commit());
    }
    {
        AFileReplacement file(path);
        ASSERT_TRUE(file.Write("lost", 4));
    }
    EXPECT_EQ(zorvane_test::ReadFileText(path), "later");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"doc.txt"});
}

TEST(FileReplacement, PermissionsOfTheNewFile)
{
    ScratchDir dir;
    // The mask belongs to the whole process, so it is saved here and put back at the end. With 027
    // a plain create asking for 0666 gives 0640, the value expected for the new file.
    const mode_t previousMask = ::umask(027);
    // A new file: what a plain create gives.
    ASSERT_TRUE(Replace(dir / "new", "x"));
    EXPECT_EQ(Permissions(dir / "new"), mode_t(0640));
    // A replaced file keeps its own bits, private ones included.
    zorvane_test::WriteFileText(dir / "private", "secret");
    ASSERT_EQ(::chmod((dir / "private").c_str(), 0600), 0);
    ASSERT_TRUE(Replace(dir / "private", "new secret"));
    EXPECT_EQ(Permissions(dir / "private"), mode_t(0600));
    zorvane_test::WriteFileText(dir / "open", "x");
    // 0664 holds a group write bit that the mask 027 would remove. The replacement must therefore
    // copy the old file's bits outright, not create a file with them and let the mask cut them to
    // 0640.
    ASSERT_EQ(::chmod((dir / "open").c_str(), 0664), 0);
    ASSERT_TRUE(Replace(dir / "open", "y"));
    EXPECT_EQ(Permissions(dir / "open"), mode_t(0664));
    ::umask(previousMask);
}

TEST(FileReplacement, ALinkIsReplacedNeverWrittenThrough)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "elsewhere", "kept");
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "link").c_str()), 0);
    ASSERT_TRUE(Replace(dir / "link", "new"));
    // symlink_status looks at the entry itself. Following the link would find a regular file in
    // either case and prove nothing.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "link")));
    EXPECT_EQ(zorvane_test::ReadFileText(dir / "link"), "new");
    EXPECT_EQ(zorvane_test::ReadFileText(dir / "elsewhere"), "kept");
}

TEST(FileReplacement, TargetsThatAreRefused)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    zorvane_test::WriteFileText(dir / "taken", "kept");
    // The link's target does not exist, so a check that follows links would take this name for
    // free. CREATE_NEW has to refuse it all the same.
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    struct Case
    {
        const char* what;
        std::string path;
        AFileReplacement::Mode mode;
    };
    const Case cases[] = {
        {"directory", dir / "sub", AFileReplacement::REPLACE},
        {"name ending in a separator", dir / "sub/", AFileReplacement::REPLACE},
        {"parent reference", dir / "sub/..", AFileReplacement::REPLACE},
        {"missing directory", dir / "none/file", AFileReplacement::REPLACE},
        {"empty path", "", AFileReplacement::REPLACE},
        {"existing file, new one asked for", dir / "taken", AFileReplacement::CREATE_NEW},
        {"dangling link, new one asked for", dir / "dangling", AFileReplacement::CREATE_NEW},
    };
    // Taken after the setup, so that any temporary file left by a refused target makes the later
    // comparison fail.
    const std::vector<std::string> before = Names(dir);
    for (const Case& c : cases)
    {
        AFileReplacement file(c.path, c.mode);
        EXPECT_FALSE(file.IsOpen()) << c.what;
        // An object that did not open must stay usable as far as answering: Write and Commit
        // return false.
        EXPECT_FALSE(file.Write("x", 1)) << c.what;
        EXPECT_FALSE(file.Commit()) << c.what;
    }
    EXPECT_EQ(Names(dir), before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "sub"));
    EXPECT_EQ(zorvane_test::ReadFileText(dir / "taken"), "kept");
}

TEST(FileReplacement, ANewFileNeverReplacesOneThatAppearedMeanwhile)
{
    ScratchDir dir;
    const std::string path = dir / "copy";
    // The name is still free, so opening succeeds. The file that appears below can only be noticed
    // at Commit, which must not overwrite it.
    AFileReplacement file(path, AFileReplacement::CREATE_NEW);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("mine", 4));
    zorvane_test::WriteFileText(path, "theirs");
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(zorvane_test::ReadFileText(path), "theirs");
    // The object still exists here, so it is the failed Commit itself that removed the temporary
    // file, not the destructor.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"copy"});
}

TEST(FileReplacement, DevicesAndPipesAreWrittenInPlaceWithoutWaiting)
{
    // Putting a new file in the place of a device would destroy the device node, so the bytes must
    // go into the existing one.
    ASSERT_TRUE(Replace("/dev/null", "into nothing"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    ScratchDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Without a reader a pipe is refused at once; with one it takes the bytes. Run apart so
    // that a writer waiting for a reader fails the test instead of hanging it.
    const int outcome = zorvane_test::RunInChild([&] {
        // The child's result tells where it failed: 1 if a pipe without a reader was accepted, 2
        // if opening the reader or writing failed, 3 if the wrong bytes came out.
        if (Replace(pipe, "unread"))
            return 1;
        // With O_NONBLOCK the reading end opens at once although no writer exists yet. It stays
        // open during the write, which is what lets the writer succeed.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        if (reader < 0 || !Replace(pipe, "abc"))
            return 2;
        // Eight zeroed bytes, so the three that are read form a terminated string.
        char got[8] = {};
        return ::read(reader, got, sizeof got) == 3 && std::string(got) == "abc" ? 0 : 3;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"pipe"});
}

// One writer of the library, storing content too large for the limit its child is held to.
struct FailedWrite
{
    const char* what;
    std::function<bool(const std::string&)> write;
    // The largest file size, in bytes, the child may write.
    rlim_t limit;
    bool reportsFailure;  // false where the failure comes after the last call that reports one
};

// 65536 bytes. The contents made below are four times as long, 262144 bytes, so writing them runs
// into the limit part-way.
constexpr rlim_t SmallLimit = 64 << 10;

// Letters that deflate cannot shrink much, the same every time.
std::string NoiseText(std::size_t n)
{
    std::string text;
    // The cast matters where char is signed: a negative value would give a negative remainder and
    // a character before 'a'.
    for (char c : zorvane_test::NoiseBytes(n))
        text += char('a' + static_cast<unsigned char>(c) % 26);
    return text;
}

bool WriteZip(const std::string& path, const std::vector<std::vector<char>>& entries)
{
    AArchiveZipWriter zip;
    if (!zip.Create(APath(path)))
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // The entries are const and Write is given a modifiable vector, so each one is copied
        // first.
        std::vector<char> bytes = entries[i];
        // Write stands on the left of the && so that later entries are still attempted after one
        // has failed.
        ok = zip.Write(bytes, "entry" + std::to_string(i)) && ok;
    }
    // Completing the zip happens here, and a failure at this step does not reach the returned
    // value. This is why the "zip directory" case below has reportsFailure set to false.
    zip.Destroy();
    return ok;
}

// The earlier zip stays whole and readable while a new one is written to its path, until the
// writer completes the new one.
TEST(FileReplacement, AZipTakesThePlaceOfItsFileOnlyWhenComplete)
{
    ScratchDir dir;
    const std::string path = dir / "scene.zip";
    ASSERT_TRUE(WriteZip(path, {zorvane_test::Bytes("earlier")}));
    const std::vector<char> earlier = zorvane_test::ReadFileBytes(path);

    AArchiveZipWriter zip;
    ASSERT_TRUE(zip.Create(APath(path)));
    std::vector<char> later = zorvane_test::Bytes("later");
    ASSERT_TRUE(zip.Write(later, "entry0"));
    EXPECT_TRUE(zorvane_test::ReadFileBytes(path) == earlier) << "touched before it was complete";
    {
        // The scope ends this reader before the new zip takes over the name; the check after
        // Destroy opens the path afresh.
        AArchiveZipReader reader;
        std::vector<char> bytes;
        ASSERT_TRUE(reader.Create(APath(path)));
        EXPECT_TRUE(reader.Read(bytes, "entry0"));
        EXPECT_EQ(bytes, zorvane_test::Bytes("earlier"));
    }
    zip.Destroy();
    AArchiveZipReader reader;
    std::vector<char> bytes;
    ASSERT_TRUE(reader.Create(APath(path)));
    EXPECT_TRUE(reader.Read(bytes, "entry0"));
    EXPECT_EQ(bytes, later);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"scene.zip"});
}

TEST(FileReplacement, AWriteFailingPartWayKeepsTheEarlierFile)
{
    ASSERT_TRUE(AImageInitializer::Initialize());
    ScratchDir dir;
    const std::vector<char> big = zorvane_test::NoiseBytes(4 * SmallLimit);
    const std::string text = NoiseText(4 * SmallLimit);
    // 256 x 256 pixels of 4 bytes are 262144 bytes, the size of the noise buffer, so each byte of
    // noise is used once.
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(big[i % big.size()]);
    AImage noise;
    ASSERT_TRUE(noise.LoadFromRawBits(pixels.data(), 256, 256, 32));

    // Entries that fit under a limit ending where the zip's directory begins: every entry is
    // written, and completing the zip at Destroy is what fails.
    const std::vector<std::vector<char>> entries = {zorvane_test::NoiseBytes(SmallLimit, 2),
                                                    zorvane_test::NoiseBytes(SmallLimit, 3)};
    // Written without a limit, only to learn the offset at which the directory starts for exactly
    // these entries.
    ASSERT_TRUE(WriteZip(dir / "probe.zip", entries));
    const std::vector<char> probe = zorvane_test::ReadFileBytes(dir / "probe.zip");
    // In a zip's end record, the four bytes at offset 16 give the start of the central directory.
    // With that as the limit the entries just fit, and the first directory byte goes over.
    const rlim_t directoryStart =
        zorvane_test::Field(probe, zorvane_test::EndRecord(probe) + 16, 4);
    // The folder must hold nothing but the target when the loop compares its names.
    std::filesystem::remove(dir / "probe.zip");

    const FailedWrite cases[] = {
        {"whole buffer",
         [&](const std::string& path) { return AArchive::WriteBufferToFile(APath(path), big); },
         SmallLimit, true},
        {"archive document",
         [&](const std::string& path) {
             // Each write runs twice, in the limited child and then in the test itself, so the
             // writer and the text it serializes are made anew inside the call.
             AArchiveXMLWriter writer;
             writer.Begin("R");
             std::string member = text;
             writer.Serialize("m", member);
             return AArchiveFile().Write(writer, APath(path));
         },
         SmallLimit, true},
        {"zip entry", [&](const std::string& path) { return WriteZip(path, {big}); }, SmallLimit,
         true},
        {"zip directory", [&](const std::string& path) { return WriteZip(path, entries); },
         directoryStart, false},
        {"image", [&](const std::string& path) { return noise.SaveImage(path); }, SmallLimit, true},
    };
    const std::string earlier = "the earlier file, which must survive";
    for (const FailedWrite& c : cases)
    {
        const std::string path = dir / "target";
        // The earlier content is written again for each case, as the unlimited write of the
        // previous one has replaced it.
        zorvane_test::WriteFileText(path, earlier);
        // The size limit applies to the whole process, so it is set in a child; the test must
        // write freely again afterwards.
        const int outcome = zorvane_test::RunInChild([&] {
            zorvane_test::LimitFileSize(c.limit);
            return c.write(path) ? 1 : 0;
        });
        // The child returns 1 when the writer claimed success. That is expected only where the
        // failure goes unreported, and even then the earlier file must be intact.
        EXPECT_EQ(outcome, c.reportsFailure ? 0 : 1) << c.what;
        EXPECT_TRUE(zorvane_test::ReadFileText(path) == earlier)
            << c.what << ": the earlier file changed";
        EXPECT_EQ(Names(dir), std::vector<std::string>{"target"})
            << c.what << ": nothing left beside it";

        // Without the limit the same write replaces the file.
        EXPECT_TRUE(c.write(path)) << c.what;
        EXPECT_TRUE(zorvane_test::ReadFileText(path) != earlier) << c.what << ": not replaced";
        EXPECT_EQ(Names(dir), std::vector<std::string>{"target"}) << c.what;
    }
    AImageInitializer::Destroy();
}

}  // namespace
