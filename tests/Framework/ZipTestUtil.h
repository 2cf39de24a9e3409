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

} // namespace zorvane_test

namespace zorvane_test {

// The local header offset of every entry, in central-directory order.
inline std::vector<std::size_t> EntryOffsets(const std::vector<char>& bytes)
{
    std::vector<std::size_t> offsets;
    const std::size_t end = EndRecord(bytes);
    std::size_t at = Field(bytes, end + 16, 4);
    for (std::uint32_t i = 0, n = Field(bytes, end + 10, 2); i < n; ++i)
    {
        offsets.push_back(Field(bytes, at + 42, 4));
        at += 46 + Field(bytes, at + 28, 2) + Field(bytes, at + 30, 2) + Field(bytes, at + 32, 2);
    }
    return offsets;
}

// The position of the central-directory record of entry i.
inline std::size_t DirectoryRecord(const std::vector<char>& bytes, std::size_t i)
{
    std::size_t at = Field(bytes, EndRecord(bytes) + 16, 4);
    for (; i > 0; --i)
        at += 46 + Field(bytes, at + 28, 2) + Field(bytes, at + 30, 2) + Field(bytes, at + 32, 2);
    return at;
}

// Where the data of the entry whose local header is at offset begins.
inline std::size_t EntryData(const std::vector<char>& bytes, std::size_t offset)
{
    return offset + 30 + Field(bytes, offset + 26, 2) + Field(bytes, offset + 28, 2);
}

} // namespace zorvane_test
