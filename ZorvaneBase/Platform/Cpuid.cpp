// The identification instruction through the compiler's <cpuid.h>; zeros on other architectures.
#include "Cpuid.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace qor::platform
{

CpuidRegisters cpuid(uint32_t leaf)
{
    CpuidRegisters r;
#if defined(__x86_64__) || defined(__i386__)
    __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#else
    (void)leaf;
#endif
    return r;
}

}  // namespace qor::platform
