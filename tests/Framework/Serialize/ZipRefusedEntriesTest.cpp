// Zips whose entries cannot be trusted: entries that share bytes with one another or with the
// central directory make the zip invalid, entries of other methods than stored and deflated are
// never handed out, every read checks the CRC and the declared size against the compressed
// bytes, and a size too large for memory fails the read without an exception.
#include "Framework/ZipTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveZipFile.h"
#include "ZorvanePoco/AArchiveZipReaderImpl.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <map>
#include <streambuf>

using namespace Zorvane;
using zorvane_test::Bytes;
using zorvane_test::Field;
using zorvane_test::ScratchDir;
using zorvane_test::SetField;

namespace
{

namespace D = ZipDirectoryRecord;
namespace L = ZipLocalHeader;

// Three stored entries x, y and z written by python3, each its letter 40 times.
std::vector<char> StoredZip(const ScratchDir& dir)
{
    EXPECT_TRUE(zorvane_test::RunPython(dir,
                                        "import zipfile\n"
                                        "with zipfile.ZipFile('stored.zip', 'w') as z:\n"
                                        "    for name in 'xyz': z.writestr(name, name * 40)\n"));
    return zorvane_test::ReadFileBytes(dir / "stored.zip");
}

std::size_t Record(const std::vector<char>& zip, std::size_t entry)
{
    return zorvane_test::DirectoryRecord(zip, entry);
}

// Sets a field of entry's directory record and, where the local header has it too, there.
void SetBothFields(std::vector<char>& zip, std::size_t entry, std::size_t directoryField,
                   std::size_t localField, int width, std::uint64_t value)
{
    SetField(zip, Record(zip, entry) + directoryField, width, value);
    SetField(zip, zorvane_test::EntryOffsets(zip).at(entry) + localField, width, value);
}

// The zip with the change made, written to the scratch folder and opened by reader.
void OpenChanged(const ScratchDir& dir, std::vector<char> zip,
                 const std::function<void(std::vector<char>&)>& change, AArchiveZipReader& reader)
{
    change(zip);
    zorvane_test::WriteFileBytes(dir / "case.zip", zip);
    ASSERT_TRUE(reader.Create(APath(dir / "case.zip")));
}

struct Layout
{
    const char* what;
    std::function<void(std::vector<char>&)> apply;
    bool valid;
};

const Layout Layouts[] = {
    {"two directory records for one local header",
     [](std::vector<char>& z) {
         SetField(z, Record(z, 1) + D::LocalHeaderOffset, 4,
                  Field(z, Record(z, 0) + D::LocalHeaderOffset, 4));
     },
     false},
    {"a local header inside another entry's data",
     [](std::vector<char>& z) {
         SetField(z, Record(z, 1) + D::LocalHeaderOffset, 4,
                  zorvane_test::EntryData(z, zorvane_test::EntryOffsets(z)[0]) + 8);
     },
     false},
    {"data running into the next local header",
     [](std::vector<char>& z) { SetBothFields(z, 0, D::CompressedSize, L::CompressedSize, 4, 41); },
     false},
    {"the last data running into the central directory",
     [](std::vector<char>& z) { SetBothFields(z, 2, D::CompressedSize, L::CompressedSize, 4, 41); },
     false},
    {"a local header inside the central directory",
     [](std::vector<char>& z) {
         SetField(z, Record(z, 2) + D::LocalHeaderOffset, 4, zorvane_test::Directory(z) + 4);
     },
     false},
    {"entries listed in another order than they lie",
     [](std::vector<char>& z) {
         const std::size_t first = Record(z, 0), last = Record(z, 2), size = Record(z, 1) - first;
         std::swap_ranges(z.begin() + first, z.begin() + first + size, z.begin() + last);
     },
     true},
};

TEST(ZipOverlappingEntries, ZipsWhoseEntriesShareBytesAreRefused)
{
    ScratchDir dir;
    const std::vector<char> good = StoredZip(dir);
    for (const Layout& layout : Layouts)
    {
        AArchiveZipReader reader;
        OpenChanged(dir, good, layout.apply, reader);
        EXPECT_EQ(reader.IsValid(), layout.valid) << layout.what;
        for (const char* name : {"x", "y", "z"})
        {
            std::vector<char> bytes = Bytes("kept");
            EXPECT_EQ(reader.Read(bytes, name), layout.valid) << layout.what << ": " << name;
            EXPECT_EQ(bytes, layout.valid ? Bytes(std::string(40, name[0])) : Bytes("kept"))
                << layout.what << ": " << name;
        }
    }
}

TEST(ZipEntryMethods, OnlyStoredAndDeflatedEntriesAreRead)
{
    // bzip2 and lzma entries, each of data that does not shrink (so the compressed bytes are at
    // least as many as the entry's) and of data that does, beside a stored and a deflated one.
    ScratchDir dir;
    zorvane_test::WriteFileBytes(dir / "noise.bin", zorvane_test::NoiseBytes(300, 9));
    ASSERT_TRUE(zorvane_test::RunPython(
        dir, "import zipfile\n"
             "noise = open('noise.bin', 'rb').read()\n"
             "with zipfile.ZipFile('methods.zip', 'w') as z:\n"
             "    for name, method in [('bzip2', zipfile.ZIP_BZIP2), ('lzma', zipfile.ZIP_LZMA)]:\n"
             "        z.writestr(name + '-noise', noise, method)\n"
             "        z.writestr(name + '-text', b'text ' * 100, method)\n"
             "    z.writestr('stored', noise, zipfile.ZIP_STORED)\n"
             "    z.writestr('deflated', b'text ' * 100, zipfile.ZIP_DEFLATED)\n"
             "i = zipfile.ZipFile('methods.zip').getinfo('bzip2-noise')\n"
             "assert i.compress_size >= i.file_size\n"));
    AArchiveZipReader reader;
    ASSERT_TRUE(reader.Create(APath(dir / "methods.zip")));
    ASSERT_TRUE(reader.IsValid());
    for (const char* name : {"bzip2-noise", "bzip2-text", "lzma-noise", "lzma-text"})
    {
        std::vector<char> bytes = Bytes("kept");
        EXPECT_FALSE(reader.Read(bytes, name)) << name;
        EXPECT_EQ(bytes, Bytes("kept")) << name;
    }
    std::vector<char> bytes;
    EXPECT_TRUE(reader.Read(bytes, "stored"));
    EXPECT_EQ(bytes, zorvane_test::NoiseBytes(300, 9));
    EXPECT_TRUE(reader.Read(bytes, "deflated"));
    EXPECT_EQ(bytes.size(), 500u);
}

TEST(ZipEntryChecks, StoredEntriesAreCheckedAgainstTheirCrcAndBytes)
{
    struct Damage
    {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    const Damage damages[] = {
        {"a byte of the data flipped",
         [](std::vector<char>& z) {
             z[zorvane_test::EntryData(z, zorvane_test::EntryOffsets(z)[1]) + 3] ^= 1;
         }},
        {"declared larger than its stored bytes",
         [](std::vector<char>& z) {
             SetBothFields(z, 1, D::UncompressedSize, L::UncompressedSize, 4, 41);
         }},
        {"declared smaller than its stored bytes",
         [](std::vector<char>& z) {
             SetBothFields(z, 1, D::UncompressedSize, L::UncompressedSize, 4, 39);
         }},
    };
    ScratchDir dir;
    const std::vector<char> good = StoredZip(dir);
    for (const Damage& damage : damages)
    {
        AArchiveZipReader reader;
        OpenChanged(dir, good, damage.apply, reader);
        ASSERT_TRUE(reader.IsValid()) << damage.what;
        std::vector<char> bytes = Bytes("kept");
        EXPECT_FALSE(reader.Read(bytes, "y")) << damage.what;
        EXPECT_EQ(bytes, Bytes("kept")) << damage.what;
        EXPECT_TRUE(reader.Read(bytes, "z")) << damage.what;
        EXPECT_EQ(bytes, Bytes(std::string(40, 'z'))) << damage.what;
    }
}

// A read-only stream of the given size holding the given pieces at their positions and zeros
// everywhere else, so that a zip far larger than memory or disk costs neither.
class SparseStreamBuffer : public std::streambuf
{
public:
    SparseStreamBuffer(std::uint64_t size, std::map<std::uint64_t, std::string> pieces)
        : m_Size(size), m_Pieces(std::move(pieces))
    {
    }

protected:
    pos_type seekoff(off_type offset, std::ios::seekdir way, std::ios::openmode) override
    {
        const std::int64_t base = way == std::ios::beg   ? 0
                                  : way == std::ios::end ? std::int64_t(m_Size)
                                                         : std::int64_t(Position());
        return seekpos(pos_type(base + offset), std::ios::in);
    }
    pos_type seekpos(pos_type position, std::ios::openmode) override
    {
        if (off_type(position) < 0 || std::uint64_t(off_type(position)) > m_Size)
            return pos_type(off_type(-1));
        m_Start = std::uint64_t(off_type(position));
        setg(m_Window, m_Window, m_Window);
        return position;
    }
    int_type underflow() override
    {
        m_Start = Position();
        if (m_Start >= m_Size)
            return traits_type::eof();
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof m_Window, m_Size - m_Start));
        std::fill(m_Window, m_Window + n, '\0');
        for (const auto& piece : m_Pieces)
        {
            const std::uint64_t from = std::max(piece.first, m_Start);
            const std::uint64_t to = std::min(piece.first + piece.second.size(), m_Start + n);
            if (from < to)
                std::copy(piece.second.begin() + (from - piece.first),
                          piece.second.begin() + (to - piece.first), m_Window + (from - m_Start));
        }
        setg(m_Window, m_Window, m_Window + n);
        return traits_type::to_int_type(m_Window[0]);
    }

private:
    std::uint64_t Position() const { return m_Start + std::uint64_t(gptr() - eback()); }

