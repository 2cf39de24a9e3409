// Zips beyond the 32-bit fields and the edges of the end record, shared with other tools: 64-bit
// records written by python3's zipfile and Info-ZIP zip are read here, a local header beyond
// 4 GiB (after a hole in a sparse file) is read here and written here, the end record is found
// behind a comment of any length, and names that collide in the standard hash are all found.
#include "Framework/ZipTestUtil.h"
#include "ZipCollidingNames.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"
#include "ZorvanePoco/AArchiveZipReaderImpl.h"
#include "ZorvanePoco/AArchiveZipWriterImpl.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Zorvane;
using zorvane_test::Bytes;
using zorvane_test::RunPython;
using zorvane_test::RunIn;
using zorvane_test::ScratchDir;

namespace
{

// Every named entry of the zip at path reads here as expected.
void ExpectEntries(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& entries,
                   const std::string& what)
{
    std::ifstream file(path, std::ios::binary);
    AArchiveZipReaderImpl zip(file);
    ASSERT_TRUE(zip.IsValid()) << what;
    for (const auto& entry : entries)
    {
        std::vector<char> bytes = Bytes("stale");
        EXPECT_TRUE(zip.Read(bytes, entry.first)) << what << ": " << entry.first;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), entry.second)
            << what << ": " << entry.first;
    }
}

TEST(Zip64Read, ZipsOfOtherToolsWith64BitRecordsAreRead)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "t.txt", "hello world\n");
    const std::vector<char> noise = zorvane_test::NoiseBytes(5000, 3);
    zorvane_test::WriteFileBytes(dir / "n.bin", noise);
    const std::string noiseText(noise.begin(), noise.end());
    // python3: 64-bit sizes in the local headers of stored and deflated entries; a zip of more
    // entries than the end record counts, which gets the 64-bit end record.
    ASSERT_TRUE(RunPython(
        dir,
        "import zipfile\n"
        "with zipfile.ZipFile('forced.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    with z.open('t.txt', 'w', force_zip64=True) as f: f.write(open('t.txt', 'rb').read())\n"
        "    info = zipfile.ZipInfo('n.bin'); info.compress_type = zipfile.ZIP_STORED\n"
        "    with z.open(info, 'w', force_zip64=True) as f: f.write(open('n.bin', 'rb').read())\n"
        "with zipfile.ZipFile('many.zip', 'w') as z:\n"
        "    for i in range(65600): z.writestr('e%d' % i, str(i))\n"));
    // Info-ZIP zip: 64-bit sizes in the central directory too, and the 64-bit end record.
    std::string out;
    ASSERT_EQ(
        RunIn(dir, "zip -q -fz izip.zip t.txt n.bin && zip -q -0 -fz izip0.zip t.txt n.bin", &out),
        0)
        << out;
    const std::vector<std::pair<std::string, std::string>> files = {{"t.txt", "hello world\n"},
                                                                    {"n.bin", noiseText}};
    for (const char* zip : {"forced.zip", "izip.zip", "izip0.zip"})
        ExpectEntries(dir / zip, files, zip);
    ExpectEntries(dir / "many.zip", {{"e0", "0"}, {"e65535", "65535"}, {"e65599", "65599"}},
                  "many.zip");
}

// A stored entry's local header or directory record, with a 64-bit extra field for every
// value that does not fit its 32-bit field.
std::string StoredHeader(bool local, const std::string& name, std::uint32_t crc, std::uint64_t size,
                         std::uint64_t offset)
{
    namespace L = ZipLocalHeader;
    namespace D = ZipDirectoryRecord;
    std::string extra;
    const auto add64 = [&](std::uint64_t value) {
        if (value < ZipValue::Marker32)
            return false;
        char field[8];
        SetZipField(field, 8, value);
        extra.append(field, 8);
        return true;
    };
    const bool bigSize = add64(size) | add64(size);
    const bool bigOffset = !local && add64(offset);
    if (!extra.empty())
    {
        char head[ZipExtraField::HeaderSize];
        SetZipField(head + ZipExtraField::Id, 2, ZipExtraField::Zip64Id);
        SetZipField(head + ZipExtraField::Length, 2, extra.size());
        extra.insert(0, head, sizeof head);
    }
    std::string header(local ? L::Size : D::Size, '\0');
    char* h = &header[0];
    const std::size_t at = local ? 0 : 2;  // the directory record has the version made by in front
    SetZipField(h, 4, local ? L::Signature : D::Signature);
    SetZipField(h + L::VersionNeeded + at, 2, extra.empty() ? 10 : ZipValue::Zip64Version);
    SetZipField(h + L::Crc + at, 4, crc);
    SetZipField(h + L::CompressedSize + at, 4, bigSize ? ZipValue::Marker32 : size);
    SetZipField(h + L::UncompressedSize + at, 4, bigSize ? ZipValue::Marker32 : size);
    SetZipField(h + L::NameLength + at, 2, name.size());
    SetZipField(h + L::ExtraLength + at, 2, extra.size());
    if (!local)
        SetZipField(h + D::LocalHeaderOffset, 4, bigOffset ? ZipValue::Marker32 : offset);
    return header + name + extra;
}

