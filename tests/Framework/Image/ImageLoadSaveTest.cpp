// Loading images from files, memory and raw rows, what a failed load leaves behind, and PNG
// output to files and memory.
#include "Framework/ChildProcessTestUtil.h"
#include "ImageTestFiles.h"
#include "ImageTestUtil.h"

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <new>

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;
namespace fs = std::filesystem;

namespace
{

using ImageLoad = ImageTest;

TEST_F(ImageLoad, FileFormatIsToldByContentAndBackslashesSeparate)
{
    // PNG bytes under a text extension: a loader that chose the format by name would refuse them.
    std::ofstream(scratch / "picture.txt", std::ios::binary)
        .write(kRgbaPng.data(), kRgbaPng.size());
    AImage image;
    ASSERT_TRUE(image.LoadImageA(scratch.string() + "\\picture.txt"));
    EXPECT_EQ(3, image.Width());
    EXPECT_EQ(32, image.BPP());
    // Memory order is blue, green, red, alpha, so 15, 14, 13, 16 is the pixel with red 13, green
    // 14, blue 15 and alpha 16.
    EXPECT_EQ((std::vector<uint8_t>{15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}),
              MemoryRow(image, 0));
}

TEST_F(ImageLoad, FailedFileLoadEmptiesTheImage)
{
    std::ofstream(scratch / "junk.png") << "not an image";
    // In turn: no such file, a file that is no image, a directory, an empty path, and a name with
    // a byte that is not valid UTF-8.
    const std::string paths[] = {(scratch / "missing.png").string(),
                                 (scratch / "junk.png").string(), scratch.string(), "",
                                 "bad\xff"
                                 "name.png"};
    for (const std::string& path : paths)
    {
        AImage image;
        // The image starts out full, so the checks below show that a failed file load drops the
        // old picture. A failed load from memory keeps it.
        ASSERT_TRUE(Load(image, kGreyPng));
        EXPECT_FALSE(image.LoadImageA(path)) << path;
        EXPECT_FALSE(image.IsValid()) << path;
        EXPECT_EQ(nullptr, image.GetBits()) << path;
    }
}

TEST_F(ImageLoad, WhatIsNoRegularFileIsRefusedAtOnce)
{
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. "/dev/zero" is the other trap: it can be read without end.
    ASSERT_EQ(::mkfifo((scratch / "pipe.png").c_str(), 0600), 0);
    // Apart, so that a load waiting for the pipe's writer fails the test instead of hanging it.
    const int outcome = zorvane_test::RunInChild([&] {
        int loaded = 0;
        for (const std::string& path : {(scratch / "pipe.png").string(), std::string("/dev/zero")})
        {
            AImage image;
            // Adds 0 when all three conditions hold, in this order: the grey picture loads, the
            // path is refused, the image is then empty. Otherwise it adds 1, so the child's result
            // is the number of paths that went wrong.
            loaded += Load(image, kGreyPng) && !image.LoadImageA(path) && !image.IsValid() ? 0 : 1;
        }
        return loaded;
    });
    EXPECT_EQ(outcome, 0);
}

TEST_F(ImageLoad, FailedMemoryLoadKeepsTheImage)
{
    std::vector<char> truncated = Bytes(kPalettePng);
    // The first half keeps a good signature, so the load gets past format detection and has to
    // fail later, while decoding. The damaged copy fails on the signature itself.
    truncated.resize(truncated.size() / 2);
    std::vector<char> damaged = Bytes(kPalettePng);
    damaged[1] = 'Q';  // the signature no longer names PNG
    const std::vector<char> inputs[] = {{}, {'x', 'y', 'z'}, truncated, damaged};
    for (const std::vector<char>& bytes : inputs)
    {
        AImage image;
        ASSERT_TRUE(Load(image, kGreyPng));
        // An unchanged address shows that the old bitmap was left in place, not dropped and
        // rebuilt.
        const unsigned char* bits = image.GetBits();
        EXPECT_FALSE(image.LoadFromMemory(bytes)) << bytes.size();
        EXPECT_TRUE(image.IsValid());
        EXPECT_EQ(bits, image.GetBits());
        EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), MemoryRow(image, 0));
    }
}

TEST_F(ImageLoad, SuccessfulLoadReplacesTheImage)
{
    AImage image;
    ASSERT_TRUE(Load(image, kPalettePng));
    // The question makes the format known, so a load that forgot to reset it would go on answering
    // with the old one.
    ASSERT_EQ(qor::PF_B8G8R8, image.GetPixelFormat());
    ASSERT_TRUE(Load(image, kGreyPng));
    EXPECT_EQ(qor::PF_L8, image.GetPixelFormat()) << "the old image's format was kept";
    // 3 x 2 pixels of 3 bytes each make 18 bytes.
    std::vector<unsigned char> raw(18, 1);
    ASSERT_TRUE(image.LoadFromRawBits(raw.data(), 3, 2, 24));
    EXPECT_EQ(qor::PF_B8G8R8, image.GetPixelFormat());
}

