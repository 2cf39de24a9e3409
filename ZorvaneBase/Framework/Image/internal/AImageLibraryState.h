// Internal to the image classes: whether AImageInitializer has the image library started.
#pragma once

namespace Zorvane::image_detail
{

// True from an AImageInitializer::Initialize until the Destroy that matches it.
bool ImageLibraryStarted();

}  // namespace Zorvane::image_detail
