// PixelBox geometry: pitches and skips, the first element, sub-volumes, single-pixel access and
// vertical flips.
#include "PixelTestUtil.h"

#include <algorithm>

using namespace qor;
using zorvane_test::Bytes;
using zorvane_test::SameBytes;
using zorvane_test::kSentinel;

namespace
{

// --- Pitches ---

TEST(PixelBoxLayout, ConstructorsMakeConsecutivePitches)
{
    // An element is three bytes, so the consecutive size counts bytes while the pitches count
    // elements: 7 * 3 * 2 = 42 elements, 126 bytes.
    const PixelBox fromExtent(7, 3, 2, PF_R8G8B8, nullptr);
    EXPECT_EQ(fromExtent.rowPitch, 7u);
    EXPECT_EQ(fromExtent.slicePitch, 21u);
    EXPECT_TRUE(fromExtent.isConsecutive());
    EXPECT_EQ(fromExtent.getConsecutiveSize(), 126u);
    EXPECT_EQ(fromExtent.getRowSkip(), 0u);
    EXPECT_EQ(fromExtent.getSliceSkip(), 0u);

    // The box lists left, top, right, bottom, front, back, with the far sides exclusive: width 6 -
    // 2, height 4 - 1, depth 5 - 3. The pitches come from these extents alone; the offset does not
    // enter them.
    const PixelBox fromBox(Box{2, 1, 6, 4, 3, 5}, PF_L16, nullptr);
    EXPECT_EQ(fromBox.getWidth(), 4u);
    EXPECT_EQ(fromBox.getHeight(), 3u);
    EXPECT_EQ(fromBox.getDepth(), 2u);
    EXPECT_EQ(fromBox.rowPitch, 4u);
    EXPECT_EQ(fromBox.slicePitch, 12u);

    // The slice pitch is a 64-bit product.
    const PixelBox large(65536, 65536, 1, PF_L8, nullptr);
    // 65536 * 65536 is 2^32, which a 32-bit product would wrap to 0.
    EXPECT_EQ(large.slicePitch, 4294967296ull);
    EXPECT_TRUE(large.isConsecutive());
    EXPECT_EQ(large.getConsecutiveSize(), 4294967296ull);

    const PixelBox unset;
    EXPECT_EQ(unset.getWidth(), 1u);
    EXPECT_EQ(unset.getHeight(), 1u);
    EXPECT_EQ(unset.getDepth(), 1u);
}

TEST(PixelBoxLayout, SkipsAndFirstElementFollowThePitches)
{
    std::vector<uint8_t> memory(4096);
    // Three elements wide, four high, one deep. The data pointer stands for coordinate (0, 0, 0),
    // so the box's own first element lies further into the memory.
    PixelBox box(Box{2, 3, 5, 7, 1, 2}, PF_A8R8G8B8, memory.data());
    box.rowPitch = 10;
    box.slicePitch = 100;
    EXPECT_FALSE(box.isConsecutive());
    // The row skip is what remains of a row after the box's width, 10 - 3. The slice skip is what
    // remains of a slice after its rows at full pitch, 100 - 4 * 10.
    EXPECT_EQ(box.getRowSkip(), 7u);
    EXPECT_EQ(box.getSliceSkip(), 60u);
    EXPECT_EQ(static_cast<uint8_t*>(box.getTopLeftFrontPixelPtr()) - memory.data(),
              (2 + 3 * 10 + 1 * 100) * 4);
    // Goes back to the pitches of the extents, 3 and 3 * 4, dropping the ones set by hand above.
    box.setConsecutive();
    EXPECT_TRUE(box.isConsecutive());
    EXPECT_EQ(box.rowPitch, 3u);
    EXPECT_EQ(box.slicePitch, 12u);
}

// --- Sub-volumes ---

TEST(PixelBoxSubVolume, ASubBoxStartsAtItsOwnFirstElement)
{
    std::vector<uint8_t> memory(8 * 8 * 4);
    const PixelBox whole(8, 8, 1, PF_A8R8G8B8, memory.data());
    // The result is rebased to start at 0, and its data pointer takes up the offset: (2 + 3 * 8) *
    // 4 = 104 bytes. The pitches stay those of the whole box, since the rows still lie 8 elements
    // apart.
    const PixelBox sub = whole.getSubVolume(Box{2, 3, 6, 7, 0, 1});
    EXPECT_EQ(sub.left, 0u);
    EXPECT_EQ(sub.top, 0u);
    EXPECT_EQ(sub.front, 0u);
    EXPECT_EQ(sub.right, 4u);
    EXPECT_EQ(sub.bottom, 4u);
    EXPECT_EQ(sub.back, 1u);
    EXPECT_EQ(sub.rowPitch, 8u);
    EXPECT_EQ(sub.slicePitch, 64u);
    EXPECT_EQ(sub.format, PF_A8R8G8B8);
    EXPECT_EQ(static_cast<uint8_t*>(sub.data) - memory.data(), 104);
}

TEST(PixelBoxSubVolume, ABoxWithAnOffsetGivesTheElementsOfTheSubBox)
{
    // Elements hold their own index; the box covers x 2..6, y 1..4 of a 10 x 6 memory.
    std::vector<uint8_t> memory(60);
    // With a row pitch of 10, the value of an element spells its place: 23 is row 2, column 3.
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i);
    PixelBox box(Box{2, 1, 7, 5, 0, 1}, PF_L8, memory.data());
    box.rowPitch = 10;
    box.slicePitch = 60;
    // The sub-box is given in the coordinates of the memory, as the box itself is, and not
    // relative to the box's left and top.
    const PixelBox sub = box.getSubVolume(Box{3, 2, 5, 4, 0, 1});
    ASSERT_NE(sub.data, nullptr);
    // Element (3, 2) of the memory is the sub-box's first.
    EXPECT_EQ(*static_cast<uint8_t*>(sub.getTopLeftFrontPixelPtr()), 23);
    // The sub-box converts the elements it names.
    Bytes out(4);
    // The source keeps the pitch of 10, so its second row starts at 33; the destination is tightly
    // packed.
    PixelUtil::bulkPixelConversion(sub, PixelBox(2, 2, 1, PF_L8, out.data()));
    EXPECT_TRUE(SameBytes(out, {23, 24, 33, 34}));
}

