// Zip archives of the framework: byte blocks and XML documents as named entries, the life of
// the writer and the reader (Create, Destroy, a second Create), and what each refuses.
#include "Framework/ZipTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <memory>

using namespace Zorvane;
using zorvane_test::Bytes;
using zorvane_test::RecordIs;
using zorvane_test::RecordEvents;
using zorvane_test::ScratchDir;

namespace
{

const std::string ReaderInvalid = "assert Invalid zip reader Serialize\\AArchiveZipFile:106";

// A zip at path holding the entries given as name and bytes.
void MakeZip(const std::string& path,
             const std::vector<std::pair<std::string, std::vector<char>>>& entries)
{
    AArchiveZipWriter zip;
    ASSERT_TRUE(zip.Create(APath(path)));
    ASSERT_TRUE(zip.IsValid());
    for (auto entry : entries)
        ASSERT_TRUE(zip.Write(entry.second, entry.first)) << entry.first;
}

// A document with a root "Scene" holding a count, a name with markup characters and a plug-in
// description.
void FillScene(AArchiveXMLWriter& writer)
{
    writer.Begin("Scene");
    int count = 3;
    std::string name = "a<b & \"c\"";
    std::shared_ptr<AObject> item = std::make_shared<APluginItem>("Viewer", "viewer.dll", "tools");
    writer.Serialize("m_Count", count);
    writer.Serialize("m_Name", name);
    writer.Serialize("item", item);
}

void ExpectScene(AArchiveXMLReader& reader)
{
    ASSERT_TRUE(reader.Begin("Scene"));
    int count = 0;
    std::string name;
    std::shared_ptr<AObject> item;
    EXPECT_TRUE(reader.Serialize("m_Count", count));
    EXPECT_TRUE(reader.Serialize("m_Name", name));
    EXPECT_TRUE(reader.Serialize("item", item));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(name, "a<b & \"c\"");
    auto plugin = std::dynamic_pointer_cast<APluginItem>(item);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetName(), "Viewer");
    EXPECT_EQ(plugin->GetDllName(), "viewer.dll");
    EXPECT_EQ(plugin->GetCategory(), "tools");
}

TEST(ZipArchiveEntries, BlocksWrittenThenReadBackByName)
{
    ScratchDir dir;
    const std::vector<char> text = Bytes("first entry, first entry, first entry\n");
    const std::vector<char> noise = zorvane_test::NoiseBytes(300000);
    MakeZip(dir / "two.zip", {{"text.txt", text}, {"data/noise.bin", noise}, {"empty", {}}});

    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "two.zip")));
    ASSERT_TRUE(zip.IsValid());
    std::vector<char> bytes;
    EXPECT_TRUE(zip.Read(bytes, "data/noise.bin"));
    EXPECT_EQ(bytes, noise);
    EXPECT_TRUE(zip.Read(bytes, "text.txt"));
    EXPECT_EQ(bytes, text);
    bytes = Bytes("stale");
    EXPECT_TRUE(zip.Read(bytes, "empty"));
    EXPECT_TRUE(bytes.empty());
    // Read again, in any order, for as long as the reader lives.
    EXPECT_TRUE(zip.Read(bytes, "data/noise.bin"));
    EXPECT_EQ(bytes, noise);
}

// Entries whose compressed bytes outgrow what the writer keeps in memory reach the file before
// their headers are completed; the zip's directory must still follow them, also when such an
// entry is the last.
TEST(ZipArchiveEntries, LargeEntriesThenTheDirectory)
{
    ScratchDir dir;
    const std::vector<std::pair<std::string, std::vector<char>>> entries = {
        {"small", Bytes("x")},
        {"first.bin", zorvane_test::NoiseBytes(std::size_t(3) << 20, 7)},
        {"second.bin", zorvane_test::NoiseBytes(std::size_t(5) << 20, 8)}};
    MakeZip(dir / "large.zip", entries);

    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "large.zip")));
    ASSERT_TRUE(zip.IsValid());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        std::vector<char> bytes;
        EXPECT_TRUE(zip.Read(bytes, it->first)) << it->first;
        EXPECT_TRUE(bytes == it->second) << it->first;
    }
    EXPECT_TRUE(zorvane_test::RunPython(
        dir, "import zipfile\n"
             "z = zipfile.ZipFile('large.zip')\n"
             "assert z.testzip() is None\n"
             "assert [i.file_size for i in z.infolist()] == [1, 3 << 20, 5 << 20]\n"));
}

