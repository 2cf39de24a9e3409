// Shared by the framework log scenarios. The log is one object per process, so every scenario
// runs in a child process of its own (forked before anything has touched the log), inside a
// temporary directory that the parent removes afterwards:
//     TEST_F(FrameworkLog, Something) { InOwnProcess([&] { ... EXPECT_...; }); }
// The child exits normally, so the log is torn down as at unload; the parent can then read
// what the file holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Support/Files.h"
#include "Support/ScratchDir.h"

namespace zorvane_test
{

// The two lines every log file begins with.
inline const std::vector<std::string>& LogBanner()
{
    static const std::vector<std::string> banner = {
        "---------Velmora Graphics Platform-----------",
        "--------------www.velmora-graphics.com----------------",
    };
    return banner;
}

// The banner followed by these lines, each ended by "\n".
inline std::string LogText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : LogBanner())
        text += line + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The file holds the banner and exactly these lines.
//     EXPECT_TRUE(LogHolds(dir / "a.log", {"line"}));
inline ::testing::AssertionResult LogHolds(const std::filesystem::path& path,
                                           const std::vector<std::string>& lines)
{
    const std::string text = ReadFileText(path);
    if (text == LogText(lines))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " holds " << ::testing::PrintToString(text) << ", expected "
           << ::testing::PrintToString(LogText(lines));
}

class FrameworkLog : public ::testing::Test
{
protected:
    ScratchDir scratch;
    const std::filesystem::path& dir = scratch.Path();
};

// Runs body in a forked child and expects it to end without a failed expectation (the child's
// failures are printed with its output). An ASSERT_ that fails ends the body.
template <class Body>
void InOwnProcess(Body body)
{
    EXPECT_EXIT(
        {
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace zorvane_test
