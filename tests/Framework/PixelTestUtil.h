// Assertions shared by the pixel-format tests: byte buffers compared byte by byte with the
// first differing offset named, colours compared exactly, and buffers filled with a sentinel so
// that bytes a conversion must not touch can be checked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZorvaneBase/Framework/Image/APixelFormat.h"

namespace zorvane_test {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kSentinel = 0xCD;

inline std::string HexBytes(const uint8_t* p, std::size_t n)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::hex;
    for (std::size_t i = 0; i < n; ++i)
        out << (i ? " " : "") << int(p[i]);
    return out.str();
}

// The first n bytes at actual equal expected.
inline void ExpectBytes(const uint8_t* actual, const Bytes& expected, const std::string& what = {})
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (actual[i] != expected[i])
        {
            ADD_FAILURE() << what << ": byte " << i << " differs; got ["
                          << HexBytes(actual, expected.size()) << "], expected ["
                          << HexBytes(expected.data(), expected.size()) << "]";
            return;
        }
}

inline void ExpectBytes(const Bytes& actual, const Bytes& expected, const std::string& what = {})
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    ExpectBytes(actual.data(), expected, what);
}

// Bytes [from, to) of the buffer still hold the sentinel.
inline void ExpectUntouched(const Bytes& buffer, std::size_t from, std::size_t to,
                            const std::string& what = {})
{
    for (std::size_t i = from; i < to && i < buffer.size(); ++i)
        if (buffer[i] != kSentinel)
        {
            ADD_FAILURE() << what << ": byte " << i << " was written (" << int(buffer[i]) << ")";
            return;
        }
}

inline void ExpectColour(const qor::ColourValue& c, float r, float g, float b, float a,
                         const std::string& what = {})
{
    EXPECT_EQ(c.r, r) << what << " red";
    EXPECT_EQ(c.g, g) << what << " green";
    EXPECT_EQ(c.b, b) << what << " blue";
    EXPECT_EQ(c.a, a) << what << " alpha";
}

inline std::string Name(qor::PixelFormat format) { return qor::PixelUtil::getFormatName(format); }

}  // namespace zorvane_test
