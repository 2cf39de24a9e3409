// Internal to the pixel toolkit: how its sources report a violated precondition. The report
// goes through AAssert with the reporting source file and line; the caller then carries on.
// The message is only built when there is something to report.
#pragma once

#include "ZorvaneBase/Framework/Log/AAssert.h"

#include <string>

#define QOR_PIXEL_REPORT(message) \
    ::Zorvane::AAssert::Assert(false, std::string(message), __FILE__, __LINE__)
