// Shared helpers of the zip tests: the outside tools (python3's zipfile, Info-ZIP zip and
// unzip) run in a scratch folder, byte access to zip files, and the zip records the corrupted
// fixtures are cut from.
#pragma once

#include "Framework/PluginArchiveTestUtil.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorvane_test {

// Runs a shell command in dir and returns its exit status; its standard output and error go
// to out.
inline int RunIn(const ScratchDir& dir, const std::string& command, std::string* out = nullptr)
{
    const std::string log = dir / ".command-output";
    const std::string line = "cd '" + dir.Path().string() + "' && (" + command + ") >'" + log + "' 2>&1";
    const int status = std::system(line.c_str());
    if (out != nullptr)
        *out = ReadFileText(log);
    std::remove(log.c_str());
    return status;
}

// Runs a short python3 program (given on the command line) in dir; fails the test unless it
// succeeds.
inline void Python(const ScratchDir& dir, const std::string& program)
{
    const std::string script = dir / ".program.py";
    WriteFileText(script, program);
    std::string out;
    ASSERT_EQ(RunIn(dir, "python3 .program.py", &out), 0) << out;
    std::remove(script.c_str());
}

inline std::vector<char> Bytes(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}

inline std::vector<char> ReadFileBytes(const std::string& path)
{
    return Bytes(ReadFileText(path));
}

inline void WriteFileBytes(const std::string& path, const std::vector<char>& bytes)
{
    WriteFileText(path, std::string(bytes.begin(), bytes.end()));
}

// A block of n bytes that deflate cannot shrink much, the same for the same seed.
inline std::vector<char> NoiseBytes(std::size_t n, std::uint32_t seed = 1)
{
    std::vector<char> bytes(n);
    for (auto& b : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Little-endian fields of the zip records.
inline std::uint32_t Field(const std::vector<char>& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

inline void SetField(std::vector<char>& bytes, std::size_t at, int width, std::uint32_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes.at(at + i) = static_cast<char>(value & 0xFF);
}

// The position of the end-of-central-directory record (a zip without a comment ends in it).
inline std::size_t EndRecord(const std::vector<char>& bytes)
{
    return bytes.size() - 22;
}

// Where the first entry's data begins: after its local header, name and extra field.
inline std::size_t FirstEntryData(const std::vector<char>& bytes)
{
    return 30 + Field(bytes, 26, 2) + Field(bytes, 28, 2);
}

} // namespace zorvane_test
