// Small image files for the image tests, each 3 x 2 pixels; rows are listed top to bottom. The
// files live in tests/data/images/ (ZORVANE_TEST_DATA names tests/data), where the image fuzz
// target's seed corpus links to them too.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_fixtures
{

// The bytes of tests/data/images/name; empty when it cannot be read (every load then fails).
inline std::vector<char> ImageFile(const std::string& name)
{
    std::ifstream in(std::string(ZORVANE_TEST_DATA) + "/images/" + name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Palette, 8-bit indices: row 0 = 0 1 2, row 1 = 2 1 0;
// colours (200,10,20) (30,180,40) (50,60,170)
inline const std::vector<char> kPalettePng = ImageFile("palette.png");

// The same palette image with alphas 255, 128, 0 for the three entries
inline const std::vector<char> kPaletteAlphaPng = ImageFile("palettealpha.png");

// 1-bit grey: row 0 = white black white, row 1 = black white white
inline const std::vector<char> kBlackWhitePng = ImageFile("blackwhite.png");

// 8-bit grey: row 0 = 0 100 255, row 1 = 7 8 9
inline const std::vector<char> kGreyPng = ImageFile("grey.png");

// 8-bit RGBA: row 0 = (1,2,3,4) (5,6,7,8) (9,10,11,12),
// row 1 = (13,14,15,16) (17,18,19,20) (21,22,23,24)
inline const std::vector<char> kRgbaPng = ImageFile("rgba.png");

// 16-bit grey: row 0 = 0x0102 0x0304 0xFFFF, row 1 = 0x0000 0x0001 0x8000
inline const std::vector<char> kGrey16Png = ImageFile("grey16.png");

// 16-bit RGB: row 0 = (0x1111,0x2222,0x3333) (0x4444,0x5555,0x6666) (0x7777,0x8888,0x9999),
// row 1 = (0,1,2) (3,4,5) (0xFFFF,0xFFFE,0xFFFD)
inline const std::vector<char> kRgb48Png = ImageFile("rgb48.png");

// 16-bit 5-6-5 BMP: row 0 = 0xFFFF 0x0000 0x1234, row 1 = 0xF800 0x07E0 0x001F
inline const std::vector<char> kRgb565Bmp = ImageFile("rgb565.bmp");

}  // namespace image_fixtures