TEST(ZipArchiveEntries, MissingEntryIsFalseAndLeavesBytes)
{
    ScratchDir dir;
    MakeZip(dir / "one.zip", {{"Text.txt", Bytes("x")}});
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "one.zip")));
    RecordEvents events;
    for (const char* name : {"text.txt", "Text.txt/", "", "Text"})
    {
        std::vector<char> bytes = Bytes("kept");
        EXPECT_FALSE(zip.Read(bytes, name)) << name;
        EXPECT_EQ(bytes, Bytes("kept")) << name;
    }
    EXPECT_TRUE(RecordIs({}));
}

TEST(ZipArchiveEntries, DuplicateNameKeepsTheFirstEntry)
{
    ScratchDir dir;
    {
        AArchiveZipWriter zip;
        ASSERT_TRUE(zip.Create(APath(dir / "dup.zip")));
        std::vector<char> first = Bytes("first"), second = Bytes("second");
        EXPECT_TRUE(zip.Write(first, "same"));
        EXPECT_FALSE(zip.Write(second, "same"));
        EXPECT_TRUE(zip.IsValid());
        EXPECT_TRUE(zip.Write(second, "other"));
    }
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "dup.zip")));
    std::vector<char> bytes;
    EXPECT_TRUE(zip.Read(bytes, "same"));
    EXPECT_EQ(bytes, Bytes("first"));
    EXPECT_TRUE(zip.Read(bytes, "other"));
    EXPECT_EQ(bytes, Bytes("second"));
}

TEST(ZipArchiveDocuments, DocumentWrittenAndReadThroughEntries)
{
    ScratchDir dir;
    {
        AArchiveXMLWriter writer;
        FillScene(writer);
        AArchiveZipWriter zip;
        ASSERT_TRUE(zip.Create(APath(dir / "scene.zip")));
        EXPECT_TRUE(zip.Write(writer, "scene.xml"));
        EXPECT_TRUE(zip.Write(writer, "copy.xml"));
    }
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "scene.zip")));
    // The stored entry is the printed document alone, without a terminating zero byte.
    std::vector<char> stored;
    ASSERT_TRUE(zip.Read(stored, "scene.xml"));
    AArchiveXMLWriter again;
    FillScene(again);
    std::vector<char> printed;
    again.WriteMemory(printed);
    EXPECT_EQ(stored, printed);

    AArchiveXMLReader reader;
    ASSERT_TRUE(zip.Read(reader, "scene.xml"));
    ExpectScene(reader);
    AArchiveXMLReader second;
    ASSERT_TRUE(zip.Read(second, "copy.xml"));
    ExpectScene(second);
}

TEST(ZipArchiveDocuments, EntriesThatAreNoDocument)
{
    ScratchDir dir;
    MakeZip(dir / "odd.zip",
            {{"empty.xml", {}},
             {"broken.xml", Bytes("<Scene version=\"1.0\"><m_Count>")},
             {"terminated.xml", Bytes(std::string("<Scene version=\"1.0\"/>\n", 24) + '\0')}});
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "odd.zip")));
    AArchiveXMLReader reader;
    EXPECT_FALSE(zip.Read(reader, "empty.xml"));
    EXPECT_FALSE(zip.Read(reader, "broken.xml"));
    EXPECT_FALSE(zip.Read(reader, "missing.xml"));
    // A stored zero byte at the end is not doubled; the document parses.
    ASSERT_TRUE(zip.Read(reader, "terminated.xml"));
    EXPECT_TRUE(reader.Begin("Scene"));
}

TEST(ZipArchiveLifecycle, NeverCreatedObjectsRefuse)
{
    RecordEvents events;
    AArchiveZipReader reader;
    EXPECT_FALSE(reader.IsValid());
    std::vector<char> bytes = Bytes("kept");
    EXPECT_FALSE(reader.Read(bytes, "entry"));
    EXPECT_EQ(bytes, Bytes("kept"));
    AArchiveXMLReader xml;
    EXPECT_FALSE(reader.Read(xml, "entry"));
    EXPECT_TRUE(RecordIs({ReaderInvalid, ReaderInvalid}));

    AArchiveZipWriter writer;
    EXPECT_FALSE(writer.IsValid());
    EXPECT_FALSE(writer.Write(bytes, "entry"));
    EXPECT_TRUE(RecordIs({}));
    AArchiveXMLWriter document;
    document.Begin("Scene");
    EXPECT_FALSE(writer.Write(document, "entry"));
    EXPECT_TRUE(RecordIs({"assert Invalid zip writer Serialize\\AArchiveZipFile:50"}));
    writer.Destroy();
    reader.Destroy();
}

