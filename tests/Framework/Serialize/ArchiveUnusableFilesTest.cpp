// Archive files that go wrong: every truncation and a table of corruptions of a document are
// refused without a root to enter, and a failed write (a full disk, a read-only directory or
// file) creates nothing and leaves an earlier document as it was.
#include "Framework/PluginArchiveTestUtil.h"
#include "Support/FileModes.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveFile.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include <memory>

#include <sys/stat.h>

using namespace Zorvane;
using zorvane_test::PluginDocument;
using zorvane_test::ScratchDir;

namespace
{

// Reads the file through a fresh archive file and reader: whether it parsed and whether the
// root could be entered; a description filled beforehand must keep its values when it cannot.
struct ReadOutcome
{
    bool parsed = false;
    bool entered = false;
};

ReadOutcome ReadPlugins(const std::string& path)
{
    AArchiveFile file;
    AArchiveXMLReader reader;
    ReadOutcome outcome;
    outcome.parsed = file.Read(reader, APath(path));
    outcome.entered = outcome.parsed && reader.Begin("Plugins");
    if (!outcome.entered)
    {
        // Nothing entered: the object pointer and the members stay as the caller left them.
        std::shared_ptr<AObject> object = std::make_shared<APluginItem>("kept", "kept.dll", "c");
        EXPECT_FALSE(reader.Serialize("item", object));
        const auto* item = dynamic_cast<APluginItem*>(object.get());
        EXPECT_TRUE(item && item->GetName() == "kept" && item->GetDllName() == "kept.dll");
    }
    return outcome;
}

TEST(ArchiveDamagedFiles, EveryTruncatedDocumentIsRefused)
{
    ScratchDir dir;
    const std::string path = dir / "cut.xml";
    const std::size_t rootStart = PluginDocument.find("<Plugins");
    const std::size_t rootEnd =
        PluginDocument.find("</Plugins>") + std::string("</Plugins>").size();
    for (std::size_t n = 0; n <= PluginDocument.size(); ++n)
    {
        zorvane_test::WriteFileText(path, PluginDocument.substr(0, n));
        const ReadOutcome outcome = ReadPlugins(path);
        if (n > rootStart && n < rootEnd)
        {
            EXPECT_FALSE(outcome.parsed) << "cut after " << n << " bytes";
        }
        // Before the root starts the document holds no root; past its end it is whole.
        EXPECT_EQ(outcome.entered, n >= rootEnd) << "cut after " << n << " bytes";
    }
}

TEST(ArchiveDamagedFiles, CorruptedDocumentsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"unclosed attribute value", "type=\"APluginItem\"", "type=\"APluginItem"},
        {"markup opened inside a value", ">Viewer<", ">Vie<wer<"},
        {"closing tag without its end", "</item>", "</item"},
        {"zero byte inside an element", "<m_DllName", std::string("<m_Dll\0Name", 11)},
        {"element opened and never closed", "\t</item>\n", "\t<extra>\n\t</item>\n"},
        {"text after the root", "</Plugins>\n", "</Plugins>\ntrailing\n"},
        {"attribute without a value", "<Plugins version=\"1.0\">", "<Plugins version>"},
    };
    ScratchDir dir;
    const std::string path = dir / "bad.xml";
    for (const Case& c : cases)
    {
        std::string text = PluginDocument;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        zorvane_test::WriteFileText(path, text);
        const ReadOutcome outcome = ReadPlugins(path);
        EXPECT_FALSE(outcome.parsed) << c.what;
    }
}

// A document of one description, written through an archive file.
bool WriteDescription(const std::string& path, const std::string& name)
{
    AArchiveXMLWriter writer;
    writer.Begin("Plugins");
    std::shared_ptr<AObject> object = std::make_shared<APluginItem>(name, name + ".dll", "");
    writer.Serialize("item", object);
    return AArchiveFile().Write(writer, APath(path));
}

TEST(ArchiveUnwritablePlaces, FailedWritesCreateNothingAndKeepTheEarlierDocument)
{
    ScratchDir dir;
    const std::filesystem::path readOnly = zorvane_test::MakeReadOnlyDir(dir.Path(), "ro");
    const std::string locked = dir / "locked.xml";
    ASSERT_TRUE(WriteDescription(locked, "Earlier"));
    const std::string earlier = zorvane_test::ReadFileText(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);

    struct Case
    {
        const char* what;
        std::string path;
    };
    std::vector<Case> cases = {
        {"read-only directory", (readOnly / "new.xml").string()},
        {"read-only file", locked},
        {"missing directory", dir / "none/new.xml"},
    };
    if (std::filesystem::exists("/dev/full"))
        cases.push_back({"full disk", "/dev/full"});
    for (const Case& c : cases)
    {
        zorvane_test::WithoutAdminRights user;
        EXPECT_FALSE(WriteDescription(c.path, "Later")) << c.what;
        EXPECT_FALSE(AArchive::WriteBufferToFile(APath(c.path), zorvane_test::Buffer("x")))
            << c.what;
    }
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_EQ(zorvane_test::ReadFileText(locked), earlier);
    EXPECT_TRUE(ReadPlugins(locked).entered);
}

}  // namespace
