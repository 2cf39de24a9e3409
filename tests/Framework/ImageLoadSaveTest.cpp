// Loading images from files, memory and raw rows, what a failed load leaves behind, and PNG
// output to files and memory.
#include "Framework/ImageTestFiles.h"
#include "Framework/ImageTestUtil.h"

#include <climits>
#include <cstdint>
#include <new>

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;
namespace fs = std::filesystem;

namespace {

using ImageLoad = ImageTest;

// The file is named .txt but holds a PNG, so the load can succeed only by looking at the bytes.
// The path is joined with a backslash, which has to work as a separator too.
TEST_F(ImageLoad, FileFormatIsToldByContentAndBackslashesSeparate)
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the load opens the file.
    std::ofstream(scratch / "picture.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(kRgbaPng), sizeof kRgbaPng);
    AImage image;
    ASSERT_TRUE(image.LoadImageA(scratch.string() + "\\picture.txt"));
    EXPECT_EQ(3, image.Width());
    EXPECT_EQ(32, image.BPP());
    // One row is 3 pixels x 4 bytes = 12 bytes.
    EXPECT_EQ((std::vector<uint8_t>{15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}),
              MemoryRow(image, 0));
}

// A failed file load drops the pixels held before, whereas a failed memory load keeps them. Each
// path starts from a freshly loaded grey image, so the emptiness comes from that path's own
// failure.
TEST_F(ImageLoad, FailedFileLoadEmptiesTheImage)
{
    std::ofstream(scratch / "junk.png") << "not an image";
    const std::string paths[] = {(scratch / "missing.png").string(), (scratch / "junk.png").string(),
                                 scratch.string(), "", "bad\xff" "name.png"};
    for (const std::string& path : paths) {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        EXPECT_FALSE(image.LoadImageA(path)) << path;
        EXPECT_FALSE(image.IsValid()) << path;
        EXPECT_EQ(nullptr, image.GetBits()) << path;
    }
}

// A caller may go on using the old image, and even a pointer from GetBits, after a failed memory
// load: the same buffer has to be in place, not an equal copy.
TEST_F(ImageLoad, FailedMemoryLoadKeepsTheImage)
{
    std::vector<char> truncated = Bytes(kPalettePng);
    // Half a PNG still begins with a valid signature, so this input passes a signature check and
    // fails only later, when the data runs out.
    truncated.resize(truncated.size() / 2);
    std::vector<char> damaged = Bytes(kPalettePng);
    damaged[1] = 'Q';  // the signature no longer names PNG
    const std::vector<char> inputs[] = {{}, {'x', 'y', 'z'}, truncated, damaged};
    for (const std::vector<char>& bytes : inputs) {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        const unsigned char* bits = image.GetBits();
        EXPECT_FALSE(image.LoadFromMemory(bytes)) << bytes.size();
        EXPECT_TRUE(image.IsValid());
        EXPECT_EQ(bits, image.GetBits());
        EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), MemoryRow(image, 0));
    }
}

// The pixel format has to follow each load, from 24-bit colour to 8-bit grey and back, whether the
// new pixels come from a PNG or from raw rows.
TEST_F(ImageLoad, SuccessfulLoadReplacesTheImage)
{
    AImage image;
    ASSERT_TRUE(Load(image, kPalettePng));
    ASSERT_EQ(qor::PF_B8G8R8, image.GetPixelFormat());
    ASSERT_TRUE(Load(image, kGreyPng));
    EXPECT_EQ(qor::PF_L8, image.GetPixelFormat()) << "the old image's format was kept";
    // 3 x 2 pixels x 3 bytes = 18.
    std::vector<unsigned char> raw(18, 1);
    ASSERT_TRUE(image.LoadFromRawBits(raw.data(), 3, 2, 24));
    EXPECT_EQ(qor::PF_B8G8R8, image.GetPixelFormat());
}

// A buffer whose length does not fit the stream's 32-bit count is refused, not read cut short:
// here the first bytes are a whole PNG that a shortened length would load.
TEST_F(ImageLoad, MemoryBeyondFourGigabytesIsRefused)
{
    std::vector<char> huge;
    try {
        // The low 32 bits of this length are exactly sizeof kRgbaPng, the length a narrowing cast
        // would pass on.
        huge.resize((std::size_t(1) << 32) + sizeof kRgbaPng);
    } catch (const std::bad_alloc&) {
        GTEST_SKIP() << "no memory for a buffer of 4 GiB";
    }
    std::copy(kRgbaPng, kRgbaPng + sizeof kRgbaPng, huge.begin());
    AImage image;
    EXPECT_FALSE(image.LoadFromMemory(huge));
    EXPECT_FALSE(image.IsValid());
}

using ImageRawBits = ImageTest;

// Source rows follow each other without padding: 3 pixels x 3 bytes = 9, so the second row starts
// at offset 9 with the value 10. Rows padded to four bytes would take 12 each, and the second
// would wrongly start with 13.
TEST_F(ImageRawBits, RowsArePackedAndTheFirstBecomesTheBottom)
{
    std::vector<unsigned char> bits(18);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<unsigned char>(i + 1);
    AImage image;
    ASSERT_TRUE(image.LoadFromRawBits(bits.data(), 3, 2, 24));
    EXPECT_EQ(3, image.Width());
    EXPECT_EQ(2, image.Height());
    EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + 9), MemoryRow(image, 0));
    EXPECT_EQ(std::vector<uint8_t>(bits.begin() + 9, bits.end()), MemoryRow(image, 1));
}