TEST(ZipArchiveLifecycle, FilesThatCannotBeOpened)
{
    ScratchDir dir;
    RecordEvents events;
    AArchiveZipReader reader;
    EXPECT_FALSE(reader.Create(APath(dir / "missing.zip")));
    EXPECT_FALSE(reader.IsValid());
    // A directory is no zip file, although it opens as a stream on this system.
    EXPECT_FALSE(reader.Create(APath(dir.Path().string())));
    EXPECT_FALSE(reader.IsValid());
    EXPECT_FALSE(reader.Create(APath(dir / std::string("a\0b", 3))));

    AArchiveZipWriter writer;
    EXPECT_FALSE(writer.Create(APath(dir / "no-such-folder/out.zip")));
    EXPECT_FALSE(writer.Create(APath(dir.Path().string())));
    EXPECT_FALSE(writer.IsValid());
    EXPECT_TRUE(RecordIs({}));

    // Either object can still be created afterwards.
    MakeZip(dir / "ok.zip", {{"a", Bytes("a")}});
    EXPECT_TRUE(reader.Create(APath(dir / "ok.zip")));
    EXPECT_TRUE(reader.IsValid());
}

TEST(ZipArchiveLifecycle, FileThatIsNoZip)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "plain.txt", "this is plain text, not a zip file\n");
    zorvane_test::WriteFileText(dir / "empty.zip", "");
    for (const char* name : {"plain.txt", "empty.zip"})
    {
        AArchiveZipReader zip;
        EXPECT_TRUE(zip.Create(APath(dir / name))) << name;
        EXPECT_FALSE(zip.IsValid()) << name;
        RecordEvents events;
        std::vector<char> bytes;
        EXPECT_FALSE(zip.Read(bytes, "plain.txt")) << name;
        EXPECT_TRUE(RecordIs({ReaderInvalid})) << name;
        // The open file blocks a second Create until Destroy closes it.
        MakeZip(dir / "real.zip", {{"a", Bytes("a")}});
        EXPECT_FALSE(zip.Create(APath(dir / "real.zip"))) << name;
        EXPECT_TRUE(RecordIs({})) << name;
        zip.Destroy();
        EXPECT_TRUE(zip.Create(APath(dir / "real.zip"))) << name;
        EXPECT_TRUE(zip.IsValid()) << name;
    }
}

TEST(ZipArchiveLifecycle, SecondCreateWhileValidKeepsTheOpenArchive)
{
    ScratchDir dir;
    MakeZip(dir / "first.zip", {{"a", Bytes("from first")}});
    MakeZip(dir / "second.zip", {{"a", Bytes("from second")}});
    RecordEvents events;

    AArchiveZipReader reader;
    ASSERT_TRUE(reader.Create(APath(dir / "first.zip")));
    EXPECT_FALSE(reader.Create(APath(dir / "second.zip")));
    EXPECT_TRUE(
        RecordIs({"assert Destroy it before create the Archive! Serialize\\AArchiveZipFile:76"}));
    std::vector<char> bytes;
    EXPECT_TRUE(reader.Read(bytes, "a"));
    EXPECT_EQ(bytes, Bytes("from first"));

    AArchiveZipWriter writer;
    ASSERT_TRUE(writer.Create(APath(dir / "third.zip")));
    EXPECT_FALSE(writer.Create(APath(dir / "fourth.zip")));
    EXPECT_TRUE(RecordIs({"assert Destroy it before call create! Serialize\\AArchiveZipFile:22"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "fourth.zip"));
    EXPECT_TRUE(writer.IsValid());
}

TEST(ZipArchiveLifecycle, DestroyCompletesTheZipAndCreateMayFollow)
{
    ScratchDir dir;
    auto writer = std::make_unique<AArchiveZipWriter>();
    ASSERT_TRUE(writer->Create(APath(dir / "first.zip")));
    std::vector<char> one = Bytes("one");
    ASSERT_TRUE(writer->Write(one, "one"));
    writer->Destroy();
    EXPECT_FALSE(writer->IsValid());
    EXPECT_FALSE(writer->Write(one, "late"));
    // Paths may use either separator.
    ASSERT_TRUE(writer->Create(APath(dir.Path().string() + "\\second.zip")));
    std::vector<char> two = Bytes("two");
    ASSERT_TRUE(writer->Write(two, "two"));

    // The first file is complete although the writer lives on.
    AArchiveZipReader reader;
    ASSERT_TRUE(reader.Create(APath(dir / "first.zip")));
    ASSERT_TRUE(reader.IsValid());
    std::vector<char> bytes;
    EXPECT_TRUE(reader.Read(bytes, "one"));
    EXPECT_EQ(bytes, one);
    EXPECT_FALSE(reader.Read(bytes, "late"));
    reader.Destroy();

    // The second one is complete once the writer is destroyed.
    writer.reset();
    ASSERT_TRUE(reader.Create(APath(dir / "second.zip")));
    EXPECT_TRUE(reader.Read(bytes, "two"));
    EXPECT_EQ(bytes, two);
}

}  // namespace
