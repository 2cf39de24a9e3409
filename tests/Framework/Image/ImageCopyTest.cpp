// Copies and moves of images: every image owns its own bitmap.
#include "ImageTestFiles.h"
#include "ImageTestUtil.h"

#include <utility>

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;

namespace
{

using ImageCopy = ImageTest;

TEST_F(ImageCopy, CopyOwnsItsPixelsAndKeepsTheKnownFormat)
{
    AImage original;
    ASSERT_TRUE(Load(original, kGreyPng));
    // Asking for the format first makes it known in the original, so the copies have something to
    // take along.
    ASSERT_EQ(qor::PF_L8, original.GetPixelFormat());

    AImage constructed(original);
    AImage assigned;
    // The target already holds a 32-bit picture, so the assignment has to replace both a bitmap
    // and its layout.
    ASSERT_TRUE(Load(assigned, kRgbaPng));
    assigned = original;
    for (AImage* copy : {&constructed, &assigned})
    {
        ASSERT_NE(original.GetBits(), copy->GetBits());
        EXPECT_EQ(MemoryRow(original, 0), MemoryRow(*copy, 0));
        // The known format came along: asking again converts nothing.
        const unsigned char* bits = copy->GetBits();
        EXPECT_EQ(qor::PF_L8, copy->GetPixelFormat());
        EXPECT_EQ(bits, copy->GetBits());
        // The write into each copy must not show in the original, and the original's destruction
        // must not take the copy's row 99, 8, 9 with it.
        copy->GetBits()[0] = 99;
    }
    EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), MemoryRow(original, 0));
    original.Destroy();
    EXPECT_EQ((std::vector<uint8_t>{99, 8, 9}), MemoryRow(constructed, 0));
}

TEST_F(ImageCopy, SelfAssignmentAndEmptyImages)
{
    AImage image;
    ASSERT_TRUE(Load(image, kGreyPng));
    AImage& alias = image;
    // Assignment through the reference is self-assignment. An operator that freed its old bitmap
    // before copying would lose the row 7, 8, 9.
    image = alias;
    EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), MemoryRow(image, 0));

    image = AImage();
    EXPECT_FALSE(image.IsValid());
    AImage copyOfEmpty(image);
    EXPECT_FALSE(copyOfEmpty.IsValid());

    // A bitmap the conversion left as it was copies with its own pixels.
    AImage unconverted;
    ASSERT_TRUE(Load(unconverted, kGrey16Png));
    // The conversion leaves 16-bit grey alone, so the copy must still report 16 bits per pixel.
    unconverted.To24Bit();
    AImage copyOfUnconverted(unconverted);
    ASSERT_TRUE(copyOfUnconverted.IsValid());
    EXPECT_NE(unconverted.GetBits(), copyOfUnconverted.GetBits());
    EXPECT_EQ(16, copyOfUnconverted.BPP());
    EXPECT_EQ(MemoryRow(unconverted, 0), MemoryRow(copyOfUnconverted, 0));
}

TEST_F(ImageCopy, MoveHandsTheBitmapOver)
{
    AImage source;
    ASSERT_TRUE(Load(source, kGreyPng));
    // The same address after each move shows that the bitmap was handed over and not copied.
    const unsigned char* bits = source.GetBits();

    AImage moved(std::move(source));
    EXPECT_FALSE(source.IsValid());
    EXPECT_EQ(bits, moved.GetBits());

    AImage target;
    ASSERT_TRUE(Load(target, kRgbaPng));
    target = std::move(moved);
    EXPECT_FALSE(moved.IsValid());
    EXPECT_EQ(bits, target.GetBits());
    AImage& same = target;
    // A self-move must keep the bitmap, though a moved-from image is otherwise left empty.
    target = std::move(same);
    EXPECT_EQ(bits, target.GetBits());

    target.Destroy();
    // The second call meets an image that is already empty and must change nothing.
    target.Destroy();
    EXPECT_FALSE(target.IsValid());
}

}  // namespace
