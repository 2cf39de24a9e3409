// Assertions shared by the pixel-format tests: byte buffers compared byte by byte with the
// first differing offset named, colours compared exactly, buffers filled with a sentinel so
// that bytes a conversion must not touch can be checked, the record of reported failures, and
// a run of the same checks at every instruction-set level of the conversion and flip kernels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"
#include "ZorvaneBase/Framework/Image/APixelFormat.h"
#include "ZorvaneBase/Framework/Image/APixelSwizzle.h"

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

// Collects the messages of the failed assertions reported while it lives.
class PixelReports {
public:
    PixelReports()
        : m_Hook(Zorvane::ADebugWarningEvent::RegisterObserver(
              [this](Zorvane::ADebugWarningEvent& e) {
                  m_Messages.push_back(e.GetDebugMessage());
                  m_Files.push_back(e.GetSrcFileName());
              },
              0))
    {}
    const std::vector<std::string>& messages() const { return m_Messages; }
    const std::vector<std::string>& files() const { return m_Files; }
    // Exactly these messages were reported, in this order; the record starts again.
    void expect(const std::vector<std::string>& expected, const std::string& what = {})
    {
        EXPECT_EQ(m_Messages, expected) << what;
        m_Messages.clear();
        m_Files.clear();
    }

private:
    std::vector<std::string> m_Messages;
    std::vector<std::string> m_Files;
    Zorvane::AAutoEventHandle m_Hook;
};

// Runs f(" at level N") once at each instruction-set level this processor has, from the scalar
// kernels up; the highest level is in use again when it is destroyed.
class EachSimdLevel {
public:
    ~EachSimdLevel() { qor::swizzle::limitSimdLevel(qor::swizzle::SimdLevel::Avx2); }
    template <class F>
    void run(F f)
    {
        for (int level = 0; level <= int(qor::swizzle::supportedSimdLevel()); ++level)
        {
            qor::swizzle::limitSimdLevel(qor::swizzle::SimdLevel(level));
            f(" at level " + std::to_string(level));
        }
    }
};

}  // namespace zorvane_test