    std::uint64_t m_Size;
    std::map<std::uint64_t, std::string> m_Pieces;
    std::uint64_t m_Start = 0;
    char m_Window[4096];
};

std::string Field64(std::size_t width, std::uint64_t value)
{
    std::string bytes(width, '\0');
    SetZipField(&bytes[0], static_cast<int>(width), value);
    return bytes;
}

TEST(ZipEntryChecks, SizeBeyondMemoryFailsTheReadWithoutAnException)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the process on an allocation beyond its limit";
#endif
    // A stored entry of 256 TiB, more than the address space holds, at the start of a stream
    // that ends in its 64-bit directory record and end records.
    const std::uint64_t size = std::uint64_t(1) << 48;
    const std::string name = "huge";
    std::string local = Field64(4, L::Signature) + Field64(2, 45) + Field64(2, 0) + Field64(2, 0) +
                        Field64(4, 0) + Field64(4, 0) + Field64(4, ZipValue::Marker32) +
                        Field64(4, ZipValue::Marker32) + Field64(2, name.size()) + Field64(2, 20) +
                        name + Field64(2, 1) + Field64(2, 16) + Field64(8, size) + Field64(8, size);
    const std::uint64_t directoryOffset = local.size() + size;
    const std::string record =
        Field64(4, D::Signature) + Field64(2, 45) + Field64(2, 45) + Field64(2, 0) + Field64(2, 0) +
        Field64(4, 0) + Field64(4, 0) + Field64(4, ZipValue::Marker32) +
        Field64(4, ZipValue::Marker32) + Field64(2, name.size()) + Field64(2, 20) + Field64(2, 0) +
        Field64(2, 0) + Field64(2, 0) + Field64(4, 0) + Field64(4, 0) + name + Field64(2, 1) +
        Field64(2, 16) + Field64(8, size) + Field64(8, size);
    const std::uint64_t end64Offset = directoryOffset + record.size();
    const std::string end64 = Field64(4, Zip64EndRecord::Signature) + Field64(8, 44) +
                              Field64(2, 45) + Field64(2, 45) + Field64(4, 0) + Field64(4, 0) +
                              Field64(8, 1) + Field64(8, 1) + Field64(8, record.size()) +
                              Field64(8, directoryOffset);
    const std::string locator = Field64(4, Zip64Locator::Signature) + Field64(4, 0) +
                                Field64(8, end64Offset) + Field64(4, 1);
    const std::string end = Field64(4, ZipEndRecord::Signature) + Field64(4, 0) + Field64(2, 1) +
                            Field64(2, 1) + Field64(4, record.size()) +
                            Field64(4, ZipValue::Marker32) + Field64(2, 0);
    const std::string tail = record + end64 + locator + end;
    SparseStreamBuffer buffer(directoryOffset + tail.size(), {{0, local}, {directoryOffset, tail}});
    std::istream stream(&buffer);
    AArchiveZipReaderImpl reader(stream);
    ASSERT_TRUE(reader.IsValid());
    std::vector<char> bytes = Bytes("kept");
    EXPECT_FALSE(reader.Read(bytes, name));
    EXPECT_EQ(bytes, Bytes("kept"));
}

}  // namespace
