// Zip files shared with other tools: zips written here are listed, tested and extracted byte
// for byte by python3's zipfile and Info-ZIP unzip; zips made by python3 (stored, deflated,
// streamed) and by Info-ZIP zip (plain, stored, with data descriptors, from standard input,
// streamed to standard output) are read here.
#include "Framework/ZipTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"

#include <sstream>

using namespace Zorvane;
using zorvane_test::Bytes;
using zorvane_test::RunPython;
using zorvane_test::ReadFileBytes;
using zorvane_test::ReadFileText;
using zorvane_test::RunIn;
using zorvane_test::ScratchDir;
using zorvane_test::WriteFileBytes;

namespace
{

namespace D = Zorvane::ZipDirectoryRecord;
namespace E = Zorvane::ZipEndRecord;
namespace L = Zorvane::ZipLocalHeader;

struct Entry
{
    std::string name;
    std::vector<char> bytes;
};

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void WriteZip(const std::string& path, const std::vector<Entry>& entries)
{
    AArchiveZipWriter zip;
    ASSERT_TRUE(zip.Create(APath(path)));
    for (Entry entry : entries)
        ASSERT_TRUE(zip.Write(entry.bytes, entry.name)) << entry.name;
}

// Every entry of the zip at path reads here as expected.
void ExpectEntries(const std::string& path, const std::vector<Entry>& entries,
                   const std::string& what)
{
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(path))) << what;
    ASSERT_TRUE(zip.IsValid()) << what;
    for (const Entry& entry : entries)
    {
        std::vector<char> bytes = Bytes("stale");
        EXPECT_TRUE(zip.Read(bytes, entry.name)) << what << ": " << entry.name;
        EXPECT_EQ(bytes, entry.bytes) << what << ": " << entry.name;
    }
}

const std::vector<char>& Noise()
{
    static const std::vector<char> noise = zorvane_test::NoiseBytes(200000, 7);
    return noise;
}

std::vector<char> Text()
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + " of a text that deflates well\n";
    return Bytes(text);
}

