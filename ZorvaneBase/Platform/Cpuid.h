// Cpuid: the x86 processor identification instruction.
#pragma once

#include <cstdint>

namespace qor::platform
{

// The four result registers of one identification leaf.
struct CpuidRegisters
{
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// Runs the instruction for leaf (sub-leaf 0). On processors without it every register is 0,
// which reads as a processor that reports no leaves.
CpuidRegisters cpuid(uint32_t leaf);

}  // namespace qor::platform
