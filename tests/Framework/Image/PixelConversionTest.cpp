// Converting boxes between formats: the 38 direct paths byte for byte at every instruction-set
// level, their agreement with the generic unpack-and-pack path (and the designed disagreement of
// the three-byte formats), block copies of equal formats, the X8 formats, compressed and unknown
// formats.
#include "PixelTestUtil.h"

#include <cstring>
#include <random>

using namespace qor;
using zorvane_test::Bytes;
using zorvane_test::EachSimdLevel;
using zorvane_test::SameBytes;
using zorvane_test::Untouched;
using zorvane_test::kSentinel;
using zorvane_test::Name;

namespace
{

// The source element of every case; a one- or two-byte source uses its first bytes.
const Bytes kElement = {0x11, 0x22, 0x33, 0x44};

struct DirectCase
{
    PixelFormat src, dst;
    Bytes expected;
};

const DirectCase kDirectCases[] = {
    {PF_L8, PF_L16, {0x11, 0x11}},
    {PF_L8, PF_A8R8G8B8, {0x11, 0x11, 0x11, 0xFF}},
    {PF_L8, PF_A8B8G8R8, {0x11, 0x11, 0x11, 0xFF}},
    {PF_L8, PF_B8G8R8A8, {0xFF, 0x11, 0x11, 0x11}},
    {PF_L16, PF_L8, {0x22}},
    {PF_R8G8B8, PF_B8G8R8, {0x33, 0x22, 0x11}},
    {PF_B8G8R8, PF_R8G8B8, {0x33, 0x22, 0x11}},
    {PF_R8G8B8, PF_A8R8G8B8, {0x33, 0x22, 0x11, 0xFF}},
    {PF_B8G8R8, PF_A8B8G8R8, {0x33, 0x22, 0x11, 0xFF}},
    {PF_R8G8B8, PF_A8B8G8R8, {0x11, 0x22, 0x33, 0xFF}},
    {PF_B8G8R8, PF_A8R8G8B8, {0x11, 0x22, 0x33, 0xFF}},
    {PF_R8G8B8, PF_B8G8R8A8, {0xFF, 0x11, 0x22, 0x33}},
    {PF_B8G8R8, PF_B8G8R8A8, {0xFF, 0x33, 0x22, 0x11}},
    {PF_A8R8G8B8, PF_L8, {0x33}},
    {PF_A8B8G8R8, PF_L8, {0x11}},
    {PF_B8G8R8A8, PF_L8, {0x22}},
    {PF_A8R8G8B8, PF_R8G8B8, {0x33, 0x22, 0x11}},
    {PF_A8R8G8B8, PF_B8G8R8, {0x11, 0x22, 0x33}},
    {PF_A8R8G8B8, PF_A8B8G8R8, {0x33, 0x22, 0x11, 0x44}},
    {PF_A8B8G8R8, PF_A8R8G8B8, {0x33, 0x22, 0x11, 0x44}},
    {PF_A8R8G8B8, PF_B8G8R8A8, {0x44, 0x33, 0x22, 0x11}},
    {PF_A8B8G8R8, PF_R8G8B8A8, {0x44, 0x33, 0x22, 0x11}},
    {PF_B8G8R8A8, PF_A8R8G8B8, {0x44, 0x33, 0x22, 0x11}},
    {PF_R8G8B8A8, PF_A8B8G8R8, {0x44, 0x33, 0x22, 0x11}},
    {PF_A8R8G8B8, PF_R8G8B8A8, {0x44, 0x11, 0x22, 0x33}},
    {PF_A8B8G8R8, PF_B8G8R8A8, {0x44, 0x11, 0x22, 0x33}},
    {PF_B8G8R8A8, PF_A8B8G8R8, {0x22, 0x33, 0x44, 0x11}},
    {PF_R8G8B8A8, PF_A8R8G8B8, {0x22, 0x33, 0x44, 0x11}},
    {PF_B8G8R8A8, PF_R8G8B8A8, {0x11, 0x44, 0x33, 0x22}},
    {PF_R8G8B8A8, PF_B8G8R8A8, {0x11, 0x44, 0x33, 0x22}},
    {PF_X8R8G8B8, PF_A8R8G8B8, {0x11, 0x22, 0x33, 0xFF}},
    {PF_X8B8G8R8, PF_A8B8G8R8, {0x11, 0x22, 0x33, 0xFF}},
    {PF_X8R8G8B8, PF_A8B8G8R8, {0x33, 0x22, 0x11, 0xFF}},
    {PF_X8B8G8R8, PF_A8R8G8B8, {0x33, 0x22, 0x11, 0xFF}},
    {PF_X8R8G8B8, PF_R8G8B8A8, {0xFF, 0x11, 0x22, 0x33}},
    {PF_X8B8G8R8, PF_B8G8R8A8, {0xFF, 0x11, 0x22, 0x33}},
    {PF_X8R8G8B8, PF_B8G8R8A8, {0xFF, 0x33, 0x22, 0x11}},
    {PF_X8B8G8R8, PF_R8G8B8A8, {0xFF, 0x33, 0x22, 0x11}},
};
static_assert(std::size(kDirectCases) == 38, "one case per direct path");

std::string PairName(PixelFormat src, PixelFormat dst)
{
    return Name(src) + " -> " + Name(dst);
}

// A pitched box of width x height x depth elements over a buffer of sentinel bytes: rows are
// extra elements apart, slices an extra row apart, and the box starts one element and one row
// in, so that every gap shows whether it was written.
struct PitchedBox
{
    Bytes memory;
    PixelBox box;
    size_t elemBytes;