TEST(ZipInteropWrittenHere, PythonListsAndReadsEveryEntryByteForByte)
{
    ScratchDir dir;
    // Names are stored as given: none of them is read as a path.
    const std::vector<Entry> entries = {{"text.txt", Text()},
                                        {"data/noise.bin", Noise()},
                                        {"empty", {}},
                                        {"a//b", Bytes("double")},
                                        {"dir\\f", Bytes("back")},
                                        {"../up", Bytes("up")},
                                        {"/abs", Bytes("abs")},
                                        {"", Bytes("unnamed")},
                                        {"trail/", Bytes("t")},
                                        {"\xc3\xbcn\xc3\xaf.txt", Bytes("utf8")}};
    WriteZip(dir / "out.zip", entries);
    ASSERT_TRUE(RunPython(dir, R"(
import zipfile
with zipfile.ZipFile('out.zip') as z, open('listing', 'w') as listing:
    assert z.testzip() is None
    for i, info in enumerate(z.infolist()):
        name = info.orig_filename.encode('utf-8' if info.flag_bits & 0x800 else 'cp437')
        with open('got%d' % i, 'wb') as f:
            f.write(z.open(info).read())
        print(name.hex(), info.date_time, info.compress_type, file=listing)
)"));
    std::string expected;
    for (const Entry& entry : entries)
        expected += Hex(entry.name) + " (1980, 1, 1, 0, 0, 0) 8\n";
    EXPECT_EQ(ReadFileText(dir / "listing"), expected);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(ReadFileBytes(dir / ("got" + std::to_string(i))), entries[i].bytes)
            << entries[i].name;
}

TEST(ZipInteropWrittenHere, ToolsTestAndExtractIt)
{
    ScratchDir dir;
    // The large entry's header is completed after several megabytes of data went to the file.
    const std::vector<Entry> entries = {
        {"text.txt", Text()},
        {"large.bin", zorvane_test::NoiseBytes(std::size_t(5) << 20, 3)},
        {"noise.bin", Noise()},
        {"empty.txt", {}}};
    WriteZip(dir / "out.zip", entries);
    std::string out;
    EXPECT_EQ(RunIn(dir, "unzip -t out.zip", &out), 0) << out;
    EXPECT_NE(out.find("No errors detected"), std::string::npos) << out;
    EXPECT_EQ(RunIn(dir, "python3 -m zipfile -t out.zip", &out), 0) << out;
    EXPECT_EQ(RunIn(dir, "python3 -m zipfile -l out.zip", &out), 0) << out;
    for (const Entry& entry : entries)
        EXPECT_NE(out.find(entry.name + " "), std::string::npos) << out;
    ASSERT_EQ(RunIn(dir, "python3 -m zipfile -e out.zip py && unzip -q out.zip -d info", &out), 0)
        << out;
    for (const Entry& entry : entries)
    {
        EXPECT_EQ(ReadFileBytes(dir / ("py/" + entry.name)), entry.bytes) << entry.name;
        EXPECT_EQ(ReadFileBytes(dir / ("info/" + entry.name)), entry.bytes) << entry.name;
    }
}

TEST(ZipInteropWrittenHere, SameEntriesGiveTheSameFile)
{
    ScratchDir dir;
    const std::vector<Entry> entries = {{"text.txt", Text()}, {"noise.bin", Noise()}};
    WriteZip(dir / "first.zip", entries);
    WriteZip(dir / "second.zip", entries);
    const std::vector<char> first = ReadFileBytes(dir / "first.zip");
    EXPECT_EQ(first, ReadFileBytes(dir / "second.zip"));
    // Every local header: deflated, time 00:00, date 1980-01-01.
    for (std::size_t offset : zorvane_test::EntryOffsets(first))
    {
        EXPECT_EQ(zorvane_test::Field(first, offset + L::Method, 2), 8u);
        EXPECT_EQ(zorvane_test::Field(first, offset + L::Time, 2), 0u);
        EXPECT_EQ(zorvane_test::Field(first, offset + L::Date, 2), (1u << 5) | 1u);
    }
}

// Zips made by other tools, each from the files text.txt and noise.bin of the scratch folder.
struct MadeElsewhere
{
    const char* what;
    const char* command;
    std::vector<const char*> names;  // entry names, holding text.txt or noise.bin in turn
};

const char* const PythonWrite = R"(python3 -c "
import sys, zipfile
target = sys.argv[1] if sys.argv[1] != '-' else sys.stdout.buffer
with zipfile.ZipFile(target, 'w', getattr(zipfile, sys.argv[2])) as z:
    z.write('text.txt'); z.write('noise.bin'); z.writestr('empty', b'')
" )";

TEST(ZipInteropReadHere, ZipsMadeByOtherTools)
{
    const std::vector<MadeElsewhere> cases = {
        {"python3 stored", "ZIP_STORED", {"text.txt", "noise.bin"}},
        {"python3 deflated", "ZIP_DEFLATED", {"text.txt", "noise.bin"}},
        {"python3 streamed (data descriptors)", "-", {"text.txt", "noise.bin"}},
        {"zip", "zip -q in.zip text.txt noise.bin", {"text.txt", "noise.bin"}},
        {"zip stored", "zip -q -0 in.zip text.txt noise.bin", {"text.txt", "noise.bin"}},
        {"zip with data descriptors",
         "zip -q -fd in.zip text.txt noise.bin",
         {"text.txt", "noise.bin"}},
        {"zip from standard input", "zip -q in.zip - < text.txt", {"-"}},
        {"zip streamed to standard output",
         "zip -q - text.txt noise.bin | cat > in.zip",
         {"text.txt", "noise.bin"}},
        {"zip streamed from and to pipes", "cat noise.bin | zip -q - - | cat > in.zip", {"-"}},
    };
    for (const MadeElsewhere& c : cases)
    {
        ScratchDir dir;
        WriteFileBytes(dir / "text.txt", Text());
        WriteFileBytes(dir / "noise.bin", Noise());
        std::string command = c.command;
        if (command == "-")
            command = std::string(PythonWrite) + "- ZIP_DEFLATED | cat > in.zip";
        else if (command.rfind("ZIP_", 0) == 0)
            command = std::string(PythonWrite) + "in.zip " + command;
        std::string out;
        ASSERT_EQ(RunIn(dir, command, &out), 0) << c.what << ": " << out;
        std::vector<Entry> expected;
        const bool fromPipe = std::string(c.command).find("cat noise.bin") == 0;
        for (const char* name : c.names)
            expected.push_back(
                {name, std::string(name) == "text.txt" || (std::string(name) == "-" && !fromPipe)
                           ? Text()
                           : Noise()});
        if (command.find("python3") == 0)
            expected.push_back({"empty", {}});
        ExpectEntries(dir / "in.zip", expected, c.what);
    }
}

TEST(ZipInteropReadHere, EmptyZipIsValidWithoutEntries)
{
    ScratchDir dir;
    ASSERT_TRUE(RunPython(dir, "import zipfile\nzipfile.ZipFile('empty.zip', 'w').close()\n"));
    AArchiveZipReader zip;
    ASSERT_TRUE(zip.Create(APath(dir / "empty.zip")));
    EXPECT_TRUE(zip.IsValid());
    std::vector<char> bytes;
    EXPECT_FALSE(zip.Read(bytes, "anything"));
}

// Damaged copies of a zip holding "noise" (deflate keeps it in stored blocks) and "text".
struct Damage
{
    const char* what;
    void (*apply)(std::vector<char>& zip);
    bool valid;              // whether the damaged zip still opens
    const char* unreadable;  // the entry that no longer reads (the other one still does), or ""
};

std::size_t DataOf(const std::vector<char>& zip, std::size_t entry)
{
    return zorvane_test::EntryData(zip, zorvane_test::EntryOffsets(zip).at(entry));
}

void SetDirectoryField(std::vector<char>& zip, std::size_t entry, std::size_t field, int width,
                       std::uint32_t value)
{
    zorvane_test::SetField(zip, zorvane_test::DirectoryRecord(zip, entry) + field, width, value);
}

void SetLocalField(std::vector<char>& zip, std::size_t entry, std::size_t field, int width,
                   std::uint32_t value)
{
    zorvane_test::SetField(zip, zorvane_test::EntryOffsets(zip).at(entry) + field, width, value);
}

const Damage Damages[] = {
    {"flipped byte in stored deflate blocks",
     [](std::vector<char>& z) { z[DataOf(z, 0) + 5000] ^= 0x20; }, true, "noise"},
    {"flipped byte in compressed text", [](std::vector<char>& z) { z[DataOf(z, 1) + 40] ^= 0x01; },
     true, "text"},
    {"truncated to half", [](std::vector<char>& z) { z.resize(z.size() / 2); }, false, nullptr},
    {"last byte cut off", [](std::vector<char>& z) { z.pop_back(); }, false, nullptr},
    {"central directory past the end",
     [](std::vector<char>& z) {
         zorvane_test::SetField(z, zorvane_test::EndRecord(z) + E::DirectoryOffset, 4,
                                std::uint32_t(z.size() + 100));
     },
     false, nullptr},
    {"central directory larger than the file",
     [](std::vector<char>& z) {
         zorvane_test::SetField(z, zorvane_test::EndRecord(z) + E::DirectorySize, 4, 0x7FFFFFFF);
     },
     false, nullptr},
    {"declared size smaller than the data",
     [](std::vector<char>& z) { SetDirectoryField(z, 1, D::UncompressedSize, 4, 100); }, true,
     "text"},
    {"declared size larger than the data",
     [](std::vector<char>& z) { SetDirectoryField(z, 1, D::UncompressedSize, 4, 0x7FFFFFFF); },
     true, "text"},
    {"wrong CRC", [](std::vector<char>& z) { SetDirectoryField(z, 0, D::Crc, 4, 0x12345678); },
     true, "noise"},
    {"unknown compression method",
     [](std::vector<char>& z) { SetDirectoryField(z, 1, D::Method, 2, 99); }, true, "text"},
    {"encrypted flag", [](std::vector<char>& z) { SetDirectoryField(z, 1, D::Flags, 2, 1); }, true,
     "text"},
    {"local header overwritten",
     [](std::vector<char>& z) { z[zorvane_test::EntryOffsets(z).at(1)] = 'X'; }, true, "text"},
    // The local header must agree with the directory on the method, the name length, and on the
    // CRC and sizes unless a data descriptor holds them (or a size defers to a 64-bit field).
    {"local method differs", [](std::vector<char>& z) { SetLocalField(z, 1, L::Method, 2, 0); },
     true, "text"},
    {"local name length differs",
     [](std::vector<char>& z) { SetLocalField(z, 1, L::NameLength, 2, 3); }, true, "text"},
    {"local CRC differs", [](std::vector<char>& z) { SetLocalField(z, 0, L::Crc, 4, 0x12345678); },
     true, "noise"},
    {"local compressed size differs",
     [](std::vector<char>& z) { SetLocalField(z, 1, L::CompressedSize, 4, 7); }, true, "text"},
    {"local size differs",
     [](std::vector<char>& z) { SetLocalField(z, 1, L::UncompressedSize, 4, 7); }, true, "text"},
    {"local sizes deferred to 64-bit fields",
     [](std::vector<char>& z) {
         SetLocalField(z, 1, L::CompressedSize, 4, 0xFFFFFFFF);
         SetLocalField(z, 1, L::UncompressedSize, 4, 0xFFFFFFFF);
     },
     true, ""},
    {"local CRC and sizes left to a data descriptor",
     [](std::vector<char>& z) {
         SetLocalField(z, 1, L::Flags, 2,
                       zorvane_test::Field(z, zorvane_test::EntryOffsets(z).at(1) + L::Flags, 2) |
                           8);
         SetLocalField(z, 1, L::Crc, 4, 0);
         SetLocalField(z, 1, L::CompressedSize, 4, 0);
         SetLocalField(z, 1, L::UncompressedSize, 4, 0);
     },
     true, ""},
    {"other bytes before the zip", [](std::vector<char>& z) { z.insert(z.begin(), 100, 'x'); },
     true, ""},
    {"compressed data cut short",
     [](std::vector<char>& z) { SetDirectoryField(z, 1, D::CompressedSize, 4, 10); }, true, "text"},
};

TEST(ZipCorruptedFiles, DamageIsReportedAndBytesStayUnchanged)
{
    ScratchDir dir;
    const std::vector<Entry> entries = {{"noise", Noise()}, {"text", Text()}};
    WriteZip(dir / "good.zip", entries);
    const std::vector<char> good = ReadFileBytes(dir / "good.zip");
    for (const Damage& damage : Damages)
    {
        std::vector<char> zip = good;
        damage.apply(zip);
        WriteFileBytes(dir / "bad.zip", zip);
        AArchiveZipReader reader;
        ASSERT_TRUE(reader.Create(APath(dir / "bad.zip"))) << damage.what;
        EXPECT_EQ(reader.IsValid(), damage.valid) << damage.what;
        if (!damage.valid)
            continue;
        for (const Entry& entry : entries)
        {
            std::vector<char> bytes = Bytes("kept");
            const bool damaged = entry.name == damage.unreadable;
            EXPECT_EQ(reader.Read(bytes, entry.name), !damaged)
                << damage.what << ": " << entry.name;
            EXPECT_EQ(bytes, damaged ? Bytes("kept") : entry.bytes)
                << damage.what << ": " << entry.name;
        }
    }
}

}  // namespace
