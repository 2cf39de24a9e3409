// Shared helpers of the plug-in and archive tests: the recording plug-in module and its record,
// scratch files in a fresh temporary folder (Support/ScratchDir.h), and documents as text.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/SharedLib/PluginRecorder.h"
#include "Support/Files.h"
#include "Support/ScratchDir.h"
#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/ADebugWarningEvent.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"

#include <unistd.h>

namespace zorvane_test
{

// The document of one description «Viewer», «viewer.dll», empty category, under root "Plugins",
// byte for byte as the XML archive writer prints it.
inline const std::string PluginDocument = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                          "<Plugins version=\"1.0\">\n"
                                          "\t<item type=\"APluginItem\">\n"
                                          "\t\t<m_Name type=\"string\">Viewer</m_Name>\n"
                                          "\t\t<m_DllName type=\"string\">viewer.dll</m_DllName>\n"
                                          "\t\t<m_Category type=\"string\"/>\n"
                                          "\t</item>\n"
                                          "</Plugins>\n"
                                          "\n";

// The record of the recording plug-in (and of the tests' own observers) since the last call.
inline std::vector<std::string> TakeRecord()
{
    return PluginRecorder::Take();
}

// Exactly this was recorded since the last call; the record starts again.
//     EXPECT_TRUE(RecordIs({"load viewer"})) << what;
inline ::testing::AssertionResult RecordIs(const std::vector<std::string>& expected)
{
    const std::vector<std::string> record = TakeRecord();
    if (record == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "recorded " << ::testing::PrintToString(record)
                                         << ", expected " << ::testing::PrintToString(expected);
}

// While it lives, every log event ("log <level> <text>") and failed assertion
// ("assert <message> <file>:<line>") is appended to the record.
class RecordEvents
{
public:
    RecordEvents()
        : m_Log(Zorvane::ALogEvent::RegisterObserver(
              [](Zorvane::ALogEvent& e) {
                  PluginRecorder::Append("log " + std::to_string(int(e.GetLogLevel())) + " " +
                                         e.GetLogMessage());
              },
              1)),
          m_Warning(Zorvane::ADebugWarningEvent::RegisterObserver(
              [](Zorvane::ADebugWarningEvent& e) {
                  PluginRecorder::Append("assert " + e.GetDebugMessage() + " " +
                                         e.GetSrcFileName() + ":" +
                                         std::to_string(e.GetLineNumber()));
              },
              1))
    {
        PluginRecorder::Take();
    }

private:
    Zorvane::AAutoEventHandle m_Log;
    Zorvane::AAutoEventHandle m_Warning;
};

// A copy of the recording plug-in under a new file: the system maps it apart from every other
// copy, so a test that leaves it mapped disturbs no other test.
inline std::string CopyRecordingPlugin(const ScratchDir& dir, const std::string& name)
{
    const std::string target = dir / name;
    std::filesystem::copy_file(ZORVANE_RECORDING_PLUGIN, target);
    return target;
}

inline std::string Text(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The text as a zero-terminated buffer, the way the archive reader takes it.
inline std::vector<char> Buffer(const std::string& text)
{
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    return bytes;
}

}  // namespace zorvane_test
