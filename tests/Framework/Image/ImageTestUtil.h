// Shared helpers of the image tests: loading the image files (ImageTestFiles.h), reading rows of
// pixel memory, a fixture that starts the image library for each test and gives it a scratch
// folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/ScratchDir.h"
#include "ZorvaneBase/Framework/Image/AImage.h"
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"

namespace image_test
{

// A copy of an image file's bytes, to change.
inline std::vector<char> Bytes(const std::vector<char>& file)
{
    return file;
}

inline bool Load(Zorvane::AImage& image, const std::vector<char>& file)
{
    return image.LoadFromMemory(file);
}

// The bytes of one row of pixel memory (row 0 is the bottom row of the picture), without the
// padding that ends each row at a multiple of 4 bytes.
inline std::vector<uint8_t> MemoryRow(const Zorvane::AImage& image, int row)
{
    const std::size_t rowBytes = (std::size_t(image.Width()) * image.BPP() + 7) / 8;
    const std::size_t pitch = (rowBytes + 3) / 4 * 4;
    const uint8_t* start = image.GetBits() + pitch * std::size_t(row);
    return std::vector<uint8_t>(start, start + rowBytes);
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The bytes start with the PNG signature.
inline ::testing::AssertionResult IsPng(const std::vector<uint8_t>& bytes)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof signature)
        return ::testing::AssertionFailure()
               << "only " << bytes.size() << " bytes, too few for a PNG";
    if (!std::equal(signature, signature + 8, bytes.begin()))
        return ::testing::AssertionFailure() << "not a PNG file";
    return ::testing::AssertionSuccess();
}

// A floating-point image file (PFM): width x height pixels of one value ("Pf") or three ("PF")
// each, values given row by row; the library loads it as a bitmap of floats, which it neither
// converts to 24 bits nor encodes as PNG.
inline std::vector<char> FloatImageFile(bool colour, int width, int height,
                                        const std::vector<float>& values)
{
    const std::string header = std::string(colour ? "PF" : "Pf") + "\n" + std::to_string(width) +
                               " " + std::to_string(height) +
                               "\n-1.0\n";  // negative: little-endian
    std::vector<char> bytes(header.begin(), header.end());
    const char* data = reinterpret_cast<const char*>(values.data());
    bytes.insert(bytes.end(), data, data + values.size() * sizeof(float));
    return bytes;
}

// Starts the image library around each test and gives it an empty scratch folder.
class ImageTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(AImageInitializer::Initialize()); }
    void TearDown() override { AImageInitializer::Destroy(); }

    zorvane_test::ScratchDir scratchDir;
    const std::filesystem::path& scratch = scratchDir.Path();
};

}  // namespace image_test
