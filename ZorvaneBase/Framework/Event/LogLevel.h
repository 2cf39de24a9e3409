// LogLevel: the level carried by an ALogEvent.
//
// The framework itself raises only LOG_TRACE and LOG_INFO; the others are for the host. The
// underlying type is fixed to int so that any other value passes a channel unchanged (the log
// writes such values without a prefix).
#pragma once

namespace Zorvane
{

enum LogLevel : int
{
    LOG_TRACE = 0,
    LOG_INFO = 1,
    LOG_ERROR = 2,
    LOG_WARNING = 3
};

}  // namespace Zorvane
