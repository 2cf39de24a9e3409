// The image library's start count, process-wide: files and memory are read and written only
// while an Initialize is in force; a Destroy without one does nothing.
#include "Framework/Image/ImageTestFiles.h"
#include "Framework/Image/ImageTestUtil.h"

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;
namespace fs = std::filesystem;

namespace
{

// Probes the library with real loads and saves, so a test can tell whether it is open without
// reading the count. SetUp writes a PNG to disk, Try sends one image down each road, and
// ExpectOpen requires all four results to agree.
class ImageInitializer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ofstream(scratch / "in.png", std::ios::binary).write(kRgbaPng.data(), kRgbaPng.size());
    }

    // Tries every road in and out of the library; true for each that worked.
    struct Roads
    {
        bool file, memory, saveFile, saveMemory;
    };
    Roads Try()
    {
        AImage image;
        Roads roads{};
        roads.file = image.LoadImageA((scratch / "in.png").string());
        roads.memory = Load(image, kRgbaPng);
        // Both loads may just have failed, so raw rows give the image pixels to save: 2 x 2 pixels
        // x 3 bytes = 12. A failed save then points to the closed library, not to an empty image.
        unsigned char bits[12] = {};
        EXPECT_TRUE(image.LoadFromRawBits(bits, 2, 2, 24)) << "raw rows need no codec";
        const fs::path out = scratch / "out.png";
        // One test calls Try several times; a file left by an earlier call would spoil the exists
        // check below.
        fs::remove(out);
        roads.saveFile = image.SaveImage(out.string());
        EXPECT_EQ(roads.saveFile, fs::exists(out));
        // Starts with three bytes, so finding it empty afterwards shows that the failed save
        // cleared it.
        std::vector<unsigned char> bytes(3, 1);
        roads.saveMemory = image.SaveToMemory(bytes);
        EXPECT_EQ(roads.saveMemory, !bytes.empty());
        return roads;
    }
    void ExpectOpen(bool open)
    {
        const Roads roads = Try();
        EXPECT_EQ(open, roads.file);
        EXPECT_EQ(open, roads.memory);
        EXPECT_EQ(open, roads.saveFile);
        EXPECT_EQ(open, roads.saveMemory);
    }

    // Must stay above scratch, which is initialised from it: members are built in declaration
    // order.
    zorvane_test::ScratchDir scratchDir;
    const fs::path& scratch = scratchDir.Path();
};

// The count runs 2, 1, 0 and has to stay 0 through two more Destroys. Had it dropped to -2, the
// next Initialize would only reach -1 and the library would stay closed.
TEST_F(ImageInitializer, StartsNestAndUnmatchedDestroysAreIgnored)
{
    {
        SCOPED_TRACE("before any Initialize");
        ExpectOpen(false);
    }
    ASSERT_TRUE(AImageInitializer::Initialize());
    ASSERT_TRUE(AImageInitializer::Initialize());
    AImageInitializer::Destroy();
    {
        SCOPED_TRACE("one of two starts ended");
        ExpectOpen(true);
    }
    AImageInitializer::Destroy();
    {
        SCOPED_TRACE("both ended");
        ExpectOpen(false);
    }
    AImageInitializer::Destroy();
    AImageInitializer::Destroy();
    ASSERT_TRUE(AImageInitializer::Initialize());
    {
        SCOPED_TRACE("one start after extra ends");
        ExpectOpen(true);
    }
    AImageInitializer::Destroy();
    ExpectOpen(false);
}

TEST_F(ImageInitializer, ObjectsOfTheClassCarryNoState)
{
    AImageInitializer first;
    AImageInitializer copy(first);
    copy = first;
    ExpectOpen(false);
}

}  // namespace
