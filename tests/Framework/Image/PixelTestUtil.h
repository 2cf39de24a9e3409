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
#include "ZorvaneBase/Framework/Image/internal/APixelSwizzle.h"

namespace zorvane_test
{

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

// The assertions below are used as EXPECT_TRUE(SameBytes(got, expected)) << what, so that a
// failure names the test's line.

// The first n bytes at actual equal expected.
inline ::testing::AssertionResult SameBytes(const uint8_t* actual, const Bytes& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "byte " << i << " differs; got [" << HexBytes(actual, expected.size())
                   << "], expected [" << HexBytes(expected.data(), expected.size()) << "]";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " bytes, expected " << expected.size();
    return SameBytes(actual.data(), expected);
}

// Bytes [from, to) of the buffer still hold the sentinel.
inline ::testing::AssertionResult Untouched(const Bytes& buffer, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to && i < buffer.size(); ++i)
        if (buffer[i] != kSentinel)
            return ::testing::AssertionFailure()
                   << "byte " << i << " was written (" << int(buffer[i]) << ")";
    return ::testing::AssertionSuccess();
}

// Each channel exactly equal.
inline ::testing::AssertionResult SameColour(const qor::ColourValue& c, float r, float g, float b,
                                             float a)
{
    if (c.r == r && c.g == g && c.b == b && c.a == a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "), expected (" << r
           << ", " << g << ", " << b << ", " << a << ")";
}

inline std::string Name(qor::PixelFormat format)
{
    return qor::PixelUtil::getFormatName(format);
}

// Collects the messages of the failed assertions reported while it lives.
class PixelReports
{
public:
    PixelReports()
        : m_Hook(Zorvane::ADebugWarningEvent::RegisterObserver(
              [this](Zorvane::ADebugWarningEvent& e) {
                  m_Messages.push_back(e.GetDebugMessage());
                  m_Files.push_back(e.GetSrcFileName());
              },
              0))
    {
    }
    const std::vector<std::string>& messages() const { return m_Messages; }
    const std::vector<std::string>& files() const { return m_Files; }
    // Exactly these messages were reported, in this order; the record starts again.
    //     EXPECT_TRUE(reports.take({"message"})) << what;
    ::testing::AssertionResult take(const std::vector<std::string>& expected)
    {
        const std::vector<std::string> messages = m_Messages;
        m_Messages.clear();
        m_Files.clear();
        if (messages == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "reported " << ::testing::PrintToString(messages)
                                             << ", expected " << ::testing::PrintToString(expected);
    }

private:
    std::vector<std::string> m_Messages;
    std::vector<std::string> m_Files;
    Zorvane::AAutoEventHandle m_Hook;
};

// Runs f(" at level N") once at each instruction-set level this processor has, from the scalar
// kernels up; the highest level is in use again when it is destroyed.
class EachSimdLevel
{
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
