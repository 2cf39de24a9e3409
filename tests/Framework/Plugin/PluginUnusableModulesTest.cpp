// Plug-ins whose module cannot serve: missing, not a shared object at all, cut short, a
// directory, a FIFO or a device, a FIFO swapped in while loads run, or a shared object without
// the entry function. Each load is reported without waiting and the manager carries on with the
// plug-ins after it.
#include "Framework/PluginArchiveTestUtil.h"
#include "Support/HostileFiles.h"

#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvanePoco/ADLLObjectImpl.h"

#include <map>
#include <stdexcept>

using namespace Zorvane;
using zorvane_test::RecordIs;
using zorvane_test::ScratchDir;

namespace
{

TEST(PluginUnusableModules, BrokenModulesAreReportedAndTheOthersStillLoad)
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
    EXPECT_TRUE(RecordIs(expected));

    manager.UnloadAll();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"})) << "only the good plug-in had anything to undo";
    EXPECT_EQ(manager.size(), 0);
}

TEST(PluginUnusableModules, FilesThatAreNoRegularFileAreRefusedWithoutWaiting)
{
    ScratchDir dir;
    zorvane_test::RecordEvents events;
    std::filesystem::create_directory(dir / "libFolder.so");
    std::filesystem::create_symlink("/dev/null", dir / "libDevice.so");
    const struct
    {
        const char* what;
        std::string path;
    } cases[] = {
        {"a FIFO", zorvane_test::MakeFifo(dir / "libFifo.so")},
        {"a folder", dir / "libFolder.so"},
        {"a device", dir / "libDevice.so"},
    };
    for (const auto& c : cases)
    {
        std::string refusal;
        bool loaded = true;
        EXPECT_TRUE(zorvane_test::ReturnsWithoutWaiting(
            {c.path},
            [&] {
                ADLLObjectImpl loader;
                try
                {
                    loader.Load(c.path);
                }
                catch (const std::runtime_error& e)
                {
                    refusal = e.what();
                }
                loaded = ADLLObject(APluginItem("plug-in", c.path, "")).Load();
            }))
            << c.what << ": the load waited";
        EXPECT_EQ(refusal, "cannot load library '" + c.path + "': not a regular file") << c.what;
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_TRUE(RecordIs({"log 1 Plugin: " + c.path, "log 1 Failed to Load: " + c.path}))
            << c.what;
    }
}

// The check and the mapping see one file: a FIFO swapped in after the check is never opened by
// the system loader, and what is mapped is the plug-in.
TEST(PluginUnusableModules, AFifoSwappedInWhileLoadsRunIsNeverWaitedOn)
{
    ScratchDir dir;
    const std::string path = zorvane_test::CopyRecordingPlugin(dir, "libSwapped.so");
    const std::string fifo = zorvane_test::MakeFifo(dir / "pipe");
    ASSERT_TRUE(zorvane_test::Exchange(path, fifo) && zorvane_test::Exchange(path, fifo));

    EXPECT_TRUE(zorvane_test::ReturnsWhileSwapped(path, fifo, 300, [&](int round) {
        ADLLObjectImpl loader;
        try
        {
            loader.Load(path);
        }
        catch (const std::runtime_error&)
        {
            return;
        }
        EXPECT_NE(loader.GetSymbol("recording_plugin_answer"), nullptr) << "round " << round;
        loader.Unload();
    })) << "a load waited on the FIFO";
    zorvane_test::TakeRecord();
}

}  // namespace
