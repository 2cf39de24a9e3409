// PlatformInformation: which processor the library runs on.
//
// The identifier (vendor and brand string) and the feature flags are read once from the
// processor identification instruction, on first request, and kept for the life of the
// library. log writes a short report of both into a log the caller passes.
//
//     if (PlatformInformation::hasCpuFeature(PlatformInformation::CPU_SSE2)) ...
//     PlatformInformation::log(LogManager::getSingleton().getDefaultLog());
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstdint>
#include <string>

namespace qor
{

class Log;

class ZORVANEBASE_EXPORT PlatformInformation
{
public:
    // Feature bits; their order is also that of the report lines.
    enum CpuFeatures : uint32_t
    {
        CPU_SSE = 0x1,
        CPU_SSE2 = 0x2,
        CPU_SSE3 = 0x4,
        CPU_MMX = 0x8,
        CPU_MMXEXT = 0x10,
        CPU_3DNOW = 0x20,
        CPU_3DNOWEXT = 0x40,
        CPU_CMOV = 0x80,
        CPU_TSC = 0x100,
        CPU_FPU = 0x200,
        CPU_PRO = 0x400,
        CPU_HT = 0x800
    };

    // "GenuineIntel: <brand>", the bare vendor without a brand, "X86" without identification.
    static const std::string& getCpuIdentifier();
    static uint32_t getCpuFeatures();
    // Whether any bit of feature is present.
    static bool hasCpuFeature(CpuFeatures feature);

    // Writes the 16-line report into pLog, which must be a valid log.
    static void log(Log* pLog);
};

}  // namespace qor
