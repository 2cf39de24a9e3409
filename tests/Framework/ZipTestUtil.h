// Shared helpers of the zip tests: the outside tools (python3's zipfile, Info-ZIP zip and
// unzip) run in a scratch folder, byte access to zip files, and the zip records the corrupted
// fixtures are cut from.
#pragma once

#include "PluginArchiveTestUtil.h"

#include "ZorvanePoco/internal/ZipFormat.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zorvane_test
{

// Runs a shell command in dir and returns its exit status; its standard output and error go
// to out.
inline int RunIn(const ScratchDir& dir, const std::string& command, std::string* out = nullptr)
{
    const std::string log = dir / ".command-output";
    const std::string line =
        "cd '" + dir.Path().string() + "' && (" + command + ") >'" + log + "' 2>&1";
    const int status = std::system(line.c_str());
    if (out != nullptr)
        *out = ReadFileText(log);
    std::remove(log.c_str());
    return status;
}

// Runs a short python3 program in dir: success when it ends with status 0, else what it
// printed.
//     ASSERT_TRUE(RunPython(dir, "import zipfile\n..."));
inline ::testing::AssertionResult RunPython(const ScratchDir& dir, const std::string& program)
{
    const std::string script = dir / ".program.py";
    WriteFileText(script, program);
    std::string out;
    const int status = RunIn(dir, "python3 .program.py", &out);
    std::remove(script.c_str());
    if (status == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "python3 ended with status " << status << ":\n" << out;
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

// Little-endian fields of the zip records (positions and widths named in ZorvanePoco/ZipFormat.h).
inline std::uint64_t Field(const std::vector<char>& bytes, std::size_t at, int width)
{
    if (at > bytes.size() || bytes.size() - at < std::size_t(width))
        throw std::out_of_range("zip field past the end");
    return Zorvane::ZipField(bytes.data() + at, width);
}

inline void SetField(std::vector<char>& bytes, std::size_t at, int width, std::uint64_t value)
{
    if (at > bytes.size() || bytes.size() - at < std::size_t(width))
        throw std::out_of_range("zip field past the end");
    Zorvane::SetZipField(bytes.data() + at, width, value);
}

// The position of the end record, found as the reader finds it.
inline std::size_t EndRecord(const std::vector<char>& bytes)
{
    const std::size_t at = Zorvane::FindZipEndRecord(bytes.data(), bytes.size());
    if (at == bytes.size())
        throw std::out_of_range("no end record");
    return at;
}

// The position of the central directory: where the end record says, for a zip of nothing but
// 32-bit records that starts at the start of the file.
inline std::size_t Directory(const std::vector<char>& bytes)
{
    return Field(bytes, EndRecord(bytes) + Zorvane::ZipEndRecord::DirectoryOffset, 4);
}

// The size of a central-directory record, with its name, extra field and comment.
inline std::size_t DirectoryRecordSize(const std::vector<char>& bytes, std::size_t at)
{
    namespace R = Zorvane::ZipDirectoryRecord;
    return R::Size + Field(bytes, at + R::NameLength, 2) + Field(bytes, at + R::ExtraLength, 2) +
           Field(bytes, at + R::CommentLength, 2);
}

// The local header offset of every entry, in central-directory order.
inline std::vector<std::size_t> EntryOffsets(const std::vector<char>& bytes)
{
    std::vector<std::size_t> offsets;
    std::size_t at = Directory(bytes);
    for (std::uint64_t i = 0,
                       n = Field(bytes, EndRecord(bytes) + Zorvane::ZipEndRecord::Entries, 2);
         i < n; ++i)
    {
        offsets.push_back(Field(bytes, at + Zorvane::ZipDirectoryRecord::LocalHeaderOffset, 4));
        at += DirectoryRecordSize(bytes, at);
    }
    return offsets;
}

// The position of the central-directory record of entry i.
inline std::size_t DirectoryRecord(const std::vector<char>& bytes, std::size_t i)
{
    std::size_t at = Directory(bytes);
    for (; i > 0; --i)
        at += DirectoryRecordSize(bytes, at);
    return at;
}

// Where the data of the entry whose local header is at offset begins.
inline std::size_t EntryData(const std::vector<char>& bytes, std::size_t offset)
{
    namespace L = Zorvane::ZipLocalHeader;
    return offset + L::Size + Field(bytes, offset + L::NameLength, 2) +
           Field(bytes, offset + L::ExtraLength, 2);
}

// The CRC-32 of zip, bit by bit.
inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes)
    {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The CRC-32 of n zero bytes, without reading them: each zero byte is a linear step of the CRC
// register, applied n times by squaring the step.
inline std::uint32_t ZerosCrc(std::uint64_t n)
{
    using Step = std::uint32_t[32];
    const auto times = [](const Step& step, std::uint32_t v) {
        std::uint32_t sum = 0;
        for (int i = 0; v != 0; ++i, v >>= 1)
            if (v & 1)
                sum ^= step[i];
        return sum;
    };
    const auto square = [&](Step& out, const Step& step) {
        for (int i = 0; i < 32; ++i)
            out[i] = times(step, step[i]);
    };
    Step bit, twoBits, byte;  // one zero bit shifted into the register, then two, then eight
    bit[0] = 0xEDB88320u;
    for (int i = 1; i < 32; ++i)
        bit[i] = 1u << (i - 1);
    square(twoBits, bit);
    Step fourBits;
    square(fourBits, twoBits);
    square(byte, fourBits);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; n != 0; n >>= 1)
    {
        if (n & 1)
            crc = times(byte, crc);
        Step next;
        square(next, byte);
        std::copy(next, next + 32, byte);
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace zorvane_test