    PitchedBox(PixelFormat format, uint32_t width, uint32_t height, uint32_t depth, uint32_t extra)
        : elemBytes(PixelUtil::getNumElemBytes(format))
    {
        box = PixelBox(Box{1, 1, 1 + width, 1 + height, 0, depth}, format, nullptr);
        box.rowPitch = width + 1 + extra;
        box.slicePitch = box.rowPitch * (height + 2);
        memory.assign(box.slicePitch * depth * elemBytes, kSentinel);
        box.data = memory.data();
    }

    size_t offset(uint32_t x, uint32_t y, uint32_t z) const
    {
        return ((box.left + x) + (box.top + y) * box.rowPitch + (box.front + z) * box.slicePitch) *
               elemBytes;
    }
    uint8_t* at(uint32_t x, uint32_t y, uint32_t z) { return memory.data() + offset(x, y, z); }

    // Every byte outside the box's elements still holds the sentinel.
    void expectGapsUntouched(const std::string& what) const
    {
        Bytes inside(memory.size(), 0);
        for (uint32_t z = 0; z < box.getDepth(); ++z)
            for (uint32_t y = 0; y < box.getHeight(); ++y)
                for (uint32_t x = 0; x < box.getWidth(); ++x)
                    for (size_t i = 0; i < elemBytes; ++i)
                        inside[offset(x, y, z) + i] = 1;
        for (size_t i = 0; i < memory.size(); ++i)
            if (!inside[i] && memory[i] != kSentinel)
            {
                ADD_FAILURE() << what << ": gap byte " << i << " written";
                return;
            }
    }
};

// --- Direct paths ---

TEST(PixelConversionDirect, EveryPathShufflesTheBytesOfOneElement)
{
    for (const DirectCase& c : kDirectCases)
    {
        Bytes dst(8, kSentinel);
        PixelUtil::bulkPixelConversion(kElement.data(), c.src, dst.data(), c.dst, 1);
        EXPECT_TRUE(SameBytes(dst.data(), c.expected)) << PairName(c.src, c.dst);
        EXPECT_TRUE(Untouched(dst, c.expected.size(), dst.size())) << PairName(c.src, c.dst);
    }
}

TEST(PixelConversionDirect, EveryPathWalksPitchedBoxesAndLeavesTheGaps)
{
    EachSimdLevel levels;
    levels.run([](const std::string& level) {
        for (const DirectCase& c : kDirectCases)
            for (uint32_t width : {3u, 37u})  // tails only, and a vector step in every row
            {
                const std::string what = PairName(c.src, c.dst) + level;
                PitchedBox src(c.src, width, 2, 2, 2), dst(c.dst, width, 2, 2, 1);
                for (uint32_t z = 0; z < 2; ++z)
                    for (uint32_t y = 0; y < 2; ++y)
                        for (uint32_t x = 0; x < width; ++x)
                            std::copy(kElement.begin(), kElement.begin() + src.elemBytes,
                                      src.at(x, y, z));
                PixelUtil::bulkPixelConversion(src.box, dst.box);
                for (uint32_t z = 0; z < 2; ++z)
                    for (uint32_t y = 0; y < 2; ++y)
                        for (uint32_t x = 0; x < width; ++x)
                            EXPECT_TRUE(SameBytes(dst.at(x, y, z), c.expected)) << what;
                dst.expectGapsUntouched(what);
            }
    });
}

// The bytes of count elements at src converted by the case's byte map, element by element. The
// map is read off the expected element: 0x11, 0x22, 0x33 and 0x44 are source bytes 0 to 3, and
// 0xFF is the constant.
Bytes MappedElements(const DirectCase& c, const uint8_t* src, size_t count)
{
    const size_t srcBytes = PixelUtil::getNumElemBytes(c.src);
    const size_t dstBytes = c.expected.size();
    Bytes out(count * dstBytes);
    for (size_t x = 0; x < count; ++x)
        for (size_t i = 0; i < dstBytes; ++i)
        {
            const uint8_t e = c.expected[i];
            out[x * dstBytes + i] = e == 0xFF ? 0xFF : src[x * srcBytes + e / 0x11 - 1];
        }
    return out;
}

// Every level gives, for every row length up to well past each kernel's step of 16 or 32
// elements and for source and destination at every offset from the allocator's alignment, the
// bytes of the plain per-element map; it reads nothing past the source row (the sanitizer build
// checks the exactly sized source) and writes nothing outside the destination row.
TEST(PixelConversionDirect, EveryLevelGivesThePerElementMapOnEveryRowLengthAndAlignment)
{
    constexpr size_t kGuard = 64;
    std::mt19937 random(11);
    EachSimdLevel levels;
    levels.run([&](const std::string& level) {
        for (const DirectCase& c : kDirectCases)
        {
            const size_t srcBytes = PixelUtil::getNumElemBytes(c.src);
            const size_t dstBytes = PixelUtil::getNumElemBytes(c.dst);
            for (uint32_t width = 0; width <= 140; ++width)
            {
                const size_t srcOffset = width % 5, dstOffset = (width / 5) % 7;
                Bytes src(srcOffset + width * srcBytes);
                for (uint8_t& b : src)
                    b = uint8_t(random());
                Bytes dst(dstOffset + width * dstBytes + kGuard, kSentinel);
                PixelUtil::bulkPixelConversion(src.data() + srcOffset, c.src,
                                               dst.data() + dstOffset, c.dst, width);
                const Bytes expected = MappedElements(c, src.data() + srcOffset, width);
                const std::string what =
                    PairName(c.src, c.dst) + level + " width " + std::to_string(width);
                EXPECT_TRUE(SameBytes(dst.data() + dstOffset, expected)) << what;
                EXPECT_TRUE(Untouched(dst, 0, dstOffset)) << what;
                EXPECT_TRUE(Untouched(dst, dstOffset + expected.size(), dst.size())) << what;
            }
        }
    });
}

// Consecutive boxes convert as one run of elements: rows and slices whose lengths are not a
// multiple of the kernels' steps join up without a seam.
TEST(PixelConversionDirect, EveryLevelConvertsConsecutiveBoxesAcrossRowsAndSlices)
{
    constexpr uint32_t kWidth = 37, kHeight = 3, kDepth = 2;
    constexpr size_t kCount = size_t(kWidth) * kHeight * kDepth;
    std::mt19937 random(13);
    EachSimdLevel levels;
    levels.run([&](const std::string& level) {
        for (const DirectCase& c : kDirectCases)
        {
            Bytes src(kCount * PixelUtil::getNumElemBytes(c.src));
            for (uint8_t& b : src)
                b = uint8_t(random());
            Bytes dst(kCount * c.expected.size(), kSentinel);
            PixelUtil::bulkPixelConversion(PixelBox(kWidth, kHeight, kDepth, c.src, src.data()),
                                           PixelBox(kWidth, kHeight, kDepth, c.dst, dst.data()));
            EXPECT_TRUE(SameBytes(dst, MappedElements(c, src.data(), kCount)))
                << PairName(c.src, c.dst) + level;
        }
    });
}

// The generic path's result for one element: unpack to floats, pack again.
Bytes Generic(PixelFormat src, const uint8_t* element, PixelFormat dst)
{
    ColourValue colour(0, 0, 0, 1);
    PixelUtil::unpackColour(&colour, src, element);
    Bytes out(PixelUtil::getNumElemBytes(dst));
    PixelUtil::packColour(colour, dst, out.data());
    return out;
}

bool IsThreeByte(PixelFormat f)
{
    return f == PF_R8G8B8 || f == PF_B8G8R8;
}

void ReverseIfThreeByte(PixelFormat f, uint8_t* element)
{
    if (IsThreeByte(f))
        std::swap(element[0], element[2]);
}

// Direct paths agree with the generic path byte for byte, except that they read and write the
// three-byte formats in the opposite byte order from their table rows.
TEST(PixelConversionDirect, AgreesWithTheGenericPathUpToTheThreeByteOrder)
{
    zorvane_test::PixelReports reports;
    std::mt19937 random(7);
    const uint32_t count = 4099;  // not a multiple of the vector widths: both loops run
    for (const DirectCase& c : kDirectCases)
    {
        const size_t srcBytes = PixelUtil::getNumElemBytes(c.src);
        const size_t dstBytes = PixelUtil::getNumElemBytes(c.dst);
        Bytes src(count * srcBytes), dst(count * dstBytes);
        for (uint8_t& b : src)
            b = uint8_t(random());
        PixelUtil::bulkPixelConversion(src.data(), c.src, dst.data(), c.dst, count);
        for (uint32_t i = 0; i < count; ++i)
        {
            Bytes element(src.begin() + i * srcBytes, src.begin() + (i + 1) * srcBytes);
            ReverseIfThreeByte(c.src, element.data());
            Bytes expected = Generic(c.src, element.data(), c.dst);
            ReverseIfThreeByte(c.dst, expected.data());
            EXPECT_TRUE(SameBytes(dst.data() + i * dstBytes, expected))
                << PairName(c.src, c.dst) + " element " + std::to_string(i);
        }
    }
    EXPECT_TRUE(reports.take({})) << "direct paths";
}

// The two readings of a three-byte element side by side.
TEST(PixelConversionDirect, ThreeByteFormatsAreReadInOppositeOrdersByDesign)
{
    // A direct path writes PF_R8G8B8 as red, green, blue in memory ...
    const uint8_t argb[4] = {0x30, 0x20, 0x10, 0xFF};  // blue 0x30, green 0x20, red 0x10
    uint8_t rgb[3];
    PixelUtil::bulkPixelConversion(argb, PF_A8R8G8B8, rgb, PF_R8G8B8, 1);
    EXPECT_TRUE(SameBytes(rgb, {0x10, 0x20, 0x30})) << "direct A8R8G8B8 -> R8G8B8";
    // ... while unpacking the same element reads red from its third byte.
    ColourValue colour;
    PixelUtil::unpackColour(&colour, PF_R8G8B8, rgb);
    EXPECT_TRUE(zorvane_test::SameColour(colour, 0x30 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, 1.0f))
        << "unpacked R8G8B8";
    // A generic path from PF_R8G8B8 follows the table row as well.
    uint8_t rgba4444[2];
    PixelUtil::bulkPixelConversion(rgb, PF_R8G8B8, rgba4444, PF_A4R4G4B4, 1);
    EXPECT_TRUE(SameBytes(rgba4444, {0x21, 0xF3}))
        << "generic R8G8B8 -> A4R4G4B4";  // red 3, green 2, blue 1
}

// --- Equal formats ---

TEST(PixelConversionCopy, ConsecutiveBoxesCopyFromTheirFirstElement)
{
    // Boxes that start one element in: the copy begins there on both sides.
    Bytes src = {1, 2, 3, 4, 5, 6, 7, 8}, dst(8, kSentinel);
    PixelBox s(Box{1, 0, 3, 1, 0, 1}, PF_A4R4G4B4, src.data());
    PixelBox d(Box{1, 0, 3, 1, 0, 1}, PF_A4R4G4B4, dst.data());
    ASSERT_TRUE(s.isConsecutive());
    PixelUtil::bulkPixelConversion(s, d);
    EXPECT_TRUE(SameBytes(dst, {kSentinel, kSentinel, 3, 4, 5, 6, kSentinel, kSentinel}));
}

TEST(PixelConversionCopy, DifferentPitchesCopyRowByRowAndLeaveTheGaps)
{
    for (PixelFormat f : {PF_L8, PF_R8G8B8, PF_FLOAT32_RGBA, PF_X8R8G8B8})
    {
        PitchedBox src(f, 3, 2, 2, 3), dst(f, 3, 2, 2, 0);
        for (size_t i = 0; i < src.memory.size(); ++i)
            src.memory[i] = uint8_t(i);
        PixelUtil::bulkPixelConversion(src.box, dst.box);
        for (uint32_t z = 0; z < 2; ++z)
            for (uint32_t y = 0; y < 2; ++y)
                for (uint32_t x = 0; x < 3; ++x)
                    EXPECT_TRUE(SameBytes(dst.at(x, y, z),
                                          Bytes(src.at(x, y, z), src.at(x, y, z) + src.elemBytes)))
                        << Name(f);
        dst.expectGapsUntouched(Name(f));
    }
}

TEST(PixelConversionCopy, CompressedFormatsCopyTheirMemorySizeOnlyBetweenEqualFormats)
{
    zorvane_test::PixelReports reports;
    Bytes src(64), dst(64, kSentinel);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i + 1);
    PixelUtil::bulkPixelConversion(PixelBox(8, 4, 1, PF_DXT1, src.data()),
                                   PixelBox(8, 4, 1, PF_DXT1, dst.data()));
    EXPECT_TRUE(SameBytes(dst.data(), Bytes(src.begin(), src.begin() + 16))) << "DXT1 copy";
    EXPECT_TRUE(Untouched(dst, 16, dst.size())) << "DXT1 copy";
    EXPECT_TRUE(reports.take({})) << "DXT1 copy";

