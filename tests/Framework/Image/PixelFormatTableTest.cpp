// The format table and the queries that read it: rows, invariants over every row, memory sizes,
// valid extents, the format-name expression and bit-depth substitution.
#include "PixelTestUtil.h"

#include <algorithm>
#include <cstring>
#include <set>

using namespace qor;
using zorvane_test::Name;

namespace
{

// Reads PixelUtil's format table through its queries and checks the answers against literal rows
// and against each other. Selected rows are spelt out in kRows; the remaining formats are covered
// by loops over kFormatCount that compare flags, widths, masks, types and names. Later tests take
// the table's results further, into memory sizes, valid extents, name lookup, the quoted name
// expression and replacement formats. The totals 95 and 67 are repeated in the expression test, so
// adding a format means updating both places.
constexpr int kFormatCount = 95;

// Lets a test name a row by number. The loops depend on the enum running from 0 to 94 without
// gaps.
PixelFormat Format(int i)
{
    return static_cast<PixelFormat>(i);
}

// One expected table row. The arrays are in the order red, green, blue, alpha, whatever order the
// format's name or its bytes have.
struct FullRow
{
    PixelFormat format;
    const char* name;
    size_t bytes;
    // Written as numbers rather than PXF_ constants, so a changed flag value fails as well. Bit
    // 0x1 is set exactly on the rows whose fourth depth is above 0.
    uint32_t flags;
    PixelComponentType type;
    // A column of its own that cannot be derived from the depths: PF_R11G11B10_FLOAT has three
    // widths but count 1, and PF_R9G9B9E5_SHAREDEXP has three widths but count 4.
    size_t count;
    int depths[4];
    // A mask may exist without a width, as for the top byte of PF_X8B8G8R8. Where the element
    // exceeds 64 bits, as in PF_R32G32B32A32_SINT, the masks are 0 and the shifts alone give the
    // positions.
    uint64_t masks[4];
    unsigned char shifts[4];
};

// Rows chosen for their oddities: swapped byte orders, an alpha mask without alpha, 64-bit
// masks, shifts beyond 32 bits, packed-float and shared-exponent rows kept as plain masks.
const FullRow kRows[] = {
    {PF_L8, "PF_L8", 1, 0x30, PXC_BYTE, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},
    {PF_B8G8R8A8,
     "PF_B8G8R8A8",
     4,
     0x11,
     PXC_BYTE,
     4,
     {8, 8, 8, 8},
     {0xFF00, 0xFF0000, 0xFF000000, 0xFF},
     {8, 16, 24, 0}},
    {PF_X8B8G8R8,
     "PF_X8B8G8R8",
     4,
     0x10,
     PXC_BYTE,
     3,
     {8, 8, 8, 0},
     {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
     {0, 8, 16, 24}},
    {PF_DEPTH, "PF_DEPTH", 4, 0x8, PXC_FLOAT16, 1, {16, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {PF_R11G11B10_FLOAT,
     "PF_R11G11B10_FLOAT",
     4,
     0x14,
     PXC_FLOAT32,
     1,
     {11, 11, 10, 0},
     {0xFFC00000, 0x3FF800, 0x7FF, 0},
     {24, 16, 8, 0}},
    {PF_R16G16B16A16_UINT,
     "PF_R16G16B16A16_UINT",
     8,
     0x51,
     PXC_UINT,
     4,
     {16, 16, 16, 16},
     {0xFFFF000000000000, 0xFFFF00000000, 0xFFFF0000, 0xFFFF},
     {48, 32, 16, 0}},
    {PF_R32G32B32A32_SINT,
     "PF_R32G32B32A32_SINT",
     16,
     0x51,
     PXC_SINT,
     4,
     {32, 32, 32, 32},
     {0, 0, 0, 0},
     {96, 64, 32, 0}},
    {PF_R9G9B9E5_SHAREDEXP,
     "PF_R9G9B9E5_SHAREDEXP",
     4,
     0x10,
     PXC_BYTE,
     4,
     {9, 9, 9, 0},
     {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
     {24, 16, 8, 0}},
    {PF_R16_SNORM,
     "PF_R16_SNORM",
     2,
     0x10,
     PXC_BYTE,
     1,
     {16, 0, 0, 0},
     {0xFFFF, 0, 0, 0},
     {0, 0, 0, 0}},
    {PF_PVRTC_RGB2, "PF_PVRTC_RGB2", 0, 0x2, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST(PixelFormatTable, SelectedRowsReadBackThroughEveryQuery)
{
    for (const FullRow& row : kRows)
    {
        // Adds the row's name to each failure message below, which would otherwise not say which
        // row was being read.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Name(row.format), row.name);
        EXPECT_EQ(PixelUtil::getNumElemBytes(row.format), row.bytes);
        EXPECT_EQ(PixelUtil::getNumElemBits(row.format), row.bytes * 8);
        EXPECT_EQ(PixelUtil::getFlags(row.format), row.flags);
        EXPECT_EQ(PixelUtil::getComponentType(row.format), row.type);
        EXPECT_EQ(PixelUtil::getComponentCount(row.format), row.count);
        int depths[4];
        uint64_t masks[4];
        unsigned char shifts[4];
        // The three array queries fill four entries each, including those of components the format
        // lacks, so the loop can compare all four.
        PixelUtil::getBitDepths(row.format, depths);
        PixelUtil::getBitMasks(row.format, masks);
        PixelUtil::getBitShifts(row.format, shifts);
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(depths[c], row.depths[c]) << "component " << c;
            EXPECT_EQ(masks[c], row.masks[c]) << "component " << c;
            EXPECT_EQ(shifts[c], row.shifts[c]) << "component " << c;
        }
    }
}

// getFlags is the reference here, and kRows ties its values to numbers. A query that tests the
// wrong bit fails at the first format where the two bits differ.
TEST(PixelFormatTable, FlagQueriesAnswerTheirOwnBit)
{
    for (int i = 0; i < kFormatCount; ++i)
    {
        const PixelFormat f = Format(i);
        const uint32_t flags = PixelUtil::getFlags(f);
        SCOPED_TRACE(Name(f));
        EXPECT_EQ(PixelUtil::hasAlpha(f), (flags & PXF_HAS_ALPHA) != 0);
        EXPECT_EQ(PixelUtil::isCompressed(f), (flags & PXF_COMPRESSED) != 0);
        EXPECT_EQ(PixelUtil::isFloatingPoint(f), (flags & PXF_FLOATING_POINT) != 0);
        EXPECT_EQ(PixelUtil::isDepth(f), (flags & PXF_DEPTH) != 0);
        EXPECT_EQ(PixelUtil::isNativeEndian(f), (flags & PXF_NATIVE_ENDIAN) != 0);
        EXPECT_EQ(PixelUtil::isLuminance(f), (flags & PXF_LUMINANCE) != 0);
        EXPECT_EQ(PixelUtil::isInteger(f), (flags & PXF_INTEGER) != 0);
    }
}

// Structural facts every row keeps; a mistyped row breaks one of them.
TEST(PixelFormatTable, InvariantsOverAllRows)
{
    std::set<std::string> names;
    int accessible = 0, compressed = 0;
    for (int i = 0; i < kFormatCount; ++i)
    {
        const PixelFormat f = Format(i);
        const std::string name = Name(f);
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match at the start only, so this is a prefix
        // test.
        EXPECT_EQ(name.rfind("PF_", 0), 0u);
        EXPECT_TRUE(names.insert(name).second) << "duplicate name";
        // The lookup must admit inaccessible formats; otherwise compressed rows and PF_DEPTH would
        // come back as PF_UNKNOWN.
        EXPECT_EQ(PixelUtil::getFormatFromName(name, false, true), f);

        const size_t bytes = PixelUtil::getNumElemBytes(f);
        int depths[4];
        uint64_t masks[4];
        PixelUtil::getBitDepths(f, depths);
        PixelUtil::getBitMasks(f, masks);
        if (PixelUtil::isCompressed(f))
        {
            ++compressed;
            EXPECT_EQ(bytes, 0u);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(depths[c], 0);
            // Compressed formats have no single-pixel element, so the checks on widths and masks
            // below do not apply, and they do not enter the accessible count here.
            continue;
        }
        // PF_UNKNOWN has an element size of 0 and is exempt from these lower bounds, but still
        // goes through the mask checks.
        if (f != PF_UNKNOWN)
        {
            EXPECT_GT(bytes, 0u);
            EXPECT_GE(PixelUtil::getComponentCount(f), 1u);
            EXPECT_LE(PixelUtil::getComponentCount(f), 4u);
            // An alpha flag exactly where alpha has a width.
            EXPECT_EQ(PixelUtil::hasAlpha(f), depths[3] > 0);
        }
        // Adds the bool as 0 or 1.
        accessible += PixelUtil::isAccessible(f);
        EXPECT_EQ(PixelUtil::isInteger(f), PixelUtil::getComponentType(f) == PXC_SINT ||
                                               PixelUtil::getComponentType(f) == PXC_UINT);
        // Masks never overlap and stay inside the element.
        for (int c = 0; c < 4; ++c)
        {
            for (int o = c + 1; o < 4; ++o)
                EXPECT_EQ(masks[c] & masks[o], 0u) << "components " << c << ", " << o;
            // Shifting a 64-bit value by 64 is undefined, and an 8-byte element may use the full
            // mask anyway. For two bytes the mask must vanish after >> 16; for PF_UNKNOWN the
            // shift is 0, so the mask itself must be 0.
            if (bytes < 8)
            {
                EXPECT_EQ(masks[c] >> (8 * bytes), 0u) << "component " << c;
            }
        }
    }
    EXPECT_EQ(compressed, 26);
    // The totals fit together: 26 compressed, 67 accessible, and PF_UNKNOWN and PF_DEPTH as the
    // two remaining rows make 95.
    EXPECT_EQ(accessible, 67);
    EXPECT_FALSE(PixelUtil::isAccessible(PF_DEPTH));
    EXPECT_FALSE(PixelUtil::isAccessible(PF_UNKNOWN));
    EXPECT_TRUE(PixelUtil::isAccessible(PF_FLOAT32_RGBA));
    // Pins two numeric values, so inserting or removing a format ahead of them is noticed even
    // when names and rows still agree.
    EXPECT_EQ(Name(Format(94)), "PF_ATC_RGBA_INTERPOLATED_ALPHA");
    EXPECT_EQ(Name(Format(44)), "PF_R11G11B10_FLOAT");
}

TEST(PixelFormatTable, ValuesOutsideTheTableReadTheUnknownRow)
{
    // Takes the first value past the end, one far past it and a negative one, so both bounds of
    // the row lookup are exercised.
    for (int value : {95, 1000, -1})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(Name(Format(value)), "PF_UNKNOWN");
        EXPECT_EQ(PixelUtil::getNumElemBytes(Format(value)), 0u);
        EXPECT_EQ(PixelUtil::getFlags(Format(value)), 0u);
        EXPECT_FALSE(PixelUtil::isAccessible(Format(value)));
        EXPECT_EQ(PixelUtil::getMemorySize(4, 4, 1, Format(value)), 0u);
    }
}

// --- Memory sizes and extents ---

struct SizeCase
{
    uint32_t w, h, d;
    PixelFormat format;
    // Sizes are 64-bit, and the last rows probe that limit. A PF_DXT1 slice with both sides at the
    // maximum has 2^30 by 2^30 blocks of 8 bytes, exactly 2^63, and must be returned; PF_BC5_UNORM
    // with 16-byte blocks reaches 2^64 and saturates. The PVRTC row fits although width * height *
    // 4 alone would not, so the bits must not be multiplied out in 64 bits before dividing.
    uint64_t bytes;
};

TEST(PixelFormatMemorySize, UncompressedAndEveryCompressedFamily)
{
    // Block counts round up: 5x5 in PF_DXT1 takes 2 by 2 blocks of 8 bytes, 32 in total. The DXT
    // formats multiply by depth, while the BC and ATC rows ignore it. PVRTC charges 32 bytes even
    // for 1x1 and rounds partial bytes up, so 33x9 at 2 bits is 74.25 bytes and gives 75. ETC
    // rounds down, so nine pixels take 4 bytes.
    const SizeCase cases[] = {
        {3, 5, 2, PF_R8G8B8, 90},
        {7, 3, 2, PF_FLOAT32_RGBA, 672},
        {0, 5, 5, PF_L8, 0},
        // The pixel count no longer wraps at 2^32.
        {65536, 65536, 1, PF_L8, 4294967296ull},
        {65536, 65536, 2, PF_R32G32B32A32_UINT, 137438953472ull},
        // Block families: whole 4x4 blocks, 8 or 16 bytes each, per slice or not.
        {4, 4, 1, PF_DXT1, 8},
        {5, 5, 1, PF_DXT1, 32},
        {4, 4, 2, PF_DXT5, 32},
        {8, 4, 1, PF_DXT3, 32},
        {4, 4, 2, PF_BC4_UNORM, 8},
        {4, 4, 2, PF_ATC_RGB, 8},
        {5, 4, 3, PF_BC7_UNORM, 32},
        {4, 4, 9, PF_ATC_RGBA_INTERPOLATED_ALPHA, 16},
        // PVRTC has a minimum extent and ignores the depth.
        {1, 1, 1, PF_PVRTC_RGB2, 32},
        {1, 1, 1, PF_PVRTC_RGB4, 32},
        {33, 9, 4, PF_PVRTC2_2BPP, 75},
        {9, 9, 4, PF_PVRTC_RGBA4, 41},
        // ETC: half a byte per pixel, rounded down.
        {3, 3, 1, PF_ETC1_RGB8, 4},
        {4, 4, 5, PF_ETC2_RGBA8, 8},
        // Beyond 64 bits the size saturates instead of wrapping.
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, PF_FLOAT32_RGBA, UINT64_MAX},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, PF_DXT5, UINT64_MAX},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, PF_BC5_UNORM, UINT64_MAX},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, PF_DXT1, 9223372036854775808ull},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, PF_PVRTC_RGB4, 9223372032559808513ull},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(PixelUtil::getMemorySize(c.w, c.h, c.d, c.format), c.bytes)
            << Name(c.format) << " " << c.w << "x" << c.h << "x" << c.d;
}

TEST(PixelFormatValidExtent, BlockFamiliesNeedWholeBlocksInOneSlice)
{
    // The DXT and BC formats need both sides divisible by 4 and a depth of 1, although
    // getMemorySize does compute deeper DXT sizes. PVRTC, ETC, ATC and uncompressed formats accept
    // the odd extents listed, and a zero extent is valid for PF_FLOAT32_RGBA.
    struct Case
    {
        size_t w, h, d;
        PixelFormat format;
        bool valid;
    } cases[] = {
        {4, 8, 1, PF_DXT1, true},         {5, 4, 1, PF_DXT1, false},
        {4, 4, 2, PF_DXT1, false},        {4, 6, 1, PF_DXT5, false},
        {8, 8, 1, PF_BC4_UNORM, true},    {8, 8, 2, PF_BC7_UNORM_SRGB, false},
        {5, 3, 7, PF_PVRTC_RGB4, true},   {3, 1, 2, PF_ETC2_RGB8, true},
        {1, 1, 5, PF_ATC_RGB, true},      {5, 3, 7, PF_L8, true},
        {0, 0, 0, PF_FLOAT32_RGBA, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelUtil::isValidExtent(c.w, c.h, c.d, c.format), c.valid)
            << Name(c.format) << " " << c.w << "x" << c.h << "x" << c.d;
}

// --- Names ---

TEST(PixelFormatNames, LookupHonoursCaseAndAccessibility)
{
    // A failed lookup returns PF_UNKNOWN, the same value as a successful lookup of that name, so
    // callers cannot tell the two apart. With accessibleOnly set, compressed and depth formats
    // count as failures even when the name matches exactly.
    struct Case
    {
        const char* name;
        bool accessibleOnly, caseSensitive;
        PixelFormat expected;
    } cases[] = {
        {"pf_l8", false, false, PF_L8},
        {"pf_l8", false, true, PF_UNKNOWN},
        {"Pf_A8r8G8b8", true, false, PF_A8R8G8B8},
        {"PF_DXT1", true, false, PF_UNKNOWN},
        {"PF_DXT1", false, false, PF_DXT1},
        {"PF_DEPTH", true, true, PF_UNKNOWN},
        {"PF_DEPTH", false, true, PF_DEPTH},
        {"PF_UNKNOWN", false, false, PF_UNKNOWN},
        {"PF_L8 ", false, false, PF_UNKNOWN},  // whole names only
        {"PF_L", false, false, PF_UNKNOWN},
        {"", false, false, PF_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelUtil::getFormatFromName(c.name, c.accessibleOnly, c.caseSensitive),
                  c.expected)
            << "'" << c.name << "' accessibleOnly " << c.accessibleOnly << " caseSensitive "
            << c.caseSensitive;
}

// Splits an expression such as 'PF_R8' | 'PF_L8' into bare names and checks its punctuation on the
// way. Here the first name ends at the quote at index 6, the separator occupies 7 to 9, and the
// next name opens at 10.
std::vector<std::string> QuotedNames(const std::string& expression)
{
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < expression.size())
    {
        EXPECT_EQ(expression[pos], '\'');
        const size_t close = expression.find('\'', pos + 1);
        names.push_back(expression.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        // The last name has no separator after it, so the check applies only while text remains.
        if (pos < expression.size())
        {
            EXPECT_EQ(expression.compare(pos, 3, " | "), 0);
            pos += 3;
        }
    }
    return names;
}

TEST(PixelFormatNames, ExpressionListsLongestNamesFirstAndHigherValuesAmongEqualLengths)
{
    const std::vector<std::string> all =
        QuotedNames(PixelUtil::getBNFExpressionOfPixelFormats(false));
    // An ASSERT, because the iterator arithmetic on the next line needs at least four names.
    ASSERT_EQ(all.size(), 95u);
    const std::vector<std::string> allHead(all.begin(), all.begin() + 4);
    // The first two names have 30 and 26 characters. The next two both have 21, so the higher enum
    // value goes first.
    EXPECT_EQ(allHead, (std::vector<std::string>{
                           "PF_ATC_RGBA_INTERPOLATED_ALPHA", "PF_ATC_RGBA_EXPLICIT_ALPHA",
                           "PF_R16G16B16A16_SNORM", "PF_R9G9B9E5_SHAREDEXP"}));
    // Comparing neighbours is enough, since the order is transitive. Names are turned back into
    // enum values because the expression itself carries no numbers.
    for (size_t i = 1; i < all.size(); ++i)
    {
        const PixelFormat prev = PixelUtil::getFormatFromName(all[i - 1], false, true);
        const PixelFormat cur = PixelUtil::getFormatFromName(all[i], false, true);
        EXPECT_TRUE(all[i - 1].size() > all[i].size() ||
                    (all[i - 1].size() == all[i].size() && prev > cur))
            << all[i - 1] << " before " << all[i];
    }
    const auto pos = [&](const char* n) {
        return std::find(all.begin(), all.end(), n) - all.begin();
    };
    // Both names have 18 characters, so this pair tests the tie-break by value.
    EXPECT_LT(pos("PF_R16G16B16_SNORM"), pos("PF_R11G11B10_FLOAT"));
    // PF_R8 is a prefix of PF_R8G8B8A8. A reader that tries alternatives from left to right would
    // stop at the short name if it came first.
    EXPECT_LT(pos("PF_R8G8B8A8"), pos("PF_R8"));
    EXPECT_EQ(all.back(), "PF_L8");  // the shortest names, lowest value last

    const std::vector<std::string> accessible =
        QuotedNames(PixelUtil::getBNFExpressionOfPixelFormats(true));
    ASSERT_EQ(accessible.size(), 67u);
    const std::vector<std::string> accessibleHead(accessible.begin(), accessible.begin() + 3);
    // The two ATC names drop out because compressed formats are not accessible, and names of 21
    // characters lead the list.
    EXPECT_EQ(accessibleHead,
              (std::vector<std::string>{"PF_R16G16B16A16_SNORM", "PF_R9G9B9E5_SHAREDEXP",
                                        "PF_R32G32B32A32_SINT"}));
    for (const std::string& name : accessible)
        EXPECT_TRUE(PixelUtil::isAccessible(PixelUtil::getFormatFromName(name, false, true)))
            << name;
}

// --- Related formats ---

TEST(PixelFormatBitDepths, IntegerRuleFirstThenFloatRuleElseUnchanged)
{
    // Depths of 16 and 32 select a replacement; 0, 8 and 24 change nothing in the rows that use
    // them. The integer rule is tried first, so PF_A1R5G5B5 with 32/16 becomes PF_A2R10G10B10.
    // PF_FLOAT32_RGB with 16/16 has no integer rule and falls through to the float one. The
    // mapping is not reversible: PF_R8G8B8A8 goes down to PF_A4R4G4B4, which comes back up as
    // PF_A8R8G8B8.
    struct Case
    {
        PixelFormat format;
        unsigned short integerBits, floatBits;
        PixelFormat expected;
    } cases[] = {
        {PF_R8G8B8, 16, 0, PF_R5G6B5},
        {PF_X8R8G8B8, 16, 0, PF_R5G6B5},
        {PF_X8B8G8R8, 16, 0, PF_B5G6R5},
        {PF_R8G8B8A8, 16, 0, PF_A4R4G4B4},
        {PF_A2B10G10R10, 16, 0, PF_A1R5G5B5},
        {PF_B5G6R5, 32, 0, PF_X8B8G8R8},
        {PF_A4R4G4B4, 32, 0, PF_A8R8G8B8},
        {PF_A1R5G5B5, 32, 16, PF_A2R10G10B10},
        {PF_A8R8G8B8, 8, 0, PF_A8R8G8B8},
        {PF_A8R8G8B8, 32, 0, PF_A8R8G8B8},
        {PF_L8, 16, 32, PF_L8},
        {PF_FLOAT32_RGB, 16, 16, PF_FLOAT16_RGB},
        {PF_FLOAT32_R, 0, 16, PF_FLOAT16_R},
        {PF_FLOAT16_RGBA, 32, 32, PF_FLOAT32_RGBA},
        {PF_FLOAT16_RGBA, 32, 16, PF_FLOAT16_RGBA},
        {PF_R8G8B8, 24, 16, PF_R8G8B8},
        // A float rule never applies to an integer depth.
        {PF_FLOAT32_RGBA, 16, 0, PF_FLOAT32_RGBA},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelUtil::getFormatForBitDepths(c.format, c.integerBits, c.floatBits),
                  c.expected)
            << Name(c.format) << " " << c.integerBits << "/" << c.floatBits;
}

}  // namespace
