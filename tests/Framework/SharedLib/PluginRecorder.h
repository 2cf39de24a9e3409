// The record shared by the plug-in tests and the recording test plug-in.
//
// The recorder is its own small library, linked into the test program, so it stays mapped while
// the plug-in under test is mapped and unmapped: the plug-in appends "mapped" when it is mapped,
// "entry <argument>" for each call of its entry function and "unmapped" when it is unmapped; the
// tests append their own lines (the log events they observe) to the same record, so one list shows
// the order of everything.
#pragma once

#include <string>
#include <vector>

#define PLUGIN_RECORDER_API __attribute__((visibility("default")))

namespace PluginRecorder
{

PLUGIN_RECORDER_API void Append(const std::string& line);
PLUGIN_RECORDER_API std::vector<std::string> Take();  // the record so far; the record is emptied

}  // namespace PluginRecorder