    // Nothing can be decoded or encoded: the destination stays as it was.
    Bytes untouched(64, kSentinel);
    PixelUtil::bulkPixelConversion(PixelBox(4, 4, 1, PF_DXT5, src.data()),
                                   PixelBox(4, 4, 1, PF_A8R8G8B8, untouched.data()));
    PixelUtil::bulkPixelConversion(PixelBox(4, 4, 1, PF_L8, src.data()),
                                   PixelBox(4, 4, 1, PF_DXT5, untouched.data()));
    PixelUtil::bulkPixelConversion(PixelBox(4, 4, 1, PF_DXT1, src.data()),
                                   PixelBox(4, 4, 1, PF_DXT5, untouched.data()));
    EXPECT_TRUE(Untouched(untouched, 0, untouched.size())) << "compressed and different formats";
    // Once per conversion, not once per element.
    const std::string message = "This method can not be used to compress or decompress images "
                                "PixelUtil::bulkPixelConversion";
    EXPECT_TRUE(reports.take({message, message, message}));
}

TEST(PixelConversionCopy, UnknownFormatsLeaveTheDestinationAlone)
{
    zorvane_test::PixelReports reports;
    Bytes src(16, 0x77), dst(16, kSentinel);
    PixelUtil::bulkPixelConversion(src.data(), PF_UNKNOWN, dst.data(), PF_L8, 4);
    PixelUtil::bulkPixelConversion(src.data(), PF_L8, dst.data(), PF_UNKNOWN, 4);
    PixelUtil::bulkPixelConversion(src.data(), static_cast<PixelFormat>(200), dst.data(),
                                   PF_A8R8G8B8, 4);
    EXPECT_TRUE(Untouched(dst, 0, dst.size())) << "unknown format";
    EXPECT_TRUE(reports.take({"unpack from PF_UNKNOWN not implemented : PixelUtil::unpackColour",
                              "pack to PF_UNKNOWN not implementedPixelUtil::packColour",
                              "unpack from PF_UNKNOWN not implemented : PixelUtil::unpackColour"}));
}

