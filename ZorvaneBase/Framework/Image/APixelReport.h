// Internal to the pixel toolkit: how its sources report a violated precondition. The report
// names the reporting source file and line; the caller then carries on.
#pragma once

#include <string>

namespace qor::pixel_detail {

void report(const std::string& message, const char* file, int line);

}  // namespace qor::pixel_detail

#define QOR_PIXEL_REPORT(message) ::qor::pixel_detail::report((message), __FILE__, __LINE__)
