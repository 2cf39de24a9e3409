// Zip files that go wrong: a full disk refuses the very first entry (an entry is only claimed
// written once it has reached the file), read-only and missing places create nothing and leave
// an earlier zip readable, every truncation of a zip is refused as a whole, and a zip of more
// entries than its end record can count is still read in full.
#include "Framework/ZipTestUtil.h"
#include "Support/FileModes.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <sys/stat.h>

using namespace Zorvane;
using zorvane_test::Bytes;
using zorvane_test::ScratchDir;

namespace
{

// A zip of two small text entries, written here.
bool WriteSmallZip(const std::string& path)
{
    AArchiveZipWriter zip;
    std::vector<char> first = Bytes("first entry"), second = Bytes("second entry");
    const bool ok =
        zip.Create(APath(path)) && zip.Write(first, "a.txt") && zip.Write(second, "b.txt");
    zip.Destroy();
    return ok;
}

TEST(ZipUnwritablePlaces, FullDiskRefusesTheFirstEntry)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    zorvane_test::RecordEvents events;
    AArchiveZipWriter zip;
    ASSERT_TRUE(zip.Create(APath("/dev/full")));
    std::vector<char> small = Bytes("a few bytes");
    EXPECT_FALSE(zip.Write(small, "small.txt"));
    EXPECT_FALSE(zip.IsValid());
    AArchiveXMLWriter document;
    document.Begin("R");
    EXPECT_FALSE(zip.Write(document, "doc.xml"));
    zip.Destroy();
    zorvane_test::TakeRecord();
}

