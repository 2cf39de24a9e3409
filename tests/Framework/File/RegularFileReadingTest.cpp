// Reading files by path: only a regular file is read, and what the path names is told by the
// file opened, so a FIFO, a device or a directory (also one swapped in for the file while the
// calls run) is refused at once and never waited on; a file is read to its end whatever size
// the system reports for it.
#include "Framework/ChildProcessTestUtil.h"
#include "Framework/ZipTestUtil.h"

#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Zorvane;
using zorvane_test::ScratchDir;

namespace
{

// Each way of reading a file by its path: true when the path was read as a file.
struct Reader
{
    const char* what;
    std::function<bool(const std::string&)> read;
};

const Reader Readers[] = {
    {"file descriptor",
     [](const std::string& path) {
         AFileDescriptor file = OpenRegularFile(path);
         std::vector<char> bytes;
         return file.IsOpen() && ReadToEnd(file.Get(), bytes);
     }},
    {"whole buffer",
     [](const std::string& path) {
         std::vector<char> buffer;
         return AArchive::ReadBufferFromFile(APath(path), buffer);
     }},
    {"zip reader", [](const std::string& path) { return AArchiveZipReader().Create(APath(path)); }},
};

TEST(RegularFileReading, WhatIsNoRegularFileIsRefusedAtOnce)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "written pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((dir / "pipe").c_str(), (dir / "link to pipe").c_str()), 0);
    const std::string refused[] = {dir / "pipe",        dir / "written pipe", dir / "link to pipe",
                                   dir.Path().string(), "/dev/null",          "/dev/zero",
                                   dir / "missing"};
    for (const Reader& reader : Readers)
    {
        // Apart, so that a reader waiting for a pipe's writer fails instead of hanging; one
        // pipe has a writer holding it open, which an open would not wait for but a read would.
        const int outcome = zorvane_test::RunInChild([&] {
            const int writer = ::open((dir / "written pipe").c_str(), O_RDWR);
            int refusedCount = 0;
            for (const std::string& path : refused)
                refusedCount += reader.read(path) ? 0 : 1;
            ::close(writer);
            return refusedCount == int(std::size(refused)) ? 0 : 1;
        });
        EXPECT_EQ(outcome, 0) << reader.what;
    }
}

TEST(RegularFileReading, OpeningTellsWhyAFileIsRefused)
{
    ScratchDir dir;
    AFileDescriptor directory = OpenRegularFile(dir.Path().string());
    EXPECT_FALSE(directory.IsOpen());
    EXPECT_EQ(errno, EISDIR);
    AFileDescriptor device = OpenRegularFile("/dev/null");
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(errno, EINVAL);
    AFileDescriptor missing = OpenRegularFile(dir / "missing");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(errno, ENOENT);

    // An opened file reads with the usual blocking reads and is closed on exec.
    zorvane_test::WriteFileText(dir / "f", "x");
    AFileDescriptor file = OpenRegularFile(dir / "f");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(::fcntl(file.Get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file.Get(), F_GETFD) & FD_CLOEXEC, 0);
    AFileDescriptor moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(moved.Close());
    EXPECT_FALSE(moved.IsOpen());
}

// Files under /proc report a size of 0 and hold more; the content of these does not change.
TEST(RegularFileReading, ReadsToTheEndNotToTheReportedSize)
{
    for (const char* path : {"/proc/version", "/proc/self/cmdline"})
    {
        std::ifstream in(path, std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(expected.empty()) << path;

        AFileDescriptor file = OpenRegularFile(path);
        ASSERT_TRUE(file.IsOpen()) << path;
        std::vector<char> bytes = {'k'};
        ASSERT_TRUE(ReadToEnd(file.Get(), bytes)) << path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "k" + expected) << path << ": appended";

        std::vector<char> buffer;
        ASSERT_TRUE(AArchive::ReadBufferFromFile(APath(path), buffer)) << path;
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected + '\0') << path;
    }

    // A file larger than one piece of reading, read through.
    ScratchDir dir;
    const std::vector<char> big = zorvane_test::NoiseBytes((std::size_t(1) << 20) + 7);
    zorvane_test::WriteFileBytes(dir / "big", big);
    AFileDescriptor file = OpenRegularFile(dir / "big");
    std::vector<char> bytes;
    ASSERT_TRUE(ReadToEnd(file.Get(), bytes));
    EXPECT_TRUE(bytes == big);

    // A read error leaves the bytes as they were.
    AFileDescriptor directory(::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bytes = {'k'};
    EXPECT_FALSE(ReadToEnd(directory.Get(), bytes));
    EXPECT_EQ(bytes, std::vector<char>{'k'});
}

// Another process keeps exchanging the file with a FIFO while the path is read: each read
// gives the whole file or fails, and none waits on the FIFO.
TEST(RegularFileReading, AFifoSwappedInForTheFileIsNeverWaitedOn)
{
    ScratchDir dir;
    const std::string target = dir / "target", other = dir / "other";
    AArchiveZipWriter zip;
    ASSERT_TRUE(zip.Create(APath(target)));
    std::vector<char> bytes = zorvane_test::Bytes("zip entry");
    ASSERT_TRUE(zip.Write(bytes, "e"));
    zip.Destroy();
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    const std::vector<char> content = zorvane_test::ReadFileBytes(target);

    // Apart, so that a read waiting on the FIFO fails the test instead of hanging it.
    const int outcome = zorvane_test::RunInChild([&] {
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop)
                ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        });
        int wrong = 0;
        for (int i = 0; i < 2000; ++i)
        {
            AFileDescriptor file = OpenRegularFile(target);
            std::vector<char> read;
            if (file.IsOpen())
                wrong += ReadToEnd(file.Get(), read) && read == content ? 0 : 1;
            std::vector<char> buffer;
            if (AArchive::ReadBufferFromFile(APath(target), buffer))
                wrong += std::vector<char>(buffer.begin(), buffer.end() - 1) == content ? 0 : 1;
            AArchiveZipReader zipReader;
            std::vector<char> entry;
            if (zipReader.Create(APath(target)))
                wrong +=
                    zipReader.IsValid() && zipReader.Read(entry, "e") && entry == bytes ? 0 : 1;
        }
        stop = true;
        swapper.join();
        return wrong == 0 ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
}

}  // namespace