TEST(PixelBoxSubVolume, BoxesOutsideOrInvertedGiveAnEmptyBoxWithoutMemory)
{
    zorvane_test::PixelReports reports;
    std::vector<uint8_t> memory(64);
    PixelBox box(Box{1, 1, 5, 5, 0, 1}, PF_L8, memory.data());
    box.rowPitch = 8;
    box.slicePitch = 64;
    // In turn: left of the box, past its right side, past its back, left greater than right, top
    // greater than bottom.
    for (const Box& def : {Box{0, 1, 3, 3, 0, 1}, Box{1, 1, 6, 3, 0, 1}, Box{1, 1, 3, 3, 0, 2},
                           Box{4, 1, 2, 3, 0, 1}, Box{1, 4, 3, 2, 0, 1}})
    {
        const PixelBox sub = box.getSubVolume(def);
        EXPECT_EQ(sub.data, nullptr);
        EXPECT_EQ(sub.getWidth(), 0u);
        EXPECT_EQ(sub.getHeight(), 0u);
        EXPECT_EQ(sub.getDepth(), 0u);
        // Each round expects exactly one message, so reports left over from the round before would
        // fail it.
        EXPECT_TRUE(reports.take({"Bounds out of range : PixelBox::getSubVolume"}));
    }
    // The whole box and an empty box inside it are fine.
    EXPECT_EQ(box.getSubVolume(Box{1, 1, 5, 5, 0, 1}).data, memory.data() + 9);
    // An empty box still gets a pointer to where it would start, 3 + 3 * 8 = 27, unlike the
    // rejected boxes above.
    EXPECT_EQ(box.getSubVolume(Box{3, 3, 3, 3, 0, 0}).data, memory.data() + 27);
    EXPECT_TRUE(reports.take({})) << "boxes inside";
}

TEST(PixelBoxSubVolume, BoxesWithoutMemoryStayWithoutMemory)
{
    // Front and back are equal, so the box is 4 x 4 but 0 deep and holds no elements; that is what
    // makes the null memory valid in the calls below.
    const PixelBox box(Box{2, 2, 6, 6, 0, 0}, PF_A8R8G8B8, nullptr);
    EXPECT_EQ(box.getTopLeftFrontPixelPtr(), nullptr);
    EXPECT_EQ(box.getSubVolume(Box{3, 3, 5, 5, 0, 0}).data, nullptr);
    // An extent without elements converts and flips without touching memory.
    PixelUtil::bulkPixelConversion(box, PixelBox(Box{1, 1, 5, 5, 0, 0}, PF_L8, nullptr));
    // Equal formats are copied as blocks instead of converted, so the empty extent has to hold on
    // that path too.
    PixelUtil::bulkPixelConversion(box, PixelBox(Box{1, 1, 5, 5, 0, 0}, PF_A8R8G8B8, nullptr));
    PixelUtil::bulkPixelVerticalFlip(box);
}

