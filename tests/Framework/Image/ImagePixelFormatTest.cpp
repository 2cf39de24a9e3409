// Which pixel format an image reports, the conversions that answer needs (done once), the
// 24-bit conversion, and what the reported format says about the pixel memory.
#include "ImageTestFiles.h"
#include "ImageTestUtil.h"

#include "ZorvaneBase/Framework/Image/APixelFormat.h"

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;

namespace
{

// One picture file and what the image must report once its format has been asked for.
struct FormatCase
{
    const char* name;
    std::vector<char> file;
    qor::PixelFormat format;
    // Bits per pixel after the question, which may differ from the file's: the 1-bit picture is
    // expected to have 8 and the palette picture 24.
    int bppAfter;
    std::vector<uint8_t> bottomRow;  // the first row of pixel memory once the format is known

    // GoogleTest finds this by argument-dependent lookup and shows the name for a failing case;
    // without it the raw bytes of the struct would be printed.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class ImagePixelFormat : public ImageTest, public ::testing::WithParamInterface<FormatCase>
{
};

// 24- and 32-bit memory is blue, green, red (, alpha) and still goes by the names PF_B8G8R8 and
// PF_B8G8R8A8; rows run bottom-up.
INSTANTIATE_TEST_SUITE_P(
    Files, ImagePixelFormat,
    ::testing::Values(
        FormatCase{"palette",
                   Bytes(kPalettePng),
                   qor::PF_B8G8R8,
                   24,
                   {170, 60, 50, 40, 180, 30, 20, 10, 200}},
        FormatCase{"palette_alpha",
                   Bytes(kPaletteAlphaPng),
                   qor::PF_B8G8R8A8,
                   32,
                   {170, 60, 50, 0, 40, 180, 30, 128, 20, 10, 200, 255}},
        FormatCase{"black_white", Bytes(kBlackWhitePng), qor::PF_L8, 8, {0, 255, 255}},
        FormatCase{"grey", Bytes(kGreyPng), qor::PF_L8, 8, {7, 8, 9}},
        FormatCase{"rgba",
                   Bytes(kRgbaPng),
                   qor::PF_B8G8R8A8,
                   32,
                   {15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}},
        FormatCase{"grey16", Bytes(kGrey16Png), qor::PF_L16, 16, {0, 0, 1, 0, 0, 0x80}},
        FormatCase{"rgb48",
                   Bytes(kRgb48Png),
                   qor::PF_SHORT_RGB,
                   48,
                   {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF, 0xFE, 0xFF, 0xFD, 0xFF}},
        FormatCase{
            "rgb565", Bytes(kRgb565Bmp), qor::PF_R5G6B5, 16, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_P(ImagePixelFormat, NamesTheLayoutOfThePixelMemory)
{
    AImage image;
    ASSERT_TRUE(image.LoadFromMemory(GetParam().file));
    // This has to come first: the question may replace the bitmap, and the depth and row checked
    // below describe the memory after that.
    EXPECT_EQ(GetParam().format, image.GetPixelFormat());
    EXPECT_EQ(GetParam().bppAfter, image.BPP());
    EXPECT_EQ(3, image.Width());
    EXPECT_EQ(2, image.Height());
    EXPECT_EQ(1, image.Depth());
    EXPECT_EQ(GetParam().bottomRow, MemoryRow(image, 0));
}

TEST_P(ImagePixelFormat, ConvertsOnlyOnTheFirstQuestion)
{
    AImage image;
    ASSERT_TRUE(image.LoadFromMemory(GetParam().file));
    const qor::PixelFormat first = image.GetPixelFormat();
    // Taken after the first question, since that one may replace the bitmap. From here on the
    // address must stay the same, so a pointer to the pixels survives further questions.
    const unsigned char* bits = image.GetBits();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(first, image.GetPixelFormat());
        EXPECT_EQ(bits, image.GetBits()) << "the bitmap was replaced again";
    }
}

using ImageConversion = ImageTest;

TEST_F(ImageConversion, PaletteAndGreyBitmapsAreReplacedByTheAnswer)
{
    // Before the question the memory is the file's own: 8-bit indices and 1-bit rows.
    AImage palette, blackWhite;
    ASSERT_TRUE(Load(palette, kPalettePng));
    ASSERT_TRUE(Load(blackWhite, kBlackWhitePng));
    EXPECT_EQ(8, palette.BPP());
    EXPECT_EQ((std::vector<uint8_t>{2, 1, 0}), MemoryRow(palette, 0));
    EXPECT_EQ(1, blackWhite.BPP());
    // 0x60 is 0110 0000 in bits, and the three leftmost are the pixels: 0, 1, 1. After the
    // conversion the same row reads 0, 255, 255.
    EXPECT_EQ((std::vector<uint8_t>{0x60}), MemoryRow(blackWhite, 0));

    // Called for the conversion alone; the answers are not used.
    palette.GetPixelFormat();
    blackWhite.GetPixelFormat();
    // The second row of memory is the picture's top row. The indices 2, 1, 0 seen above stand for
    // the colours 170 60 50, 40 180 30 and 20 10 200, and the top row holds them in the opposite
    // order.
    EXPECT_EQ((std::vector<uint8_t>{20, 10, 200, 40, 180, 30, 170, 60, 50}), MemoryRow(palette, 1));
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 255}), MemoryRow(blackWhite, 1));
}

TEST_F(ImageConversion, To24BitDropsAlphaAndTheKnownFormat)
{
    AImage image;
    ASSERT_TRUE(Load(image, kRgbaPng));
    // The format must be known before the conversion, or the check after it could not tell a
    // forgotten answer from one that was never given.
    ASSERT_EQ(qor::PF_B8G8R8A8, image.GetPixelFormat());
    image.To24Bit();
    EXPECT_EQ(24, image.BPP());
    EXPECT_EQ(qor::PF_B8G8R8, image.GetPixelFormat());
    // The fourth byte of each pixel is gone, here 16, 20 and 24, and the other three keep their
    // order.
    EXPECT_EQ((std::vector<uint8_t>{15, 14, 13, 19, 18, 17, 23, 22, 21}), MemoryRow(image, 0));
    EXPECT_EQ((std::vector<uint8_t>{3, 2, 1, 7, 6, 5, 11, 10, 9}), MemoryRow(image, 1));
}

TEST_F(ImageConversion, ABitmapWithNo24BitFormKeepsItsPicture)
{
    // The library converts neither 16-bit grey nor floating-point bitmaps to 24 bits: the image
    // keeps its pixels, its bits per pixel and its format.
    struct Case
    {
        const char* what;
        std::vector<char> file;
        int bpp;
        qor::PixelFormat format;
    };
    // The grey picture has 2 x 2 values of 32 bits. The colour one has 2 x 1 pixels of three
    // values, hence 96 bits per pixel. Some values lie outside 0 to 1, so squeezing them into
    // bytes would lose them.
    const Case cases[] = {
        {"16-bit grey", Bytes(kGrey16Png), 16, qor::PF_L16},
        {"float grey", FloatImageFile(false, 2, 2, {0.25f, 1.5f, -2.0f, 8.0f}), 32,
         qor::PF_FLOAT32_R},
        {"float colour", FloatImageFile(true, 2, 1, {0.5f, 0.25f, 0.125f, 3.0f, 2.0f, 1.0f}), 96,
         qor::PF_FLOAT32_RGB},
    };
    for (const Case& c : cases)
    {
        AImage image;
        ASSERT_TRUE(image.LoadFromMemory(c.file)) << c.what;
        ASSERT_EQ(c.bpp, image.BPP()) << c.what;
        // Copies of all rows from before the conversion, as the bitmap itself could be replaced or
        // freed by it.
        std::vector<std::vector<uint8_t>> rows;
        for (int row = 0; row < image.Height(); ++row)
            rows.push_back(MemoryRow(image, row));
        const int width = image.Width();
        // The first pass converts with the format still unasked. The second converts again after
        // GetPixelFormat has answered, so both states are covered.
        for (int twice = 0; twice < 2; ++twice)
        {
            image.To24Bit();
            ASSERT_TRUE(image.IsValid()) << c.what;
            ASSERT_NE(nullptr, image.GetBits()) << c.what;
            EXPECT_EQ(c.bpp, image.BPP()) << c.what;
            EXPECT_EQ(width, image.Width()) << c.what;
            EXPECT_EQ(c.format, image.GetPixelFormat()) << c.what;
            for (int row = 0; row < image.Height(); ++row)
                EXPECT_EQ(rows[std::size_t(row)], MemoryRow(image, row))
                    << c.what << " row " << row;
        }
    }
}

TEST_F(ImageConversion, EmptyImageAnswersNothing)
{
    AImage image;
    // On an empty image the conversion must do nothing, and the questions below must answer
    // without a bitmap: sizes are 0, but the depth is 1.
    image.To24Bit();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(qor::PF_UNKNOWN, image.GetPixelFormat());
    EXPECT_EQ(0, image.Width());
    EXPECT_EQ(0, image.Height());
    EXPECT_EQ(0, image.BPP());
    EXPECT_EQ(1, image.Depth());
    EXPECT_EQ(nullptr, image.GetBits());
}

// Raw rows: the bits per pixel decide the format; 1 and 4 bits get an all-black palette and
// become 24-bit, 8 bits a grey ramp, 16 bits carry 8-8-8 masks and so read as 5-5-5.
TEST_F(ImageConversion, RawBitsReportTheFormatOfTheirDepth)
{
    struct Case
    {
        int bpp;
        qor::PixelFormat format;
        int bppAfter;
    };
    const Case cases[] = {{1, qor::PF_B8G8R8, 24},  {4, qor::PF_B8G8R8, 24},
                          {8, qor::PF_L8, 8},       {16, qor::PF_A1R5G5B5, 16},
                          {24, qor::PF_B8G8R8, 24}, {32, qor::PF_B8G8R8A8, 32}};
    // The largest case needs 4 x 2 pixels of 4 bytes, 32 in all, so one buffer of 64 serves every
    // depth.
    std::vector<unsigned char> bits(64, 0x5A);
    for (const Case& c : cases)
    {
        AImage image;
        ASSERT_TRUE(image.LoadFromRawBits(bits.data(), 4, 2, c.bpp)) << c.bpp;
        EXPECT_EQ(c.format, image.GetPixelFormat()) << c.bpp;
        // Checked after the format, because that question is what turns the 1-bit and 4-bit rows
        // into 24-bit ones.
        EXPECT_EQ(c.bppAfter, image.BPP()) << c.bpp;
    }
}

}  // namespace
