// Plug-in DLL objects and descriptions: mapping, the entry function's calls, the reports, shared
// loaders, and the description class known to the factory.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/Plugin/ADLLObject.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneKernel/AClassFactory.h"

using namespace Zorvane;
using zorvane_test::RecordIs;
using zorvane_test::RecordEvents;
using zorvane_test::ScratchDir;

namespace
{

// A fresh copy of the recording module and the events of the test.
class PluginObject : public ::testing::Test
{
protected:
    // Returns the full path of the copy, the same text that the load reports repeat. A folder in
    // the name must exist beforehand, as in the backslash test.
    std::string Copy(const std::string& name)
    {
        return zorvane_test::CopyRecordingPlugin(dir, name);
    }

    // GoogleTest builds a new fixture for each test, so no copied module is shared between tests.
    // Members are destroyed in reverse order, events before dir.
    ScratchDir dir;
    RecordEvents events;
};

TEST_F(PluginObject, FromADescriptionMapsNothingUntilLoad)
{
    const std::string path = Copy("libDescribed.so");
    ADLLObject plugin(APluginItem("viewer", path, "tools"));
    EXPECT_EQ(plugin.GetName(), "viewer");
    EXPECT_EQ(plugin.GetFullPath().GetString(), path);
    EXPECT_EQ(plugin.GetSymbol("api_velmora_plugin_entry"), nullptr);
    // Unload before any Load is allowed and does nothing, not even a call with 0.
    plugin.Unload();
    EXPECT_TRUE(RecordIs({}));

    // Two loads: two reports and two entry calls, one mapping.
    EXPECT_TRUE(plugin.Load());
    EXPECT_TRUE(plugin.Load());
    EXPECT_NE(plugin.GetSymbol("recording_plugin_answer"), nullptr);
    EXPECT_TRUE(RecordIs(
        {"log 1 Plugin: " + path, "mapped", "entry 1", "log 1 Plugin: " + path, "entry 1"}));

    // Loads are not counted: one Unload is enough after two Loads. The call with 0 comes before
    // the unmapping, since the function's code is gone afterwards.
    plugin.Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
    EXPECT_EQ(plugin.GetSymbol("recording_plugin_answer"), nullptr);
    plugin.Unload();
    EXPECT_TRUE(RecordIs({})) << "a second unload finds nothing mapped";
}

TEST_F(PluginObject, LoadAfterUnloadMapsAgain)
{
    const std::string path = Copy("libAgain.so");
    ADLLObject plugin(APluginItem("again", path, ""));
    plugin.Load();
    plugin.Unload();
    // Discards the first round, so the check below proves that the second Load maps the file
    // afresh and calls the entry function again.
    zorvane_test::TakeRecord();
    EXPECT_TRUE(plugin.Load());
    EXPECT_TRUE(RecordIs({"log 1 Plugin: " + path, "mapped", "entry 1"}));
    plugin.Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
}

TEST_F(PluginObject, FailedMappingIsReportedOnEveryLoad)
{
    // Only the path is formed here; the file is created further down, after two failed attempts.
    const std::string path = dir / "libLater.so";
    ADLLObject plugin(APluginItem("later", path, ""));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_FALSE(plugin.Load()) << attempt;
        EXPECT_TRUE(RecordIs({"log 1 Plugin: " + path, "log 1 Failed to Load: " + path}));
        EXPECT_EQ(plugin.GetSymbol("api_velmora_plugin_entry"), nullptr);
    }
    plugin.Unload();
    EXPECT_TRUE(RecordIs({})) << "nothing mapped, nothing called";

    // Once the module is there, the same object maps it.
    Copy("libLater.so");
    // A failure is not remembered: Load tries the path again each time, so the object needs no
    // rebuilding.
    EXPECT_TRUE(plugin.Load());
    EXPECT_TRUE(RecordIs({"log 1 Plugin: " + path, "mapped", "entry 1"}));
    plugin.Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
}

TEST_F(PluginObject, MappingConstructorMapsWithoutTheEntryFunction)
{
    const std::string path = Copy("libMapped.so");
    {
        // This constructor maps the file at once, without the "Plugin:" report and without the
        // call with 1. Unload still makes the call with 0, so a module can receive 0 without
        // having had 1 before.
        ADLLObject plugin("mapped", APath(path), "c");
        EXPECT_TRUE(RecordIs({"mapped"}));
        EXPECT_NE(plugin.GetSymbol("api_velmora_plugin_entry"), nullptr);
        plugin.Unload();
        EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
    }
    // A failed mapping does not throw out of the constructor. It is reported, and the object
    // exists with its name set.
    ADLLObject missing("missing", APath(dir / "missing.so"), "c");
    EXPECT_TRUE(RecordIs({"log 1 Failed to Load: " + dir / "missing.so"}));
    EXPECT_EQ(missing.GetName(), "missing");
}

