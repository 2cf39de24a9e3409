// Images that go wrong: every truncation of a PNG file either fails and keeps the image as it
// was, or gives the whole picture; saving to a full disk, a read-only directory or over a
// read-only file fails, creates nothing and keeps the earlier file.
#include "ImageTestFiles.h"
#include "ImageTestUtil.h"
#include "Support/FileModes.h"

#include <sys/stat.h>

using Zorvane::AImage;
using namespace image_test;
using namespace image_fixtures;

namespace {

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
