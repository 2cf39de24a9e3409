// Whole-file buffers of the archives, archive files, and the locale scope they run in.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveFile.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/ALocalScope.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <optional>

#include <sys/stat.h>

using namespace Zorvane;
using zorvane_test::ScratchDir;

namespace
{

// Sets an environment variable for the test's duration.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(ArchiveFileBuffers, ReadingRegularFiles)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "doc.xml", std::string("a\0b", 3));
    zorvane_test::WriteFileText(dir / "empty", "");
    std::vector<char> buffer = {'o', 'l', 'd'};
    EXPECT_TRUE(AArchive::ReadBufferFromFile(APath(dir / "doc.xml"), buffer));
    EXPECT_EQ(buffer, (std::vector<char>{'a', '\0', 'b', '\0'}));
    EXPECT_TRUE(AArchive::ReadBufferFromFile(APath(dir / "empty"), buffer));
    EXPECT_EQ(buffer, std::vector<char>{'\0'});

    // A Windows-style separator reaches the system as "/".
    std::filesystem::create_directory(dir.Path() / "sub");
    zorvane_test::WriteFileText(dir / "sub/f", "x");
    EXPECT_TRUE(AArchive::ReadBufferFromFile(APath(dir.Path().string() + "\\sub\\f"), buffer));
    EXPECT_EQ(buffer, (std::vector<char>{'x', '\0'}));
}

TEST(ArchiveFileBuffers, ReadingWhatIsNoRegularFileFails)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", dir / "missing"},
        {"missing folder", dir / "none/file"},
        {"directory", dir.Path().string()},
        {"named pipe", dir / "pipe"},
        {"device", "/dev/null"},
        {"invalid name", dir / "bad\xFF"},
    };
    for (const Case& c : cases)
    {
        std::vector<char> buffer = {'k'};
        EXPECT_FALSE(AArchive::ReadBufferFromFile(APath(c.path), buffer)) << c.what;
        EXPECT_EQ(buffer, std::vector<char>{'k'}) << c.what << ": buffer unchanged";
    }
}

TEST(ArchiveFileBuffers, Writing)
{
    ScratchDir dir;
    const std::string path = dir / "out.bin";
    EXPECT_TRUE(AArchive::WriteBufferToFile(APath(path), {'a', '\0', 'b'}));
    EXPECT_EQ(zorvane_test::ReadFileText(path), std::string("a\0b", 3));
    EXPECT_TRUE(AArchive::WriteBufferToFile(APath(path), {}));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    EXPECT_FALSE(AArchive::WriteBufferToFile(APath(dir / "none/out.bin"), {'x'}));
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_FALSE(AArchive::WriteBufferToFile(APath(dir.Path().string()), {'x'}));
    EXPECT_FALSE(AArchive::WriteBufferToFile(APath(dir / "bad\xFF"), {'x'}));
}

TEST(ArchiveFileBuffers, WritingToAFullDeviceFails)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(AArchive::WriteBufferToFile(APath("/dev/full"), {'x'}));
    EXPECT_FALSE(AArchive::WriteBufferToFile(APath("/dev/full"), std::vector<char>(1 << 16, 'x')));
}

TEST(ArchiveFileBuffers, ProcessLocaleEndsAtThePreviousGlobalLocale)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "f", "x");
    const std::locale previous = std::locale::global(std::locale::classic());
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    std::vector<char> buffer;
    EXPECT_TRUE(AArchive::ReadBufferFromFile(APath(dir / "f"), buffer));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    EXPECT_EQ(std::locale().name(), "C");

    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_TRUE(AArchive::WriteBufferToFile(APath(dir / "g"), buffer));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    std::locale::global(previous);
}

TEST(ArchiveFileBuffers, UnknownUserLocaleFallsBackToClassic)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "f", "x");
    ScopedEnv all("LC_ALL", "xx_NOWHERE.bogus");
    std::vector<char> buffer;
    EXPECT_TRUE(AArchive::ReadBufferFromFile(APath(dir / "f"), buffer));
    EXPECT_TRUE(AArchive::WriteBufferToFile(APath(dir / "g"), buffer));
    EXPECT_EQ(std::locale().name(), "C");
}

// Writes the items under root "Plugins" into the file.
bool WritePlugins(AArchiveFile& file, const std::string& path,
                  const std::vector<APluginItem>& items)
{
    AArchiveXMLWriter writer;
    writer.Begin("Plugins");
    for (const APluginItem& item : items)
    {
        std::shared_ptr<AObject> object = std::make_shared<APluginItem>(item);
        writer.Serialize("item", object);
    }
    return file.Write(writer, APath(path));
}

TEST(ArchiveFiles, DescriptionsWrittenAndReadBack)
{
    ScratchDir dir;
    const std::string path = dir / "plugins.xml";
    AArchiveFile file;
    ASSERT_TRUE(WritePlugins(file, path, {APluginItem("Viewer", "viewer.dll", "")}));
    // Writing again through the same object stores exactly the last document.
    const std::vector<APluginItem> items = {
        APluginItem("Viewer", "C:\\bin\\v\xC3\xA9.dll", "tools & <more>"),
        APluginItem("Second", "second.so", "x")};
    ASSERT_TRUE(WritePlugins(file, path, items));
    EXPECT_EQ(zorvane_test::ReadFileText(path).find("viewer.dll"), std::string::npos);

    AArchiveFile input;
    AArchiveXMLReader reader;
    ASSERT_TRUE(input.Read(reader, APath(path)));
    ASSERT_TRUE(reader.Begin("Plugins"));
    ASSERT_TRUE(reader.PushNode("item"));
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
        {
            ASSERT_TRUE(reader.NextNode("item"));
        }
        APluginItem read("old", "old", "old");
        read.Serialize(reader);
        EXPECT_EQ(read.GetName(), items[i].GetName());
        EXPECT_EQ(read.GetDllName(), items[i].GetDllName());
        EXPECT_EQ(read.GetCategory(), items[i].GetCategory());
    }
    EXPECT_FALSE(reader.NextNode("item"));
}

TEST(ArchiveFiles, ReadingFailsForMissingAndMalformedFiles)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "bad.xml", "<Plugins><item></Plugins");
    AArchiveFile file;
    AArchiveXMLReader reader;
    EXPECT_FALSE(file.Read(reader, APath(dir / "missing.xml")));
    EXPECT_FALSE(file.Read(reader, APath(dir / "bad.xml")));
    EXPECT_FALSE(file.Read(reader, APath(dir.Path().string())));
    EXPECT_FALSE(file.Write(*std::make_unique<AArchiveXMLWriter>(), APath(dir / "none/x.xml")));
}

TEST(ArchiveLocaleScope, InstallsAndRestores)
{
    const std::locale previous = std::locale::global(std::locale::classic());
    {
        ALocalScope scope(std::locale("C.UTF-8"));
        EXPECT_EQ(std::locale().name(), "C.UTF-8");
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
        {
            ALocalScope copy(scope);
        }
        EXPECT_EQ(std::locale().name(), "C") << "the copy restored the locale kept by the scope";
        std::locale::global(std::locale("C.UTF-8"));
    }
    EXPECT_EQ(std::locale().name(), "C");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    std::locale::global(previous);
}

}  // namespace
