// The decoding behind PlatformInformation: the identifier and feature bits from the registers
// of the processor identification leaves. Internal to the library (exported for its tests); the
// register source is a parameter so that fake processors can be decoded.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace qor::cpu_detail
{

// EAX, EBX, ECX, EDX of one leaf.
using CpuidResult = std::array<uint32_t, 4>;
using CpuidReader = std::function<CpuidResult(uint32_t leaf)>;

struct CpuDescription
{
    std::string identifier;
    uint32_t features = 0;
};

ZORVANEBASE_EXPORT CpuDescription describeCpu(const CpuidReader& cpuid);

}  // namespace qor::cpu_detail