// A buffer whose length does not fit the stream's 32-bit count is refused, not read cut short:
// here the first bytes are a whole PNG that a shortened length would load.
TEST_F(ImageLoad, MemoryBeyondFourGigabytesIsRefused)
{
    std::vector<char> huge;
    try
    {
        // Kept to its low 32 bits, this length is exactly kRgbaPng.size(). The resize also fills
        // the whole buffer, so it needs that much memory, and a machine without it skips the test.
        huge.resize((std::size_t(1) << 32) + kRgbaPng.size());
    }
    catch (const std::bad_alloc&)
    {
        GTEST_SKIP() << "no memory for a buffer of 4 GiB";
    }
    std::copy(kRgbaPng.begin(), kRgbaPng.end(), huge.begin());
    AImage image;
    EXPECT_FALSE(image.LoadFromMemory(huge));
    EXPECT_FALSE(image.IsValid());
}

using ImageRawBits = ImageTest;

TEST_F(ImageRawBits, RowsArePackedAndTheFirstBecomesTheBottom)
{
    // Two rows of 3 pixels at 3 bytes, with no padding between them. The values run from 1 to 18,
    // so 1 to 9 must turn up in the first row of memory and 10 to 18 in the second.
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

TEST_F(ImageRawBits, BelowEightBitsEveryRowRepeatsTheFirst)
{
    // Eight pixels of 1 bit fill one byte per row. Three rows are asked of a two-byte buffer, so a
    // step of one byte per row would run past its end; instead 0xA5 is read for each row and 0x3C
    // is not used.
    unsigned char bits[2] = {0xA5, 0x3C};
    AImage image;
    ASSERT_TRUE(image.LoadFromRawBits(bits, 8, 3, 1));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ((std::vector<uint8_t>{0xA5}), MemoryRow(image, row)) << row;
}

TEST_F(ImageRawBits, RefusedShapesKeepTheImage)
{
    struct Case
    {
        int width, height, bpp;
    };
    // The last rows' steps (width x bytes per pixel) do not fit an int.
    const Case cases[] = {{0, 2, 24},
                          {3, 0, 24},
                          {-3, 2, 24},
                          {3, -2, 24},
                          {0, 0, 8},
                          {INT_MAX, 1, 32},
                          {INT_MAX / 3 + 1, 1, 24}};
    // Far smaller than the widest shapes, so these must be refused before any pixel is read. With
    // a 32-bit int, INT_MAX / 3 + 1 is 715827883, and three times that is 2147483649, two more
    // than fits.
    unsigned char bits[32] = {};
    for (const Case& c : cases)
    {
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
    for (const char* name : {"out.png", "out.jpg", "out.bmp", "out"})
    {
        ASSERT_TRUE(image.SaveImage(scratch.string() + "\\" + name)) << name;
        EXPECT_TRUE(IsPng(FileBytes(scratch / name)));
        AImage back;
        ASSERT_TRUE(back.LoadImageA((scratch / name).string()));
        // The question turns a palette into 24-bit colours, so the row below compares as blue,
        // green, red whether the file holds indices or colours.
        EXPECT_EQ(qor::PF_B8G8R8, back.GetPixelFormat());
        EXPECT_EQ((std::vector<uint8_t>{170, 60, 50, 40, 180, 30, 20, 10, 200}),
                  MemoryRow(back, 0));
    }
}

TEST_F(ImageSave, MemoryHoldsExactlyThePngFile)
{
    AImage image;
    ASSERT_TRUE(Load(image, kRgbaPng));
    // Starts longer than the PNG and full of another value: if the vector were not cut to the
    // encoded size, its last bytes would be 0xEE and the check of the ending would fail.
    std::vector<unsigned char> bytes(100000, 0xEE);
    ASSERT_TRUE(image.SaveToMemory(bytes));
    EXPECT_TRUE(IsPng(bytes));
    // The name and checksum of the IEND chunk, which closes every PNG.
    const uint8_t end[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Must hold before the end is compared, or the iterator below would start before the first
    // byte.
    ASSERT_GT(bytes.size(), sizeof end);
    EXPECT_TRUE(std::equal(end, end + sizeof end, bytes.end() - sizeof end));

    AImage back;
    ASSERT_TRUE(back.LoadFromMemory(std::vector<char>(bytes.begin(), bytes.end())));
    EXPECT_EQ(MemoryRow(image, 0), MemoryRow(back, 0));
    EXPECT_EQ(MemoryRow(image, 1), MemoryRow(back, 1));
}

TEST_F(ImageSave, NothingToSaveTouchesNothing)
{
    AImage empty;
    const std::vector<unsigned char> before(5, 0xEE);
    std::vector<unsigned char> bytes = before;
    EXPECT_FALSE(empty.SaveImage((scratch / "empty.png").string()));
    EXPECT_FALSE(empty.SaveToMemory(bytes));
    EXPECT_EQ(before, bytes);
    // No file may appear, neither the named one nor a temporary one beside it.
    EXPECT_TRUE(fs::is_empty(scratch));

    // Nor over an earlier file.
    AImage earlier;
    ASSERT_TRUE(Load(earlier, kGreyPng));
    ASSERT_TRUE(earlier.SaveImage((scratch / "earlier.png").string()));
    const std::vector<uint8_t> earlierFile = FileBytes(scratch / "earlier.png");
    EXPECT_FALSE(empty.SaveImage((scratch / "earlier.png").string()));
    EXPECT_EQ(FileBytes(scratch / "earlier.png"), earlierFile);
    // The folder still holds the earlier file and nothing else, so the refused save left no
    // temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

TEST_F(ImageSave, ABitmapTheConversionLeftAsItWasStillSaves)
{
    // 16-bit grey has no 24-bit form: after To24Bit the picture is still there to save.
    AImage image;
    ASSERT_TRUE(Load(image, kGrey16Png));
    // Taken before the conversion, so the saved file is compared with the original pixels.
    const std::vector<uint8_t> bottom = MemoryRow(image, 0);
    image.To24Bit();
    const std::string path = (scratch / "grey16.png").string();
    ASSERT_TRUE(image.SaveImage(path));
    AImage back;
    ASSERT_TRUE(back.LoadImageA(path));
    EXPECT_EQ(16, back.BPP());
    EXPECT_EQ(bottom, MemoryRow(back, 0));
}

// Pictures found on this machine: each saved over an earlier file holds exactly the PNG bytes
// the encoder gives in memory, and loads back as the same pixels.
TEST_F(ImageSave, RealPicturesSavedOverAnEarlierFileReadBackTheSame)
{
    std::vector<fs::path> pictures;
    std::error_code error;
    // The error code replaces exceptions, so an unreadable place ends the search and the pictures
    // found so far are used. The cap of 400 bounds the time spent searching.
    for (fs::recursive_directory_iterator
             it("/usr/share", fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end && pictures.size() < 400; it.increment(error))
    {
        if (it->path().extension() == ".png" && it->is_regular_file(error))
            pictures.push_back(it->path());
    }
    if (pictures.empty())
        GTEST_SKIP() << "no pictures under /usr/share";
    // Directory order is unspecified; sorting makes the sample below the same for the same list of
    // files.
    std::sort(pictures.begin(), pictures.end());
    const std::string path = (scratch / "picture.png").string();
    std::ofstream(path, std::ios::binary) << "an earlier file";
    int saved = 0;
    // Takes a spread of the pictures: 400 give a step of 20 and so 20 samples. Below 20 pictures
    // the division gives 0, and the minimum of 1 keeps the loop moving.
    for (std::size_t i = 0; i < pictures.size();
         i += std::max<std::size_t>(1, pictures.size() / 20))
    {
        AImage image;
        // A picture the library cannot read is passed over; the count after the loop makes sure
        // that at least one was really tested.
        if (!image.LoadImageA(pictures[i].string()))
            continue;
        std::vector<unsigned char> encoded;
        ASSERT_TRUE(image.SaveToMemory(encoded)) << pictures[i];
        ASSERT_TRUE(image.SaveImage(path)) << pictures[i];
        EXPECT_EQ(FileBytes(path), std::vector<uint8_t>(encoded.begin(), encoded.end()))
            << pictures[i];
        AImage back;
        ASSERT_TRUE(back.LoadImageA(path)) << pictures[i];
        // Size and depth are asserted first, so the loop over the rows asks only for rows that
        // both images have.
        ASSERT_EQ(image.Width(), back.Width()) << pictures[i];
        ASSERT_EQ(image.Height(), back.Height()) << pictures[i];
        ASSERT_EQ(image.BPP(), back.BPP()) << pictures[i];
        for (int row = 0; row < image.Height(); ++row)
            ASSERT_EQ(MemoryRow(image, row), MemoryRow(back, row)) << pictures[i] << " row " << row;
        ++saved;
    }
    EXPECT_GT(saved, 0);
    // However many saves went to the same path, one file remains and no temporary ones.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

}  // namespace