// A row of 8 one-bit pixels is one byte. All three rows are expected to hold the first source
// byte, 0xA5, and 0x3C turns up in none of them, so the source is not stepped through here as it
// is at 24 bits.
TEST_F(ImageRawBits, BelowEightBitsEveryRowRepeatsTheFirst)
{
    unsigned char bits[2] = {0xA5, 0x3C};
    AImage image;
    ASSERT_TRUE(image.LoadFromRawBits(bits, 8, 3, 1));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ((std::vector<uint8_t>{0xA5}), MemoryRow(image, row)) << row;
}

TEST_F(ImageRawBits, RefusedShapesKeepTheImage)
{
    // INT_MAX / 3 + 1 is 715827883, the smallest width whose 24-bit step overflows: times 3 it
    // gives 2147483649, two more than INT_MAX.
    struct Case {
        int width, height, bpp;
    };
    // The last rows' steps (width x bytes per pixel) do not fit an int.
    const Case cases[] = {{0, 2, 24},      {3, 0, 24}, {-3, 2, 24},
                          {3, -2, 24},     {0, 0, 8},  {INT_MAX, 1, 32},
                          {INT_MAX / 3 + 1, 1, 24}};
    // Only 32 bytes, so the huge widths must be refused before any source row is read.
    unsigned char bits[32] = {};
    for (const Case& c : cases) {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        EXPECT_FALSE(image.LoadFromRawBits(bits, c.width, c.height, c.bpp))
            << c.width << " x " << c.height << " x " << c.bpp;
        EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), MemoryRow(image, 0));
    }
}

using ImageSave = ImageTest;

TEST_F(ImageSave, FileIsPngWhateverTheExtension)
{
    AImage image;
    ASSERT_TRUE(Load(image, kPalettePng));
    // Each file is written through a backslash path and read back through a filesystem path, which
    // also shows that both name the same file.
    for (const char* name : {"out.png", "out.jpg", "out.bmp", "out"}) {
        ASSERT_TRUE(image.SaveImage(scratch.string() + "\\" + name)) << name;
        ExpectPng(FileBytes(scratch / name));
        AImage back;
        ASSERT_TRUE(back.LoadImageA((scratch / name).string()));
        EXPECT_EQ(qor::PF_B8G8R8, back.GetPixelFormat());
        EXPECT_EQ((std::vector<uint8_t>{170, 60, 50, 40, 180, 30, 20, 10, 200}),
                  MemoryRow(back, 0));
    }
}

TEST_F(ImageSave, MemoryHoldsExactlyThePngFile)
{
    AImage image;
    ASSERT_TRUE(Load(image, kRgbaPng));
    // Larger than the PNG, so SaveToMemory has to shrink the vector as well as fill it; leftover
    // 0xEE bytes would break the check of the ending.
    std::vector<unsigned char> bytes(100000, 0xEE);
    ASSERT_TRUE(image.SaveToMemory(bytes));
    ExpectPng(bytes);
    // A PNG ends with its IEND chunk, whose last eight bytes are the type and the checksum.
    const uint8_t end[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Stops the test before bytes.end() - sizeof end could point in front of the buffer.
    ASSERT_GT(bytes.size(), sizeof end);
    EXPECT_TRUE(std::equal(end, end + sizeof end, bytes.end() - sizeof end));

    AImage back;
    ASSERT_TRUE(back.LoadFromMemory(std::vector<char>(bytes.begin(), bytes.end())));
    EXPECT_EQ(MemoryRow(image, 0), MemoryRow(back, 0));
    EXPECT_EQ(MemoryRow(image, 1), MemoryRow(back, 1));
}

// The two refusals treat the caller's vector differently: an image that never held anything leaves
// its five bytes alone, while one whose conversion failed empties it. Callers must check the
// result, not the vector's size.
TEST_F(ImageSave, NothingToSaveTouchesNothing)
{
    AImage empty;
    const std::vector<unsigned char> before(5, 0xEE);
    std::vector<unsigned char> bytes = before;
    EXPECT_FALSE(empty.SaveImage((scratch / "empty.png").string()));
    EXPECT_FALSE(empty.SaveToMemory(bytes));
    EXPECT_EQ(before, bytes);

    // A conversion that failed leaves no pixels: no file is created and no bytes come back.
    AImage failed;
    ASSERT_TRUE(Load(failed, kGrey16Png));
    failed.To24Bit();
    EXPECT_FALSE(failed.SaveImage((scratch / "failed.png").string()));
    EXPECT_FALSE(failed.SaveToMemory(bytes));
    EXPECT_TRUE(bytes.empty());
    // Covers both failed SaveImage calls: neither may leave even an empty file behind.
    EXPECT_TRUE(fs::is_empty(scratch));
}

}  // namespace
