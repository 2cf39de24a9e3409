// The 38 direct conversion paths and the row exchange of the vertical flip, and the choice of
// their functions at run time.
#include "ZorvaneBase/Framework/Image/internal/APixelSwizzle.h"

#include "ZorvaneBase/Framework/Image/internal/APixelSwizzleKernels.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace qor::swizzle
{

namespace
{

// --- Paths ---

// The row function of a map at each level; null where a level has none of its own.
struct RowKernels
{
    RowFn byLevel[4];
};

template <size_t SrcBytes, int... Map>
constexpr RowKernels kernels()
{
    using B = ByteMap<SrcBytes, Map...>;
#if QOR_SWIZZLE_X86
    if constexpr (B::kVector)
        return {{&B::row, &x86::rowSse2<B>, &x86::rowSsse3<B>, &x86::rowAvx2<B>}};
#endif
    return {{&B::row, nullptr, nullptr, nullptr}};
}

// Byte order of the little-endian words: PF_A8R8G8B8 is B, G, R, A in memory, and so on. The
// three-byte paths read PF_R8G8B8 as R, G, B and PF_B8G8R8 as B, G, R in memory.
struct DirectPath
{
    PixelFormat src, dst;
    RowKernels rows;
};

constexpr DirectPath kDirectPaths[] = {
    {PF_L8, PF_L16, kernels<1, 0, 0>()},  // L * 257
    {PF_L8, PF_A8R8G8B8, kernels<1, 0, 0, 0, FF>()},
    {PF_L8, PF_A8B8G8R8, kernels<1, 0, 0, 0, FF>()},
    {PF_L8, PF_B8G8R8A8, kernels<1, FF, 0, 0, 0>()},
    {PF_L16, PF_L8, kernels<2, 1>()},
    {PF_R8G8B8, PF_B8G8R8, kernels<3, 2, 1, 0>()},
    {PF_B8G8R8, PF_R8G8B8, kernels<3, 2, 1, 0>()},
    {PF_R8G8B8, PF_A8R8G8B8, kernels<3, 2, 1, 0, FF>()},
    {PF_B8G8R8, PF_A8B8G8R8, kernels<3, 2, 1, 0, FF>()},
    {PF_R8G8B8, PF_A8B8G8R8, kernels<3, 0, 1, 2, FF>()},
    {PF_B8G8R8, PF_A8R8G8B8, kernels<3, 0, 1, 2, FF>()},
    {PF_R8G8B8, PF_B8G8R8A8, kernels<3, FF, 0, 1, 2>()},
    {PF_B8G8R8, PF_B8G8R8A8, kernels<3, FF, 2, 1, 0>()},
    {PF_A8R8G8B8, PF_L8, kernels<4, 2>()},
    {PF_A8B8G8R8, PF_L8, kernels<4, 0>()},
    {PF_B8G8R8A8, PF_L8, kernels<4, 1>()},
    {PF_A8R8G8B8, PF_R8G8B8, kernels<4, 2, 1, 0>()},
    {PF_A8R8G8B8, PF_B8G8R8, kernels<4, 0, 1, 2>()},
    {PF_A8R8G8B8, PF_A8B8G8R8, kernels<4, 2, 1, 0, 3>()},
    {PF_A8B8G8R8, PF_A8R8G8B8, kernels<4, 2, 1, 0, 3>()},
    {PF_A8R8G8B8, PF_B8G8R8A8, kernels<4, 3, 2, 1, 0>()},
    {PF_A8B8G8R8, PF_R8G8B8A8, kernels<4, 3, 2, 1, 0>()},
    {PF_B8G8R8A8, PF_A8R8G8B8, kernels<4, 3, 2, 1, 0>()},
    {PF_R8G8B8A8, PF_A8B8G8R8, kernels<4, 3, 2, 1, 0>()},
    {PF_A8R8G8B8, PF_R8G8B8A8, kernels<4, 3, 0, 1, 2>()},
    {PF_A8B8G8R8, PF_B8G8R8A8, kernels<4, 3, 0, 1, 2>()},
    {PF_B8G8R8A8, PF_A8B8G8R8, kernels<4, 1, 2, 3, 0>()},
    {PF_R8G8B8A8, PF_A8R8G8B8, kernels<4, 1, 2, 3, 0>()},
    {PF_B8G8R8A8, PF_R8G8B8A8, kernels<4, 0, 3, 2, 1>()},
    {PF_R8G8B8A8, PF_B8G8R8A8, kernels<4, 0, 3, 2, 1>()},
    {PF_X8R8G8B8, PF_A8R8G8B8, kernels<4, 0, 1, 2, FF>()},
    {PF_X8B8G8R8, PF_A8B8G8R8, kernels<4, 0, 1, 2, FF>()},
    {PF_X8R8G8B8, PF_A8B8G8R8, kernels<4, 2, 1, 0, FF>()},
    {PF_X8B8G8R8, PF_A8R8G8B8, kernels<4, 2, 1, 0, FF>()},
    {PF_X8R8G8B8, PF_R8G8B8A8, kernels<4, FF, 0, 1, 2>()},
    {PF_X8B8G8R8, PF_B8G8R8A8, kernels<4, FF, 0, 1, 2>()},
    {PF_X8R8G8B8, PF_B8G8R8A8, kernels<4, FF, 2, 1, 0>()},
    {PF_X8B8G8R8, PF_R8G8B8A8, kernels<4, FF, 2, 1, 0>()},
};
static_assert(std::size(kDirectPaths) == 38, "every direct path once");

// --- Levels ---

SimdLevel detectSimdLevel()
{
#if QOR_SWIZZLE_X86
    __builtin_cpu_init();
    // The AVX2 bit counts only when the system saves the 256-bit registers as well.
    if (__builtin_cpu_supports("avx2"))
        return SimdLevel::Avx2;
    if (__builtin_cpu_supports("ssse3"))
        return SimdLevel::Ssse3;
    return SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

std::atomic<int> g_limit{int(SimdLevel::Avx2)};

int levelInUse()
{
    return std::min(int(supportedSimdLevel()), g_limit.load(std::memory_order_relaxed));
}

// The function of the highest level up to level that has one of its own; level 0 always has.
template <class Fn>
Fn atLevel(const Fn (&byLevel)[4], int level)
{
    while (level > 0 && byLevel[level] == nullptr)
        --level;
    return byLevel[std::max(level, 0)];
}

}  // namespace

SimdLevel supportedSimdLevel()
{
    static const SimdLevel level = detectSimdLevel();
    return level;
}

void limitSimdLevel(SimdLevel limit)
{
    g_limit.store(int(limit), std::memory_order_relaxed);
}

RowFn findDirectRow(PixelFormat src, PixelFormat dst)
{
    for (const DirectPath& path : kDirectPaths)
    {
        if (path.src == src && path.dst == dst)
            return atLevel(path.rows.byLevel, levelInUse());
    }
    return nullptr;
}

SwapFn findRowSwap()
{
#if QOR_SWIZZLE_X86
    static constexpr SwapFn kByLevel[4] = {&swapRowsScalar, &x86::swapRowsSse2, nullptr,
                                           &x86::swapRowsAvx2};
#else
    static constexpr SwapFn kByLevel[4] = {&swapRowsScalar, nullptr, nullptr, nullptr};
#endif
    return atLevel(kByLevel, levelInUse());
}

}  // namespace qor::swizzle
