// Reports of the pixel toolkit.
#include "ZorvaneBase/Framework/Image/APixelReport.h"

namespace qor::pixel_detail {

void report(const std::string& message, const char* file, int line)
{
    (void)message;
    (void)file;
    (void)line;
}

}  // namespace qor::pixel_detail