TEST(PixelBoxSubVolume, CompressedBoxesOnlyGiveThemselves)
{
    zorvane_test::PixelReports reports;
    std::vector<uint8_t> memory(64);
    PixelBox box(Box{0, 0, 8, 8, 0, 1}, PF_DXT1, memory.data());
    const PixelBox whole = box.getSubVolume(Box{0, 0, 8, 8, 0, 1});
    EXPECT_EQ(whole.data, memory.data());
    EXPECT_EQ(whole.getWidth(), 8u);
    EXPECT_TRUE(reports.take({})) << "whole box";
    // A part is reported; with no element size its memory does not move.
    const PixelBox part = box.getSubVolume(Box{4, 4, 8, 8, 0, 1});
    EXPECT_EQ(part.data, memory.data());
    EXPECT_EQ(part.getWidth(), 4u);
    EXPECT_TRUE(reports.take(
        {"Cannot return subvolume of compressed PixelBuffer : PixelBox::getSubVolume"}));
    // Outside as well: both reports.
    box.getSubVolume(Box{4, 4, 12, 8, 0, 1});
    // The order matters: the compressed format is reported before the bounds, here a right side of
    // 12 in a box that ends at 8.
    EXPECT_TRUE(
        reports.take({"Cannot return subvolume of compressed PixelBuffer : PixelBox::getSubVolume",
                      "Bounds out of range : PixelBox::getSubVolume"}));
}

// --- Single pixels ---

