// Plug-ins whose module cannot serve: missing, not a shared object at all, cut short, a
// directory, or a shared object without the entry function. Each load is reported and the
// manager carries on with the plug-ins after it.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"

#include <map>

using namespace Zorvane;
using zorvane_test::ExpectRecord;
using zorvane_test::ScratchDir;

namespace {

TEST(PluginFaults, BrokenModulesAreReportedAndTheOthersStillLoad)
{
    ScratchDir dir;
    zorvane_test::RecordEvents events;
    const std::string good = zorvane_test::CopyRecordingPlugin(dir, "libGood.so");
    const std::string module = zorvane_test::ReadFileText(good);
    zorvane_test::WriteFileText(dir / "libText.so", "this is no shared object\n");
    zorvane_test::WriteFileText(dir / "libEmpty.so", "");
    zorvane_test::WriteFileText(dir / "libCut.so", module.substr(0, module.size() / 2));
    zorvane_test::WriteFileText(dir / "libHeader.so", module.substr(0, 64));
    std::filesystem::create_directory(dir / "libDir.so");

    struct Case
    {
        std::string path;
        bool maps;
    };
    const std::map<std::string, Case> cases = {
        {"missing", {dir / "libMissing.so", false}},
        {"text", {dir / "libText.so", false}},
        {"empty", {dir / "libEmpty.so", false}},
        {"cut", {dir / "libCut.so", false}},
        {"good", {good, true}},
        {"header", {dir / "libHeader.so", false}},
        {"directory", {dir / "libDir.so", false}},
        {"no entry", {ZORVANE_PLUGIN_RECORDER, true}},
    };
    ADLLObjectManager manager;
    for (const auto& [name, c] : cases)
        manager.AddObject(std::make_shared<ADLLObject>(APluginItem(name, c.path, "")));
    // The manager loads in its own order; the broken ones come before and after the good one.
    std::vector<std::string> expected = {"log 1 Loading Plugins:"};
    for (const auto& entry : manager)
    {
        const Case& c = cases.at(entry.second->GetName());
        expected.push_back("log 1 Plugin: " + c.path);
        if (!c.maps)
            expected.push_back("log 1 Failed to Load: " + c.path);
        else if (c.path == good)
            expected.insert(expected.end(), {"mapped", "entry 1"});
    }
    manager.LoadAll();
    ExpectRecord(expected);

    manager.UnloadAll();
    ExpectRecord({"entry 0", "unmapped"}, "only the good plug-in had anything to undo");
    EXPECT_EQ(manager.size(), 0);
}

}  // namespace