TEST_F(PluginObject, PathsWithBackslashesReachTheSystemWithSlashes)
{
    std::filesystem::create_directory(dir.Path() / "sub");
    const std::string path = Copy("sub/libSlashed.so");
    std::string windowsStyle = path;
    // Only the last separator changes, so the path ends in sub\libSlashed.so. On Linux a backslash
    // is an ordinary character in a file name, so the mapping succeeds only because the path is
    // converted on the way. The report keeps the spelling it was given.
    windowsStyle.replace(windowsStyle.rfind('/'), 1, "\\");
    ADLLObject plugin(APluginItem("slashed", windowsStyle, ""));
    EXPECT_TRUE(plugin.Load());
    EXPECT_TRUE(RecordIs({"log 1 Plugin: " + windowsStyle, "mapped", "entry 1"}));
    plugin.Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
}

// Copies made after the first Load work on one loader, so the state of the mapping is common to
// them while each Load still reports and calls the entry function.
TEST_F(PluginObject, CopiesShareTheLoader)
{
    const std::string path = Copy("libShared.so");
    ADLLObject original(APluginItem("shared", path, ""));
    original.Load();
    {
        ADLLObject copy = original;  // shares the loader made by the first Load
        copy.Load();
        EXPECT_TRUE(RecordIs(
            {"log 1 Plugin: " + path, "mapped", "entry 1", "log 1 Plugin: " + path, "entry 1"}));
        EXPECT_EQ(copy.GetSymbol("recording_plugin_answer"),
                  original.GetSymbol("recording_plugin_answer"));
        // The file other.so is never looked for: assignment replaces the description and the
        // loader before any Load.
        ADLLObject assigned(APluginItem("other", "other.so", ""));
        assigned = copy;
        EXPECT_EQ(assigned.GetName(), "shared");
        EXPECT_NE(assigned.GetSymbol("recording_plugin_answer"), nullptr);
    }
    EXPECT_TRUE(RecordIs({})) << "destroying copies calls nothing in the DLL";
    // One Unload through the original ends the mapping that the copies used as well.
    original.Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
}

TEST_F(PluginObject, DestroyingTheLastCopyLeavesTheDllMapped)
{
    const std::string path = Copy("libLeft.so");
    {
        ADLLObject plugin(APluginItem("left", path, ""));
        plugin.Load();
    }
    // Neither "entry 0" nor "unmapped" follows, so Unload must be called while a copy still exists
    // if the module is to be told and released.
    EXPECT_TRUE(RecordIs({"log 1 Plugin: " + path, "mapped", "entry 1"}));
}

TEST_F(PluginObject, DllWithoutEntryFunctionStillLoads)
{
    // This module doesn't export the entry function and adds nothing to the record when mapped.
    // Load still returns true, and the report is the only line.
    ADLLObject plugin(APluginItem("plain", ZORVANE_PLUGIN_RECORDER, ""));
    EXPECT_TRUE(plugin.Load());
    EXPECT_EQ(plugin.GetSymbol("api_velmora_plugin_entry"), nullptr);
    plugin.Unload();
    EXPECT_TRUE(RecordIs({std::string("log 1 Plugin: ") + ZORVANE_PLUGIN_RECORDER}));
}

TEST(PluginDescription, FactoryMakesEmptyDescriptions)
{
    std::shared_ptr<AObject> object =
        TSingleton<AClassFactory>::Instance().CreateObject("APluginItem");
    // The factory returns the base type; the cast gives null for another class, and the assertion
    // then stops the test before item is used.
    auto item = std::dynamic_pointer_cast<APluginItem>(object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetClassId().GetName(), "APluginItem");
    EXPECT_EQ(item->GetClassId().GetParent(), &AObject::GetStaticClassId());
    // Class ids are compared by address: an object hands out the same one its class does.
    EXPECT_EQ(&item->GetClassId(), &APluginItem::GetStaticClassId());
    EXPECT_EQ(item->GetName(), "");
    EXPECT_EQ(item->GetDllName(), "");
    EXPECT_EQ(item->GetCategory(), "");
    // This works only because a shared_ptr already owns the object; the pointer returned shares
    // that ownership.
    EXPECT_EQ(item->shared_from_this(), object);
    // The first object is still alive, so a different pointer proves that a second one was made.
    EXPECT_NE(TSingleton<AClassFactory>::Instance().CreateObject("APluginItem"), object);
}

TEST(PluginDescription, CopiesAndSetters)
{
    APluginItem item("n", "d.so", "c");
    // The copy has its own strings: the setters below change item alone, until the assignment
    // carries the new values over.
    APluginItem copy(item);
    item.SetName("n2");
    item.SetDllName("d2.so");
    item.SetCategory("c2");
    EXPECT_EQ(copy.GetName(), "n");
    EXPECT_EQ(copy.GetDllName(), "d.so");
    EXPECT_EQ(copy.GetCategory(), "c");
    copy = item;
    EXPECT_EQ(copy.GetName(), "n2");
    EXPECT_EQ(copy.GetDllName(), "d2.so");
    EXPECT_EQ(copy.GetCategory(), "c2");
    // Pins both constants to their exact numbers, so renumbering them in the class fails here.
    EXPECT_EQ(APluginItem::PID_DEF_BEGIN, 100);
    EXPECT_EQ(APluginItem::PID_DEF_END, 200);
}

}  // namespace
