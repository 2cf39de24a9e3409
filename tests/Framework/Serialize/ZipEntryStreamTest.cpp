// The zip entry reader and writer on streams: streams that hold no zip, names stored byte for
// byte, and streams that fail or throw while a zip is written.
#include "Framework/ZipTestUtil.h"

#include "ZorvanePoco/AArchiveZipReaderImpl.h"
#include "ZorvanePoco/AArchiveZipWriterImpl.h"

#include <sstream>
#include <streambuf>

using namespace Zorvane;
using zorvane_test::Bytes;

namespace
{

// A zip of the given entries, written to memory.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::ostringstream out;
    {
        AArchiveZipWriterImpl zip(out);
        EXPECT_TRUE(zip.IsValid());
        for (const auto& entry : entries)
        {
            std::vector<char> bytes = Bytes(entry.second);
            EXPECT_TRUE(zip.Write(bytes, entry.first)) << entry.first.size();
        }
    }
    return out.str();
}

// An output buffer that takes a fixed number of bytes and then fails; optionally it cannot
// seek at all, as a pipe.
class LimitedBuffer : public std::streambuf
{
public:
    explicit LimitedBuffer(std::size_t room, bool seekable = true)
        : m_Room(room), m_Seekable(seekable)
    {
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (m_Written == m_Room)
            return traits_type::eof();
        ++m_Written;
        return c;
    }
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override
    {
        if (!m_Seekable)
            return pos_type(off_type(-1));
        const off_type base = dir == std::ios::beg ? 0 : off_type(m_Written);
        return pos_type(base + off);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode) override
    {
        return m_Seekable ? pos : pos_type(off_type(-1));
    }

private:
    std::size_t m_Room;
    bool m_Seekable;
    std::size_t m_Written = 0;
};

TEST(ZipEntryStreamReader, StreamsThatHoldNoZip)
{
    const std::string endRecordOnly("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
    // One entry counted in a directory of no bytes.
    std::string emptyDirectory = ZipOf({{"a", "abc"}});
    emptyDirectory.replace(emptyDirectory.size() - 10, 4, std::string(4, '\0'));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "just some text"},
        {"signature alone", "PK\x05\x06"},
        {"end record without its last byte", endRecordOnly.substr(0, 21)},
        {"local header without a directory", ZipOf({{"a", "abc"}}).substr(0, 40)},
        {"entries in an empty directory", emptyDirectory},
    };
    for (const auto& c : cases)
    {
        for (bool throwing : {false, true})
        {
            std::istringstream in(c.second);
            if (throwing)
                in.exceptions(std::ios::failbit | std::ios::badbit);
            AArchiveZipReaderImpl zip(in);
            EXPECT_FALSE(zip.IsValid()) << c.first;
            std::vector<char> bytes = Bytes("kept");
            EXPECT_FALSE(zip.Read(bytes, "a")) << c.first;
            EXPECT_EQ(bytes, Bytes("kept")) << c.first;
        }
    }
    // A broken stream, and one without a buffer at all.
    std::istringstream broken(ZipOf({{"a", "abc"}}));
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(AArchiveZipReaderImpl(broken).IsValid());
    std::istream unbuffered(nullptr);
    EXPECT_FALSE(AArchiveZipReaderImpl(unbuffered).IsValid());
    // The bare end record is an empty zip.
    std::istringstream empty(endRecordOnly);
    AArchiveZipReaderImpl zip(empty);
    EXPECT_TRUE(zip.IsValid());
    std::vector<char> bytes;
    EXPECT_FALSE(zip.Read(bytes, ""));
}

TEST(ZipEntryStreamNames, StoredAndFoundByteForByte)
{
    const std::vector<std::string> names = {"plain",  "a//b", "/abs",     "../x",
                                            "dir\\f", "",     "trail/",   "  spaced  ",
                                            "A",      "a",    "\xff\xfe", std::string(0xFFFF, 'n')};
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i], "entry " + std::to_string(i)});
    std::istringstream in(ZipOf(entries));
    AArchiveZipReaderImpl zip(in);
    ASSERT_TRUE(zip.IsValid());
    for (const auto& entry : entries)
    {
        std::vector<char> bytes;
        EXPECT_TRUE(zip.Read(bytes, entry.first)) << entry.first.substr(0, 20);
        EXPECT_EQ(bytes, Bytes(entry.second)) << entry.first.substr(0, 20);
    }
    std::vector<char> bytes;
    for (const char* other : {"abs", "a/b", "x", "dir/f", "trail", "spaced"})
        EXPECT_FALSE(zip.Read(bytes, other)) << other;
}

TEST(ZipEntryStreamNames, NamesAZipCannotHoldAreRefused)
{
    std::ostringstream out;
    AArchiveZipWriterImpl zip(out);
    std::vector<char> bytes = Bytes("x");
    EXPECT_FALSE(zip.Write(bytes, std::string("a\0b", 3)));
    EXPECT_FALSE(zip.Write(bytes, std::string(0x10000, 'n')));
    EXPECT_TRUE(zip.IsValid());
    EXPECT_TRUE(zip.Write(bytes, "a"));
}

TEST(ZipEntryStreamWriter, FailingStreamsNeverThrow)
{
    const std::vector<char> big = zorvane_test::NoiseBytes(100000);
    // Room for nothing, for part of the first entry, and for all entries but not the directory.
    for (std::size_t room : {std::size_t(0), std::size_t(1000), big.size() + 200})
    {
        for (bool throwing : {false, true})
        {
            LimitedBuffer buffer(room);
            std::ostream out(&buffer);
            if (throwing)
                out.exceptions(std::ios::failbit | std::ios::badbit);
            auto zip = std::make_unique<AArchiveZipWriterImpl>(out);
            std::vector<char> bytes = big;
            const bool written = zip->Write(bytes, "big");
            EXPECT_EQ(written, room > big.size()) << room;
            EXPECT_EQ(zip->IsValid(), written) << room;
            EXPECT_NO_THROW(zip.reset()) << room;
        }
    }
    // Without seeking, an entry's header can only be completed while it is still buffered:
    // small entries are written, a large one fails instead of leaving a broken entry.
    LimitedBuffer pipe(std::size_t(64) << 20, false);
    std::ostream piped(&pipe);
    auto pipedZip = std::make_unique<AArchiveZipWriterImpl>(piped);
    std::vector<char> small = Bytes("small entry");
    EXPECT_TRUE(pipedZip->Write(small, "small"));
    std::vector<char> large = zorvane_test::NoiseBytes(std::size_t(3) << 20);
    EXPECT_FALSE(pipedZip->Write(large, "large"));
    EXPECT_FALSE(pipedZip->IsValid());
    EXPECT_NO_THROW(pipedZip.reset());

    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    AArchiveZipWriterImpl zip(bad);
    EXPECT_FALSE(zip.IsValid());
    std::vector<char> bytes = Bytes("x");
    EXPECT_FALSE(zip.Write(bytes, "x"));
}

}  // namespace
