// Starting and ending the image library, with a count of our own: the library on this system
// registers its formats as soon as it is loaded and counts nested starts itself, so our count
// is what says whether images may be read and written, and it keeps an unmatched Destroy from
// ending the library's own registration (which would release its format list twice).
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"

#include "ZorvaneBase/Framework/Image/internal/AImageLibraryState.h"

#include <FreeImage.h>

#include <atomic>

namespace
{

std::atomic<int> g_startCount{0};

// The library's messages (a failed decode, an unsupported conversion) are not ours to report:
// every failure already reaches the caller as a result.
void OnImageLibraryMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    (void)FreeImage_GetFormatFromFIF(format);
    (void)message;
}

}  // namespace

bool Zorvane::image_detail::ImageLibraryStarted()
{
    return g_startCount.load(std::memory_order_acquire) > 0;
}

bool AImageInitializer::Initialize()
{
    // FALSE: external plug-in files are looked for as well as the built-in formats.
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(OnImageLibraryMessage);
    g_startCount.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

void AImageInitializer::Destroy()
{
    int count = g_startCount.load(std::memory_order_acquire);
    do
    {
        if (count == 0)
            return;
    } while (!g_startCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel));
    FreeImage_DeInitialise();
}