// A zip whose first entry, "hole", holds 4 GiB and 4 KiB of zeros (a hole of the sparse file)
// and whose second entry, "far.txt", thus has its local header beyond 4 GiB: the directory and
// the end records need 64-bit values.
void WriteSparseZip(const std::string& path, const std::string& farText)
{
    const std::uint64_t holeSize = (std::uint64_t(1) << 32) + 4096;
    const std::string holeHeader =
        StoredHeader(true, "hole", zorvane_test::ZerosCrc(holeSize), holeSize, 0);
    const std::uint64_t farOffset = holeHeader.size() + holeSize;
    const std::uint32_t crc = zorvane_test::Crc32(farText);
    const std::string farHeader = StoredHeader(true, "far.txt", crc, farText.size(), farOffset);
    const std::uint64_t directoryOffset = farOffset + farHeader.size() + farText.size();
    const std::string directory =
        StoredHeader(false, "hole", zorvane_test::ZerosCrc(holeSize), holeSize, 0) +
        StoredHeader(false, "far.txt", crc, farText.size(), farOffset);
    const std::uint64_t end64Offset = directoryOffset + directory.size();

    char end64[Zip64EndRecord::Size] = {};
    SetZipField(end64, 4, Zip64EndRecord::Signature);
    SetZipField(end64 + Zip64EndRecord::RecordSize, 8, Zip64EndRecord::Size - 12);
    SetZipField(end64 + Zip64EndRecord::VersionMadeBy, 2, ZipValue::Zip64Version);
    SetZipField(end64 + Zip64EndRecord::VersionNeeded, 2, ZipValue::Zip64Version);
    SetZipField(end64 + Zip64EndRecord::DiskEntries, 8, 2);
    SetZipField(end64 + Zip64EndRecord::Entries, 8, 2);
    SetZipField(end64 + Zip64EndRecord::DirectorySize, 8, directory.size());
    SetZipField(end64 + Zip64EndRecord::DirectoryOffset, 8, directoryOffset);
    char locator[Zip64Locator::Size] = {};
    SetZipField(locator, 4, Zip64Locator::Signature);
    SetZipField(locator + Zip64Locator::EndRecordOffset, 8, end64Offset);
    SetZipField(locator + Zip64Locator::Disks, 4, 1);
    char end[ZipEndRecord::Size] = {};
    SetZipField(end, 4, ZipEndRecord::Signature);
    SetZipField(end + ZipEndRecord::DiskEntries, 2, 2);
    SetZipField(end + ZipEndRecord::Entries, 2, 2);
    SetZipField(end + ZipEndRecord::DirectorySize, 4, directory.size());
    SetZipField(end + ZipEndRecord::DirectoryOffset, 4, ZipValue::Marker32);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << holeHeader;
    file.seekp(static_cast<std::streamoff>(farOffset));  // the hole: nothing is written there
    file << farHeader << farText << directory;
    file.write(end64, sizeof end64).write(locator, sizeof locator).write(end, sizeof end);
    file.close();
    ASSERT_TRUE(file) << path;
}

TEST(Zip64Read, LocalHeaderBeyond4GiBIsRead)
{
    ScratchDir dir;
    WriteSparseZip(dir / "sparse.zip", "far beyond four gibibytes\n");
    // The fixture is a zip other tools read the same way.
    ASSERT_TRUE(RunPython(dir, "import zipfile\n"
                               "z = zipfile.ZipFile('sparse.zip')\n"
                               "assert z.getinfo('far.txt').header_offset > 2**32\n"
                               "assert z.getinfo('hole').file_size == 2**32 + 4096\n"
                               "assert z.read('far.txt') == b'far beyond four gibibytes\\n'\n"));
    std::string out;
    ASSERT_EQ(RunIn(dir, "unzip -p sparse.zip far.txt", &out), 0) << out;
    EXPECT_EQ(out, "far beyond four gibibytes\n");
    ExpectEntries(dir / "sparse.zip", {{"far.txt", "far beyond four gibibytes\n"}}, "sparse.zip");
}

