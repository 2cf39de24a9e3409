// Images that go wrong: every truncation of a PNG file either fails and keeps the image as it
// was, or gives the whole picture; TGA files that end before their pixels, or hold too little
// run-length data per row, fail; saving to a full disk, a read-only directory or over a read-only
// file fails, creates nothing and keeps the earlier file.
#include "ImageTestFiles.h"
#include "ImageTestUtil.h"
#include "Support/FileModes.h"
#include "Support/Files.h"

#include <sys/stat.h>

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;

namespace
{

using ImageDamagedFiles = ImageTest;
using ImageUnwritablePlaces = ImageTest;

// Every row of pixel memory, bottom row first.
std::vector<std::vector<uint8_t>> Rows(const AImage& image)
{
    std::vector<std::vector<uint8_t>> rows;
    for (int row = 0; row < image.Height(); ++row)
        rows.push_back(MemoryRow(image, row));
    return rows;
}

TEST_F(ImageDamagedFiles, EveryTruncatedPngFailsAndKeepsTheImageOrGivesTheWholePicture)
{
    AImage whole;
    ASSERT_TRUE(Load(whole, kRgbaPng));
    const std::vector<char> file = Bytes(kRgbaPng);
    for (std::size_t n = 0; n < file.size(); ++n)
    {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        const std::vector<std::vector<uint8_t>> before = Rows(image);
        if (image.LoadFromMemory(std::vector<char>(file.begin(), file.begin() + std::ptrdiff_t(n))))
        {
            // Only the chunks after the pixel data may be missing.
            EXPECT_EQ(image.Width(), whole.Width()) << "cut after " << n << " bytes";
            EXPECT_EQ(Rows(image), Rows(whole)) << "cut after " << n << " bytes";
        }
        else
        {
            ASSERT_TRUE(image.IsValid()) << "cut after " << n << " bytes";
            EXPECT_EQ(Rows(image), before) << "cut after " << n << " bytes";
        }
    }
}

// TGA files that end before their pixel data: the header's identification field or colour map
// runs past the end. The image library's reader fails on them inside and then touches the bitmap
// it could not make. And run-length coded files with less data per row than more than one pixel:
// the reader reads them through a buffer of that size and reads past its end, steered by what it
// finds there. They must fail as plain loads, from memory and from a file; with a run of pixels
// per row the file loads.
TEST_F(ImageDamagedFiles, TgaFilesEndingBeforeTheirPixelsFail)
{
    // RLE true colour, 3 x 2, 24 bits, stored right to left, an identification field of 38 bytes.
    const std::string header = std::string("\x26\x00\x0a\xff\xff\xff\xff\x00\x00\x00\x00\x12"
                                           "\x03\x00\x02\x00\x18\x59",
                                           18);
    // Colour-mapped, 256 entries of 3 bytes, no identification field.
    const std::string mapped = std::string("\x00\x01\x01\x00\x00\x00\x01\x18\x00\x00\x00\x00"
                                           "\x02\x00\x02\x00\x08\x30",
                                           18);
    // The same run-length coded: one byte per pixel, an index into the map.
    std::string mappedRuns = mapped;
    mappedRuns[2] = '\x09';
    struct Case
    {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"identification field cut", header + "\x59", false},
        {"identification field whole, no pixels", header + std::string(38, '\0'), false},
        {"one byte of pixels", header + std::string(39, '\0'), false},
        {"one pixel's bytes per row", header + std::string(38 + 6, '\0'), false},
        {"a run of three pixels per row",
         header + std::string(38, '\0') + std::string("\x82\x01\x02\x03\x82\x04\x05\x06", 8), true},
        {"colour map cut", mapped + std::string(700, '\0'), false},
        {"colour map whole, no pixels", mapped + std::string(768, '\0'), false},
        {"one index byte per row", mappedRuns + std::string(768 + 2, '\0'), false},
        {"a run of two indices per row", mappedRuns + std::string(768, '\0') + "\x81\x05\x81\x07",
         true},
    };
    for (const Case& c : cases)
    {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        const std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(image.LoadFromMemory(bytes), c.loads) << c.what;
        EXPECT_TRUE(image.IsValid()) << c.what;

        const std::string path = (scratch / "damaged.tga").string();
        zorvane_test::WriteFileText(path, c.bytes);
        AImage fromFile;
        EXPECT_EQ(fromFile.LoadImageA(path), c.loads) << c.what;
        if (c.loads)
        {
            EXPECT_EQ(fromFile.Height(), 2) << c.what;
        }
    }
}

TEST_F(ImageUnwritablePlaces, SavingWhereNothingCanBeWrittenFails)
{
    AImage image;
    ASSERT_TRUE(Load(image, kRgbaPng));
    const std::filesystem::path readOnly = zorvane_test::MakeReadOnlyDir(scratch, "ro");
    const std::string locked = (scratch / "locked.png").string();
    ASSERT_TRUE(image.SaveImage(locked));
    const std::vector<uint8_t> earlier = FileBytes(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);

    std::vector<std::string> paths = {(readOnly / "new.png").string(), locked,
                                      (scratch / "none" / "new.png").string()};
    if (std::filesystem::exists("/dev/full"))
        paths.push_back("/dev/full");
    for (const std::string& path : paths)
    {
        zorvane_test::WithoutAdminRights user;
        EXPECT_FALSE(image.SaveImage(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
    EXPECT_FALSE(std::filesystem::exists(scratch / "none"));
    EXPECT_EQ(FileBytes(locked), earlier);
}

}  // namespace
