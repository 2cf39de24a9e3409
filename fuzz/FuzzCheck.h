// The one check the fuzz targets make of what they find: a broken promise aborts, so that
// libFuzzer records the input that broke it.
#pragma once
#include <cstdlib>

namespace zfuzz
{

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace zfuzz
