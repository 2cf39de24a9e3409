// Processor identification: the identifier and feature tables decoded from fake processors,
// the leaves read, the report's 16 lines, and invariants of the processor the tests run on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ZorvaneBase/Util/internal/QorCpuDescription.h"
#include "ZorvaneBase/Util/QorPlatformInformation.h"

using qor::PlatformInformation;
using qor::cpu_detail::CpuidResult;
using qor::cpu_detail::describeCpu;

namespace
{

using PI = PlatformInformation;

// A processor made of fixed leaves; leaves it does not hold read as zeros. Records every leaf read.
struct FakeCpu
{
    std::map<uint32_t, CpuidResult> leaves;
    // Mutable because describe() is const and the case tables hold const processors. describe()
    // empties it first, so it lists the leaves of the latest call only.
    mutable std::vector<uint32_t> read;

    // vendor must hold at least 12 characters, since three blocks of 4 bytes are copied without a
    // length check. CPUID returns the name in the order EBX, EDX, ECX, while the result array is
    // ordered EAX, EBX, ECX, EDX. "GenuineIntel" therefore puts "Genu" at index 1, "ineI" at index
    // 3 and "ntel" at index 2.
    FakeCpu(const char* vendor, uint32_t maxBasic, uint32_t maxExtended)
    {
        CpuidResult leaf0{maxBasic, 0, 0, 0};
        std::memcpy(&leaf0[1], vendor, 4);      // EBX
        std::memcpy(&leaf0[3], vendor + 4, 4);  // EDX
        std::memcpy(&leaf0[2], vendor + 8, 4);  // ECX
        leaves[0] = leaf0;
        leaves[0x80000000u] = {maxExtended, 0, 0, 0};
    }
    // The brand string, zero-filled to 48 bytes, into leaves 0x80000002 ... 0x80000004.
    FakeCpu& brand(const std::string& text)
    {
        char bytes[48] = {};
        // The cap keeps a longer text inside the buffer. A text of exactly 48 characters leaves no
        // terminating zero, which the longest brand case relies on.
        std::memcpy(bytes, text.data(), std::min<size_t>(text.size(), 48));
        // Each leaf carries 16 bytes over its four registers. A text of 40 characters fills the
        // first two leaves and half of the third.
        for (uint32_t i = 0; i < 3; ++i)
            std::memcpy(leaves[0x80000002u + i].data(), bytes + 16 * i, 16);
        return *this;
    }
    // Replaces the whole leaf and sets EBX to zero, so calling it for leaf 0 would wipe the
    // vendor. Returning the object lets a case chain several leaves in one expression.
    FakeCpu& leaf(uint32_t n, uint32_t eax, uint32_t ecx, uint32_t edx)
    {
        leaves[n] = {eax, 0, ecx, edx};
        return *this;
    }
    qor::cpu_detail::CpuDescription describe() const
    {
        read.clear();
        return describeCpu([this](uint32_t n) {
            // Noted before the lookup, so a read of a leaf this processor does not hold is
            // recorded too.
            read.push_back(n);
            const auto it = leaves.find(n);
            return it == leaves.end() ? CpuidResult{} : it->second;
        });
    }
};

// The leaf 1 EDX bits for FPU, TSC, CMOV, MMX, SSE and SSE2, in that order. The HT bit is kept
// apart because it counts only together with certain families.
constexpr uint32_t kEdxAll =
    (1u << 0) | (1u << 4) | (1u << 15) | (1u << 23) | (1u << 25) | (1u << 26);
constexpr uint32_t kHtBit = 1u << 28;
// SSE3 is the one flag here that kEdxAll does not bring: it comes from ECX bit 0, hence the ecx
// argument of 1 in the cases that expect this set.
constexpr uint32_t kLeaf1Flags = PI::CPU_FPU | PI::CPU_TSC | PI::CPU_CMOV | PI::CPU_MMX |
                                 PI::CPU_SSE | PI::CPU_SSE2 | PI::CPU_SSE3;

// --- Features ---

TEST(CpuFeatures, DecodedPerVendorFromTheirLeaves)
{
    const struct
    {
        const char* name;
        FakeCpu cpu;
        // The whole mask is compared, so a flag too many fails as well as a missing one. In the HT
        // cases EAX holds the family in bits 8 to 11 and the extended family from bit 20: 0xF00 is
        // family 0xF, 0x100600 is family 6 with extended family 1, and 0x600 has neither. The
        // first AMD case fills leaf 0x80000001 but reports 0x80000000 as its maximum, so those
        // bits must be ignored.
        uint32_t expected;
    } cases[] = {
        {"intel: SSE brings MMXEXT, more than 2 leaves brings PRO",
         FakeCpu("GenuineIntel", 0xD, 0x80000008u).leaf(1, 0x000306A9, 1, kEdxAll),
         kLeaf1Flags | PI::CPU_MMXEXT | PI::CPU_PRO},
        {"intel: 2 basic leaves, no PRO",
         FakeCpu("GenuineIntel", 2, 0).leaf(1, 0x00000F00, 1, kEdxAll),
         kLeaf1Flags | PI::CPU_MMXEXT},
        {"intel: HT bit with family 0xF",
         FakeCpu("GenuineIntel", 2, 0).leaf(1, 0x00000F00, 0, kHtBit), PI::CPU_HT},
        {"intel: HT bit with an extended family",
         FakeCpu("GenuineIntel", 2, 0).leaf(1, 0x00100600, 0, kHtBit), PI::CPU_HT},
        {"intel: HT bit with family 6 only",
         FakeCpu("GenuineIntel", 2, 0).leaf(1, 0x00000600, 0, kHtBit), 0},
        {"intel: single bits", FakeCpu("GenuineIntel", 1, 0).leaf(1, 0, 0, 1u << 26), PI::CPU_SSE2},
        {"amd: PRO always, MMXEXT not from leaf 1",
         FakeCpu("AuthenticAMD", 1, 0x80000000u)
             .leaf(1, 0, 1, kEdxAll)
             .leaf(0x80000001u, 0, 0, ~0u),
         kLeaf1Flags | PI::CPU_PRO},
        {"amd: extended leaf",
         FakeCpu("AuthenticAMD", 1, 0x80000001u).leaf(0x80000001u, 0, 0, 1u << 31),
         PI::CPU_PRO | PI::CPU_3DNOW},
        {"amd: extended leaf, the other bits",
         FakeCpu("AuthenticAMD", 1, 0x80000001u).leaf(0x80000001u, 0, 0, (1u << 30) | (1u << 22)),
         PI::CPU_PRO | PI::CPU_3DNOWEXT | PI::CPU_MMXEXT},
        {"another vendor", FakeCpu("CentaurHauls", 0xD, 0x80000004u).leaf(1, 0, ~0u, ~0u), 0},
        {"no basic leaves", FakeCpu("GenuineIntel", 0, 0).leaf(1, 0, ~0u, ~0u), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cpu.describe().features, c.expected) << c.name;
}

// --- Identifier ---

TEST(CpuIdentifier, VendorAndTrimmedBrand)
{
    const std::string longBrand(48, 'B');  // fills the buffer: no zero of its own
    const struct
    {
        const char* name;
        FakeCpu cpu;
        // The brand follows the vendor and ": " only if something is left after trimming. A
        // maximum of 0x80000003 admits two brand leaves, so 32 of the 40 characters appear. With
        // no basic leaves even a present brand is ignored and the name is "X86".
        std::string expected;
    } cases[] = {
        {"brand trimmed",
         FakeCpu("GenuineIntel", 0xD, 0x80000008u).brand("   Intel(R) Core(TM) i7 CPU   "),
         "GenuineIntel: Intel(R) Core(TM) i7 CPU"},
        {"all blanks", FakeCpu("AuthenticAMD", 1, 0x80000004u).brand("                "),
         "AuthenticAMD"},
        {"no brand leaves", FakeCpu("AuthenticAMD", 1, 0x80000001u).brand("ignored"),
         "AuthenticAMD"},
        {"max below the extended range", FakeCpu("GenuineIntel", 1, 0x0000000Du).brand("ignored"),
         "GenuineIntel"},
        {"only the first two brand leaves",
         FakeCpu("CentaurHauls", 1, 0x80000003u).brand(std::string(40, 'x')),
         "CentaurHauls: " + std::string(32, 'x')},
        {"full 48 bytes", FakeCpu("GenuineIntel", 1, 0x80000004u).brand(longBrand),
         "GenuineIntel: " + longBrand},
        {"no basic leaves", FakeCpu("GenuineIntel", 0, 0x80000004u).brand("Intel"), "X86"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cpu.describe().identifier, c.expected) << c.name;
}

TEST(CpuIdentifier, HugeExtendedMaximumReadsOnlyTheBrandLeaves)
{
    // With this maximum, code that walked every extended leaf up to it would make about two
    // billion reads.
    const FakeCpu cpu =
        FakeCpu("GenuineIntel", 0xD, 0xFFFFFFFFu).brand("Fast CPU").leaf(1, 0, 0, 1u);
    EXPECT_EQ(cpu.describe().identifier, "GenuineIntel: Fast CPU");
    // The list was filled by the describe() call above. The permitted range covers seven different
    // leaves, so the limit of 8 reads leaves room for one repeat.
    for (uint32_t leaf : cpu.read)
        EXPECT_TRUE(leaf <= 1 || (leaf >= 0x80000000u && leaf <= 0x80000004u)) << std::hex << leaf;
    EXPECT_LE(cpu.read.size(), 8u);
}

// --- This processor and the report ---

TEST(ThisProcessor, IdentifierAndFeaturesAreConsistent)
{
    const std::string& id = PI::getCpuIdentifier();
    EXPECT_EQ(&id, &PI::getCpuIdentifier());  // kept, not recomputed
    if (id != "X86")
    {
        // A vendor name is always 12 characters, so a longer identifier must have the separator at
        // 12 and the brand from 14 on.
        ASSERT_GE(id.size(), 12u);
        if (id.size() > 12)
        {
            ASSERT_EQ(id.compare(12, 2, ": "), 0) << id;
            ASSERT_GT(id.size(), 14u);
            EXPECT_NE(id[14], ' ');
            EXPECT_NE(id.back(), ' ');
        }
    }
    const uint32_t features = PI::getCpuFeatures();
    // The twelve flags occupy bits 0 to 11; nothing may be set above them.
    EXPECT_EQ(features & ~0xFFFu, 0u);
    EXPECT_EQ(PI::hasCpuFeature(PI::CPU_SSE), (features & PI::CPU_SSE) != 0);
    // A mask of several flags asks for any of them, not for all: SSE alone would already answer
    // yes.
    EXPECT_EQ(PI::hasCpuFeature(PI::CpuFeatures(PI::CPU_SSE | PI::CPU_SSE2)),
              (features & (PI::CPU_SSE | PI::CPU_SSE2)) != 0);
#if defined(__x86_64__)
    const std::string vendor = id.substr(0, 12);
    if (vendor == "GenuineIntel" || vendor == "AuthenticAMD")  // every x86-64 processor has SSE2
    {
        EXPECT_TRUE(PI::hasCpuFeature(PI::CPU_SSE2) && PI::hasCpuFeature(PI::CPU_SSE));
    }
#endif
}

TEST(ThisProcessor, ReportHasSixteenLinesInBitOrder)
{
    zorvane_test::LogCapture capture;
    PI::log(capture.log());
    // The position in this array is the bit number of the flag: labels[0] belongs to bit 0,
    // labels[11] to bit 11. Reordering either side breaks the pairing in the loop below.
    const char* const labels[] = {
        " *      SSE: ", " *     SSE2: ", " *     SSE3: ", " *      MMX: ",
        " *   MMXEXT: ", " *    3DNOW: ", " * 3DNOWEXT: ", " *     CMOV: ",
        " *      TSC: ", " *      FPU: ", " *      PRO: ", " *       HT: "};
    // Three lines here, twelve feature lines and the closing rule make the sixteen.
    std::vector<std::string> expected = {"CPU Identifier & Features", "-------------------------",
                                         " *   CPU ID: " + PI::getCpuIdentifier()};
    for (unsigned i = 0; i < 12; ++i)
        expected.push_back(labels[i] +
                           std::string(PI::hasCpuFeature(PI::CpuFeatures(1u << i)) ? "yes" : "no"));
    expected.push_back("-------------------------");
    EXPECT_EQ(capture.texts(), expected);
    for (const auto& m : capture.messages)
    {
        EXPECT_EQ(m.level, qor::MESSAGE_NORMAL);
        EXPECT_FALSE(m.maskDebug);
    }
}

}  // namespace