TEST(PixelConversionCopy, CountOfZeroConvertsNothing)
{
    Bytes src(16, 0x77), dst(16, kSentinel);
    for (PixelFormat to : {PF_L8, PF_A8B8G8R8, PF_FLOAT32_RGBA, PF_R5G6B5})
        PixelUtil::bulkPixelConversion(src.data(), PF_A8R8G8B8, dst.data(), to, 0);
    PixelUtil::bulkPixelConversion(nullptr, PF_L8, nullptr, PF_L16, 0);
    EXPECT_TRUE(Untouched(dst, 0, dst.size())) << "count 0";
}

// --- X8 formats ---

TEST(PixelConversionX8, TheFourthByteIsIgnoredOnReadingAndSetFromAlphaOnWriting)
{
    const struct
    {
        PixelFormat src;
        Bytes in;
        PixelFormat dst;
        Bytes expected;
    } cases[] = {
        {PF_R5G6B5, {0x00, 0xF8}, PF_X8R8G8B8, {0x00, 0x00, 0xFF, 0xFF}},
        {PF_X8R8G8B8, {0x11, 0x22, 0x33, 0x44}, PF_R8G8B8, {0x33, 0x22, 0x11}},
        {PF_X8B8G8R8, {0x11, 0x22, 0x33, 0x44}, PF_L8, {0x11}},
        {PF_X8R8G8B8, {0x11, 0x22, 0x33, 0x44}, PF_R5G6B5, {0x02, 0x31}},
        {PF_A8R8G8B8, {0x11, 0x22, 0x33, 0x44}, PF_X8B8G8R8, {0x33, 0x22, 0x11, 0x44}},
        {PF_X8R8G8B8, {0x11, 0x22, 0x33, 0x44}, PF_X8B8G8R8, {0x33, 0x22, 0x11, 0xFF}},
        {PF_X8R8G8B8, {0x11, 0x22, 0x33, 0x44}, PF_X8R8G8B8, {0x11, 0x22, 0x33, 0x44}},
        // A destination with alpha reads the X8 source through its own row: alpha 1.
        {PF_X8R8G8B8, {0x00, 0x00, 0x00, 0x00}, PF_A1R5G5B5, {0x00, 0x80}},
        {PF_FLOAT32_RGBA, Bytes(16, 0), PF_X8R8G8B8, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases)
    {
        Bytes dst(8, kSentinel);
        PixelUtil::bulkPixelConversion(c.in.data(), c.src, dst.data(), c.dst, 1);
        EXPECT_TRUE(SameBytes(dst.data(), c.expected)) << PairName(c.src, c.dst);
        EXPECT_TRUE(Untouched(dst, c.expected.size(), dst.size())) << PairName(c.src, c.dst);
    }
}

// --- Generic path ---

TEST(PixelConversionGeneric, WalksPitchedBoxesElementByElement)
{
    PitchedBox src(PF_L8, 3, 2, 2, 2), dst(PF_FLOAT32_R, 3, 2, 2, 1);
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
                *src.at(x, y, z) = uint8_t(x + 3 * y + 6 * z) * 20;
    PixelUtil::bulkPixelConversion(src.box, dst.box);
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
            {
                float value;
                std::memcpy(&value, dst.at(x, y, z), 4);
                EXPECT_EQ(value, float(*src.at(x, y, z)) / 255.0f) << x << "," << y << "," << z;
            }
    dst.expectGapsUntouched("L8 -> FLOAT32_R");
}

}  // namespace