TEST(ZipUnwritablePlaces, UnwritablePlacesCreateNothingAndKeepTheEarlierZip)
{
    ScratchDir dir;
    const std::filesystem::path readOnly = zorvane_test::MakeReadOnlyDir(dir.Path(), "ro");
    const std::string locked = dir / "locked.zip";
    ASSERT_TRUE(WriteSmallZip(locked));
    const std::vector<char> earlier = zorvane_test::ReadFileBytes(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string cases[] = {(readOnly / "new.zip").string(), locked, dir / "none/new.zip"};
    for (const std::string& path : cases)
    {
        zorvane_test::WithoutAdminRights user;
        AArchiveZipWriter zip;
        EXPECT_FALSE(zip.Create(APath(path))) << path;
        EXPECT_FALSE(zip.IsValid()) << path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_EQ(zorvane_test::ReadFileBytes(locked), earlier);
    AArchiveZipReader reader;
    ASSERT_TRUE(reader.Create(APath(locked)));
    std::vector<char> bytes;
    EXPECT_TRUE(reader.Read(bytes, "b.txt"));
    EXPECT_EQ(bytes, Bytes("second entry"));
}

TEST(ZipDamagedFiles, EveryTruncatedZipIsRefused)
{
    ScratchDir dir;
    ASSERT_TRUE(WriteSmallZip(dir / "whole.zip"));
    const std::vector<char> whole = zorvane_test::ReadFileBytes(dir / "whole.zip");
    zorvane_test::RecordEvents events;
    for (std::size_t n = 0; n < whole.size(); ++n)
    {
        zorvane_test::WriteFileBytes(dir / "cut.zip",
                                     std::vector<char>(whole.begin(), whole.begin() + n));
        AArchiveZipReader reader;
        ASSERT_TRUE(reader.Create(APath(dir / "cut.zip"))) << n;
        EXPECT_FALSE(reader.IsValid()) << "cut after " << n << " bytes";
        std::vector<char> bytes = Bytes("kept");
        EXPECT_FALSE(reader.Read(bytes, "a.txt")) << n;
        EXPECT_EQ(bytes, Bytes("kept")) << n;
    }
    zorvane_test::TakeRecord();
}

TEST(ZipDamagedFiles, EndRecordCountingEntriesOfAnEmptyDirectoryIsRefused)
{
    // An end record that counts two entries in a central directory of no bytes, behind a few
    // stray bytes and before a short comment.
    const std::string zip(
        "Px\x06PK\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x02\x00\x02\x00\x96\x00\x00\x00\xff\xff\x05\xff\xff\xff\xff\x01\x00\x05\xe3\x00\x00\x00\x00\x00",
        49);
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "empty-directory.zip", zip);
    zorvane_test::RecordEvents events;
    AArchiveZipReader reader;
    ASSERT_TRUE(reader.Create(APath(dir / "empty-directory.zip")));
    EXPECT_FALSE(reader.IsValid());
    std::vector<char> bytes = Bytes("kept");
    EXPECT_FALSE(reader.Read(bytes, ""));
    EXPECT_EQ(bytes, Bytes("kept"));
    zorvane_test::TakeRecord();
}

TEST(ZipEntryCount, MoreEntriesThanTheEndRecordCanCountAreAllReadBack)
{
    // The end record's count is a 16-bit field: past it the writer leaves 0xFFFF there and puts
    // the count in a 64-bit end record, which other tools read too. Zips of older writers that
    // have no 64-bit end record are read as well: their records fill the directory.
    namespace E = Zorvane::ZipEndRecord;
    namespace E64 = Zorvane::Zip64EndRecord;
    constexpr int kEntries = 0xFFFF + 70;
    ScratchDir dir;
    {
        AArchiveZipWriter zip;
        ASSERT_TRUE(zip.Create(APath(dir / "many.zip")));
        for (int i = 0; i < kEntries; ++i)
        {
            std::vector<char> bytes = Bytes(std::to_string(i));
            ASSERT_TRUE(zip.Write(bytes, "e" + std::to_string(i))) << i;
        }
    }
    ASSERT_TRUE(zorvane_test::RunPython(dir, "import zipfile\n"
                                             "z = zipfile.ZipFile('many.zip')\n"
                                             "assert len(z.infolist()) == " +
                                                 std::to_string(kEntries) +
                                                 "\n"
                                                 "assert z.testzip() is None\n"
                                                 "assert z.read('e65600') == b'65600'\n"));
    std::string out;
    EXPECT_EQ(zorvane_test::RunIn(dir, "unzip -tq many.zip", &out), 0) << out;

    const std::vector<char> written = zorvane_test::ReadFileBytes(dir / "many.zip");
    const std::size_t end = zorvane_test::EndRecord(written);
    const std::size_t end64 = end - Zorvane::Zip64Locator::Size - E64::Size;
    ASSERT_EQ(zorvane_test::Field(written, end64, 4), E64::Signature);
    EXPECT_EQ(zorvane_test::Field(written, end64 + E64::Entries, 8), std::uint64_t(kEntries));
    EXPECT_EQ(zorvane_test::Field(written, end + E::Entries, 2), 0xFFFFu);
    std::vector<char> without64 = written;
    without64.erase(without64.begin() + end64, without64.begin() + end);

    struct Case
    {
        const char* what;
        std::vector<char> zip;
        std::size_t sizeField;  // where the directory size is read from
        int width;
    };
    const Case cases[] = {
        {"with the 64-bit end record", written, end64 + E64::DirectorySize, 8},
        {"without the 64-bit end record", without64, end64 + E::DirectorySize, 4}};
    for (const Case& c : cases)
    {
        zorvane_test::WriteFileBytes(dir / "case.zip", c.zip);
        AArchiveZipReader reader;
        ASSERT_TRUE(reader.Create(APath(dir / "case.zip"))) << c.what;
        ASSERT_TRUE(reader.IsValid()) << c.what;
        for (int i : {0, 0xFFFE, 0xFFFF, kEntries - 1})
        {
            std::vector<char> bytes;
            EXPECT_TRUE(reader.Read(bytes, "e" + std::to_string(i))) << c.what << ": " << i;
            EXPECT_EQ(bytes, Bytes(std::to_string(i))) << c.what << ": " << i;
        }
        // A directory that ends before its records do is still refused.
        std::vector<char> zip = c.zip;
        zorvane_test::SetField(zip, c.sizeField, c.width,
                               zorvane_test::Field(zip, c.sizeField, c.width) - 1);
        zorvane_test::WriteFileBytes(dir / "short.zip", zip);
        AArchiveZipReader shortened;
        ASSERT_TRUE(shortened.Create(APath(dir / "short.zip"))) << c.what;
        EXPECT_FALSE(shortened.IsValid()) << c.what;
    }
}

}  // namespace
