#include "ZorvaneBase/Util/QorPlatformInformation.h"

#include "ZorvaneBase/Platform/Cpuid.h"
#include "ZorvaneBase/Util/internal/QorCpuDescription.h"
#include "ZorvaneBase/Util/QorLog.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

#include <algorithm>
#include <cstring>

namespace qor
{

namespace cpu_detail
{

namespace
{

enum Register
{
    EAX,
    EBX,
    ECX,
    EDX
};

constexpr uint32_t kExtendedBase = 0x80000000u;
constexpr uint32_t kBrandFirst = 0x80000002u;
constexpr uint32_t kBrandLast = 0x80000004u;

bool bit(uint32_t value, unsigned n)
{
    return (value >> n) & 1u;
}

// The flags both vendors read from leaf 1 alike.
uint32_t commonLeaf1Features(const CpuidResult& leaf1)
{
    const uint32_t edx = leaf1[EDX];
    uint32_t f = 0;
    if (bit(edx, 0))
        f |= PlatformInformation::CPU_FPU;
    if (bit(edx, 4))
        f |= PlatformInformation::CPU_TSC;
    if (bit(edx, 15))
        f |= PlatformInformation::CPU_CMOV;
    if (bit(edx, 23))
        f |= PlatformInformation::CPU_MMX;
    if (bit(edx, 25))
        f |= PlatformInformation::CPU_SSE;
    if (bit(edx, 26))
        f |= PlatformInformation::CPU_SSE2;
    if (bit(leaf1[ECX], 0))
        f |= PlatformInformation::CPU_SSE3;
    return f;
}

uint32_t intelFeatures(const CpuidReader& cpuid, uint32_t maxBasic)
{
    const CpuidResult leaf1 = cpuid(1);
    uint32_t f = commonLeaf1Features(leaf1);
    if (bit(leaf1[EDX], 25))
        f |= PlatformInformation::CPU_MMXEXT;
    if (maxBasic > 2)
        f |= PlatformInformation::CPU_PRO;
    const uint32_t family = (leaf1[EAX] >> 8) & 0xFu;
    const uint32_t extendedFamily = (leaf1[EAX] >> 20) & 0xFFu;
    if (bit(leaf1[EDX], 28) && (family == 0xFu || extendedFamily != 0))
        f |= PlatformInformation::CPU_HT;
    return f;
}

uint32_t amdFeatures(const CpuidReader& cpuid, uint32_t maxExtended)
{
    uint32_t f = commonLeaf1Features(cpuid(1)) | PlatformInformation::CPU_PRO;
    if (maxExtended > kExtendedBase)
    {
        const uint32_t edx = cpuid(kExtendedBase + 1)[EDX];
        if (bit(edx, 31))
            f |= PlatformInformation::CPU_3DNOW;
        if (bit(edx, 30))
            f |= PlatformInformation::CPU_3DNOWEXT;
        if (bit(edx, 22))
            f |= PlatformInformation::CPU_MMXEXT;
    }
    return f;
}

// The brand string of the leaves 0x80000002 ... 0x80000004 that the processor has, up to its
// first zero byte. Leaves past the brand are never read: some processors and hypervisors report
// maxima far beyond them.
std::string brandString(const CpuidReader& cpuid, uint32_t maxExtended)
{
    char brand[48 + 1] = {};
    const uint32_t last = std::min(maxExtended, kBrandLast);
    for (uint32_t leaf = kBrandFirst; leaf <= last; ++leaf)
    {
        const CpuidResult r = cpuid(leaf);
        std::memcpy(brand + (leaf - kBrandFirst) * 16, r.data(), 16);
    }
    return std::string(brand);
}

}  // namespace

CpuDescription describeCpu(const CpuidReader& cpuid)
{
    CpuDescription d;
    const CpuidResult leaf0 = cpuid(0);
    const uint32_t maxBasic = leaf0[EAX];
    if (maxBasic == 0)
    {
        d.identifier = "X86";
        return d;
    }

    char vendorBytes[12];
    std::memcpy(vendorBytes, &leaf0[EBX], 4);
    std::memcpy(vendorBytes + 4, &leaf0[EDX], 4);
    std::memcpy(vendorBytes + 8, &leaf0[ECX], 4);
    const std::string vendor(vendorBytes, 12);

    const uint32_t maxExtended = cpuid(kExtendedBase)[EAX];
    std::string brand = brandString(cpuid, maxExtended);
    StringUtil::trim(brand);
    d.identifier = brand.empty() ? vendor : vendor + ": " + brand;

    if (vendor == "GenuineIntel")
        d.features = intelFeatures(cpuid, maxBasic);
    else if (vendor == "AuthenticAMD")
        d.features = amdFeatures(cpuid, maxExtended);
    return d;
}

}  // namespace cpu_detail

namespace
{

cpu_detail::CpuDescription describeThisCpu()
{
    return cpu_detail::describeCpu([](uint32_t leaf) {
        const platform::CpuidRegisters r = platform::cpuid(leaf);
        return cpu_detail::CpuidResult{r.eax, r.ebx, r.ecx, r.edx};
    });
}

// The report's feature lines, in bit order.
const struct
{
    PlatformInformation::CpuFeatures feature;
    const char* label;
} kFeatureLabels[] = {
    {PlatformInformation::CPU_SSE, " *      SSE: "},
    {PlatformInformation::CPU_SSE2, " *     SSE2: "},
    {PlatformInformation::CPU_SSE3, " *     SSE3: "},
    {PlatformInformation::CPU_MMX, " *      MMX: "},
    {PlatformInformation::CPU_MMXEXT, " *   MMXEXT: "},
    {PlatformInformation::CPU_3DNOW, " *    3DNOW: "},
    {PlatformInformation::CPU_3DNOWEXT, " * 3DNOWEXT: "},
    {PlatformInformation::CPU_CMOV, " *     CMOV: "},
    {PlatformInformation::CPU_TSC, " *      TSC: "},
    {PlatformInformation::CPU_FPU, " *      FPU: "},
    {PlatformInformation::CPU_PRO, " *      PRO: "},
    {PlatformInformation::CPU_HT, " *       HT: "},
};

}  // namespace

const std::string& PlatformInformation::getCpuIdentifier()
{
    static const std::string identifier = describeThisCpu().identifier;
    return identifier;
}

uint32_t PlatformInformation::getCpuFeatures()
{
    static const uint32_t features = describeThisCpu().features;
    return features;
}

bool PlatformInformation::hasCpuFeature(CpuFeatures feature)
{
    return (getCpuFeatures() & feature) != 0;
}

void PlatformInformation::log(Log* pLog)
{
    const std::string rule(25, '-');
    pLog->logMessage("CPU Identifier & Features", MESSAGE_NORMAL, false);
    pLog->logMessage(rule, MESSAGE_NORMAL, false);
    pLog->logMessage(" *   CPU ID: " + getCpuIdentifier(), MESSAGE_NORMAL, false);
    for (const auto& line : kFeatureLabels)
        pLog->logMessage(line.label + StringConverter::toString(hasCpuFeature(line.feature), true),
                         MESSAGE_NORMAL, false);
    pLog->logMessage(rule, MESSAGE_NORMAL, false);
}

}  // namespace qor