TEST(Zip64Write, LocalHeadersBeyond4GiBGet64BitOffsets)
{
    // The zip starts 5 GiB into a sparse file, so every local header offset needs 64 bits; the
    // offsets count from the start of the file, as other tools read them.
    ScratchDir dir;
    const std::uint64_t start = std::uint64_t(5) << 30;
    {
        std::ofstream file(dir / "far.zip", std::ios::binary | std::ios::trunc);
        file.seekp(static_cast<std::streamoff>(start));
        AArchiveZipWriterImpl zip(file);
        std::vector<char> first = Bytes("first entry"), second = zorvane_test::NoiseBytes(70000, 5);
        ASSERT_TRUE(zip.Write(first, "first.txt"));
        ASSERT_TRUE(zip.Write(second, "second.bin"));
    }
    const std::vector<char> noise = zorvane_test::NoiseBytes(70000, 5);
    zorvane_test::WriteFileBytes(dir / "second.bin", noise);
    ASSERT_TRUE(RunPython(
        dir, "import zipfile\n"
             "z = zipfile.ZipFile('far.zip')\n"
             "assert [i.header_offset >= 5 * 2**30 for i in z.infolist()] == [True, True]\n"
             "assert z.testzip() is None\n"
             "assert z.read('first.txt') == b'first entry'\n"
             "assert z.read('second.bin') == open('second.bin', 'rb').read()\n"));
    std::string out;
    EXPECT_EQ(RunIn(dir, "unzip -tq far.zip", &out), 0) << out;
    ExpectEntries(
        dir / "far.zip",
        {{"first.txt", "first entry"}, {"second.bin", std::string(noise.begin(), noise.end())}},
        "far.zip");
}

TEST(ZipEndRecordComment, EndRecordIsFoundBehindACommentOfAnyLength)
{
    struct Case
    {
        int length;
        const char* pattern;  // the comment repeats it
        bool
            othersReadIt;  // python3 and unzip (both take a signature in the comment for the record)
    };
    // A comment may hold signatures of the end record too, which must not be taken for it.
    const Case cases[] = {{0, "c", true},
                          {1, "c", true},
                          {65513, "c", true},
                          {65514, "c", true},
                          {65535, "c", true},
                          {65535, "PK\\x05\\x06", false},
                          {1000, "PK\\x05\\x06\\x00\\x00", false}};
    ScratchDir dir;
    for (const Case& c : cases)
    {
        const std::string what =
            "comment of " + std::to_string(c.length) + " bytes of " + c.pattern;
        ASSERT_TRUE(RunPython(
            dir,
            "import zipfile\n"
            "with zipfile.ZipFile('c.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
            "    z.writestr('a.txt', 'commented')\n"
            "    z.comment = (b'" +
                std::string(c.pattern) + "' * 65536)[:" + std::to_string(c.length) + "]\n" +
                (c.othersReadIt ? "assert zipfile.ZipFile('c.zip').read('a.txt') == b'commented'\n"
                                : "")));
        std::string out;
        if (c.othersReadIt)
        {
            EXPECT_EQ(RunIn(dir, "unzip -tq c.zip", &out), 0) << what << ": " << out;
        }
        ExpectEntries(dir / "c.zip", {{"a.txt", "commented"}}, what);
    }
}

TEST(ZipEntryNames, NamesThatCollideInTheStandardHashAreAllFound)
{
    const std::vector<std::string> names = zorvane_test::NamesOfOneStdHash(3000);
    const std::hash<std::string> hash;
    if (hash(names[0]) != hash(names[1]) || hash(names[0]) != hash(names.back()))
        GTEST_SKIP() << "the standard hash of this build differs";
    std::stringstream zip;
    {
        AArchiveZipWriterImpl writer(zip);
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            std::vector<char> bytes = Bytes(std::to_string(i));
            ASSERT_TRUE(writer.Write(bytes, names[i])) << i;
        }
    }
    AArchiveZipReaderImpl reader(zip);
    ASSERT_TRUE(reader.IsValid());
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        std::vector<char> bytes;
        ASSERT_TRUE(reader.Read(bytes, names[i])) << i;
        EXPECT_EQ(bytes, Bytes(std::to_string(i))) << i;
    }
    std::vector<char> bytes = Bytes("kept");
    std::string unlisted = names[0];
    unlisted[0] ^= 0x40;
    EXPECT_FALSE(reader.Read(bytes, unlisted));
}

}  // namespace
