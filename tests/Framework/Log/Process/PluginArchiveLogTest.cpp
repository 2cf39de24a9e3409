// What the archive reader's assertions and the plug-in reports write into the framework log:
// one process with the log open on a file of its own.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/ALog.h"
#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include <sstream>

using namespace Zorvane;

namespace
{

// Two sources share one log here: the archive reader's assertions come first, then the plug-in
// manager's reports, so the test also fixes their order.
TEST(PluginArchiveLog, AssertionAndReportLinesInOrder)
{
    zorvane_test::ScratchDir dir;
    const std::string logFile = dir / "framework.log";
    ASSERT_TRUE(ALog::Instance().Initialize(APath(logFile)));

    // No class called Unregistered can be created, so Serialize leaves the first expected line.
    std::vector<char> buffer = zorvane_test::Buffer("<R><o type=\"Unregistered\"/></R>");
    AArchiveXMLReader reader;
    ASSERT_TRUE(reader.ReadMemory(buffer));
    ASSERT_TRUE(reader.Begin("R"));
    std::shared_ptr<AObject> object;
    reader.Serialize("o", object);
    reader.PopNode();
    // Begin entered one node and the first pop leaves it; this one finds the stack empty and is
    // reported.
    reader.PopNode();

    const std::string missing = dir / "libMissing.so";
    ADLLObjectManager manager;
    manager.AddObject(std::make_shared<ADLLObject>(APluginItem("missing", missing, "")));
    manager.LoadAll();
    // The log is still open while the file is read back, so anything its stream has buffered must
    // reach the file first.
    ALog::Instance().GetStream().flush();

    std::istringstream text(zorvane_test::ReadFileText(logFile));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // With fewer than two lines, begin() + 2 would run past the end, so the test has to stop here.
    ASSERT_GE(lines.size(), 2u) << "the banner";
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Failed to create object:Serialize\\AArchiveXMLReader:137",
                         "Stack is empty!:Serialize\\AArchiveXMLReader:71",
                         "INFO>> Loading Plugins:",
                         "INFO>> Plugin: " + missing,
                         "INFO>> Failed to Load: " + missing,
                     }));
}

}  // namespace
