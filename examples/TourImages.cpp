// The tour's image step: a PNG built into the program is loaded, its pixel format reported,
// its pixels converted through PixelBoxes and the result written as a PNG file.
#include "TourStep.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "ZorvaneBase/Framework/Image/AImage.h"
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

namespace
{

// A 4 x 4 picture with a palette of four colours laid out in diagonal stripes.
const unsigned char kStripesPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x03, 0x00, 0x00, 0x00, 0x9e,
    0x2f, 0x6e, 0x4c, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0xe6, 0x39, 0x46, 0xf1,
    0xfa, 0xee, 0x45, 0x7b, 0x9d, 0x1d, 0x35, 0x57, 0x33, 0x06, 0xd4, 0x4b, 0x00, 0x00, 0x00,
    0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x60, 0x64, 0x62, 0x06, 0x63, 0x06,
    0x10, 0xcd, 0x00, 0x62, 0x03, 0x00, 0x01, 0x04, 0x00, 0x19, 0x92, 0xaf, 0x76, 0xb7, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

void images()
{
    AImageInitializer::Initialize();

    Zorvane::AImage image;
    if (!image.LoadFromMemory(std::vector<char>(std::begin(kStripesPng), std::end(kStripesPng))))
    {
        std::cout << "the built-in PNG did not load\n";
        AImageInitializer::Destroy();
        return;
    }
    std::cout << "loaded a " << image.Width() << " x " << image.Height() << " PNG, " << image.BPP()
              << " bits per pixel\n";

    // Asking for the format turns the palette image into 24-bit blue, green, red pixels.
    const qor::PixelFormat format = image.GetPixelFormat();
    std::cout << "its pixels: " << qor::PixelUtil::getFormatName(format) << ", now " << image.BPP()
              << " bits per pixel\n";

    // Four 3-byte pixels fill a row exactly, so the rows need no padding and lie consecutively.
    const uint32_t w = uint32_t(image.Width()), h = uint32_t(image.Height());
    std::vector<unsigned char> withAlpha(qor::PixelUtil::getMemorySize(w, h, 1, qor::PF_A8R8G8B8));
    qor::PixelUtil::bulkPixelConversion(qor::PixelBox(w, h, 1, format, image.GetBits()),
                                        qor::PixelBox(w, h, 1, qor::PF_A8R8G8B8, withAlpha.data()));
    std::cout << "converted to " << qor::PixelUtil::getFormatName(qor::PF_A8R8G8B8) << ": "
              << withAlpha.size() << " bytes, first pixel (B, G, R, A) = " << int(withAlpha[0])
              << ", " << int(withAlpha[1]) << ", " << int(withAlpha[2]) << ", " << int(withAlpha[3])
              << "\n";

    Zorvane::AImage converted;
    const std::string file = tour::OutputDir() + "/stripes.png";
    const bool saved = converted.LoadFromRawBits(withAlpha.data(), int(w), int(h), 32) &&
                       converted.SaveImage(file);
    std::cout << (saved ? "saved " : "could not save ") << file << " (" << converted.BPP()
              << " bits per pixel)\n";

    AImageInitializer::Destroy();
}

}  // namespace

ZORVANE_TOUR_STEP(900, "images: load a PNG, convert its pixels, save it", images);