TEST(PixelBoxColour, CoordinatesAreThoseOfTheMemoryNotOfTheBox)
{
    std::vector<uint8_t> memory(4 * 4 * 2 * 4, 0);
    memory[0] = 0xFF;
    // The box starts at x = 5, but (0, 0, 0) must read the 0xFF at the start of the memory.
    // Counting from the box's left side would read memory[5], which is 0, and give black.
    PixelBox box(Box{5, 0, 8, 1, 0, 1}, PF_L8, memory.data());
    EXPECT_TRUE(zorvane_test::SameColour(box.getColourAt(0, 0, 0), 1, 1, 1, 1))
        << "element at data";

    PixelBox grid(4, 4, 2, PF_A8B8G8R8, memory.data());
    grid.setColourAt(ColourValue(1.0f, 0.5f, 0.0f, 0.25f), 1, 2, 1);
    // Element (1, 2, 1) is number 1 + 2 * 4 + 1 * 16 = 25, at byte 100. This format stores red
    // first and alpha last in memory.
    EXPECT_TRUE(SameBytes(memory.data() + (1 + 2 * 4 + 16) * 4, {0xFF, 0x80, 0x00, 0x40}));
    // Eight bits cannot hold 0.5 or 0.25 exactly, so the colour read back is the stored byte over
    // 255.
    EXPECT_TRUE(
        zorvane_test::SameColour(grid.getColourAt(1, 2, 1), 1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
}

TEST(PixelBoxColour, UnreadableFormatsGiveOpaqueWhite)
{
    zorvane_test::PixelReports reports;
    std::vector<uint8_t> memory(16, 0);
    PixelBox box(4, 4, 1, PF_DXT1, memory.data());
    // The memory is all zeros, so the white cannot have come from it.
    EXPECT_TRUE(zorvane_test::SameColour(box.getColourAt(1, 1, 0), 1, 1, 1, 1));
    EXPECT_TRUE(reports.take({"unpack from PF_DXT1 not implemented : PixelUtil::unpackColour"}));
}

// --- Vertical flips ---

// A box of one-byte elements whose rows hold their row number, inside memory with a gap
// column and a gap row per slice.
struct RowsFixture
{
    // Owns the bytes that box.data points into. A copied fixture would have a box that still
    // points into the memory of the first one.
    std::vector<uint8_t> memory;
    PixelBox box;

    RowsFixture(uint32_t height, uint32_t depth)
    {
        // Built without memory because the buffer's size depends on the slice pitch, which is set
        // next; the pointer follows once the buffer has its final size.
        box = PixelBox(Box{0, 0, 3, height, 0, depth}, PF_L8, nullptr);
        box.rowPitch = 4;
        // One row more than the height. For height 4 the slice pitch is 20, so row 2 of slice 1
        // starts at byte 28 and holds 12.
        box.slicePitch = 4 * (height + 1);
        memory.assign(box.slicePitch * depth, kSentinel);
        for (uint32_t z = 0; z < depth; ++z)
            for (uint32_t y = 0; y < height; ++y)
                for (uint32_t x = 0; x < 3; ++x)
                    memory[x + y * 4 + z * box.slicePitch] = uint8_t(10 * z + y);
        box.data = memory.data();
    }

    // Row numbers in memory order, one per row of each slice (gaps checked on the way).
    std::vector<int> rows() const
    {
        // Reads the memory directly by the pitches, so it sees where the bytes really lie after a
        // flip.
        std::vector<int> out;
        for (uint32_t z = 0; z < box.getDepth(); ++z)
        {
            for (uint32_t y = 0; y < box.getHeight(); ++y)
            {
                const uint8_t* row = memory.data() + y * 4 + z * box.slicePitch;
                EXPECT_EQ(row[0], row[1]);
                EXPECT_EQ(row[1], row[2]);
                EXPECT_EQ(row[3], kSentinel) << "gap column";
                out.push_back(row[0]);
            }
            // A flip that took the pitch of the slice for its height would bring row 0 here.
            EXPECT_EQ(memory[box.getHeight() * 4 + z * box.slicePitch], kSentinel) << "gap row";
        }
        return out;
    }
};

TEST(PixelFlip, ReversesTheRowsOfEverySlice)
{
    // In the last case each slice is reversed within itself: rows 10 to 13 stay in the second
    // slice.
    const struct
    {
        uint32_t height, depth;
        std::vector<int> expected;
    } cases[] = {
        {1, 1, {0}},
        {2, 1, {1, 0}},
        {3, 1, {2, 1, 0}},
        {4, 2, {3, 2, 1, 0, 13, 12, 11, 10}},
    };
    for (const auto& c : cases)
    {
        RowsFixture f(c.height, c.depth);
        PixelUtil::bulkPixelVerticalFlip(f.box);
        EXPECT_EQ(f.rows(), c.expected) << "height " << c.height << " depth " << c.depth;
    }
}

// Rows of every length up to well past the kernels' steps of 64 and 128 bytes, in an odd number
// of rows with a gap after each: every level moves each row whole to its mirror position and
// leaves the middle row and the gaps alone.
TEST(PixelFlip, EveryLevelMovesWholeRowsOfEveryLength)
{
    constexpr uint32_t kHeight = 5, kGap = 3;
    zorvane_test::EachSimdLevel levels;
    levels.run([](const std::string& level) {
        for (uint32_t width = 1; width <= 300; ++width)
        {
            const uint32_t pitch = width + kGap;
            Bytes memory(size_t(pitch) * kHeight);
            // The second term keeps rows distinct at a pitch of 256 (width 253): i * 7 alone
            // repeats every 256 bytes, so all rows would be equal there and a missing flip would
            // pass.
            for (size_t i = 0; i < memory.size(); ++i)
                memory[i] = uint8_t(i * 7 + i / 251);
            Bytes expected = memory;
            // Copies from the unflipped memory, so no row is read after being overwritten. Only
            // width bytes are replaced, which leaves each gap with its own bytes; row 2 is copied
            // onto itself.
            for (uint32_t y = 0; y < kHeight; ++y)
                std::copy_n(memory.begin() + size_t(kHeight - 1 - y) * pitch, width,
                            expected.begin() + size_t(y) * pitch);
            PixelBox box(width, kHeight, 1, PF_L8, memory.data());
            box.rowPitch = pitch;
            box.slicePitch = size_t(pitch) * kHeight;
            PixelUtil::bulkPixelVerticalFlip(box);
            EXPECT_TRUE(SameBytes(memory, expected)) << "width " + std::to_string(width) + level;
        }
    });
}

TEST(PixelFlip, FlipsOnlyTheRowsOfASubBox)
{
    std::vector<uint8_t> memory(5 * 5);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i);
    // Covers columns 1 and 2 of rows 1 to 3. Row 1 (6, 7) changes places with row 3 (16, 17), the
    // middle row (11, 12) stays, and the columns on either side keep their values.
    PixelBox box(Box{1, 1, 3, 4, 0, 1}, PF_L8, memory.data());
    box.rowPitch = 5;
    box.slicePitch = 25;
    PixelUtil::bulkPixelVerticalFlip(box);
    EXPECT_TRUE(SameBytes(memory, {0,  1,  2,  3,  4,   //
                                   5,  16, 17, 8,  9,   //
                                   10, 11, 12, 13, 14,  //
                                   15, 6,  7,  18, 19,  //
                                   20, 21, 22, 23, 24}));
}

TEST(PixelFlip, CompressedBoxesAreLeftAlone)
{
    zorvane_test::PixelReports reports;
    std::vector<uint8_t> memory(32);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i);
    const std::vector<uint8_t> before = memory;
    // An 8 x 8 DXT1 image is four blocks of 8 bytes, exactly the 32 bytes of memory. Its rows of
    // pixels are not separate rows of bytes, so the call reports and changes nothing.
    PixelUtil::bulkPixelVerticalFlip(PixelBox(8, 8, 1, PF_DXT1, memory.data()));
    EXPECT_EQ(memory, before);
    EXPECT_TRUE(reports.take(
        {"This method can not be used for compressed formats : PixelUtil::bulkPixelVerticalFlip"}));
}

}  // namespace
