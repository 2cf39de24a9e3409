// Internal to the pixel toolkit: the direct conversion paths, byte shuffles between common 8-bit
// layouts, one row at a time; and the exchange of two rows that the vertical flip is made of.
//
// Each path has a row function per instruction-set level: a scalar one, and for the three- and
// four-byte layouts SSE2 (the x86-64 baseline), SSSE3 and AVX2 forms, which give the same bytes
// as the scalar one on every input; the row exchange has scalar, SSE2 and AVX2 forms. The
// highest level the processor runs is chosen at run time; tests lower it with limitSimdLevel to
// run every form on the same machine. Not installed.
#pragma once

#include "ZorvaneBase/Framework/Image/APixelFormatTable.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <cstdint>

namespace qor::swizzle
{

// Converts width consecutive elements from src to dst.
using RowFn = void (*)(const uint8_t* src, uint8_t* dst, size_t width);

// The instruction-set levels that have row functions of their own, lowest first.
enum class SimdLevel : int
{
    Scalar = 0,
    Sse2 = 1,
    Ssse3 = 2,
    Avx2 = 3
};

// The highest level this processor and system run.
ZORVANEBASE_EXPORT SimdLevel supportedSimdLevel();

// Conversions started afterwards use no level above limit (nor above the supported one);
// SimdLevel::Avx2 lifts the limit again.
ZORVANEBASE_EXPORT void limitSimdLevel(SimdLevel limit);

// The row function of the direct path from src to dst at the level in use; null when the pair
// has no direct path.
RowFn findDirectRow(PixelFormat src, PixelFormat dst);

// Exchanges the n bytes at a with the n bytes at b, which do not overlap.
using SwapFn = void (*)(uint8_t* a, uint8_t* b, size_t n);

// The row exchange at the level in use.
SwapFn findRowSwap();

}  // namespace qor::swizzle
