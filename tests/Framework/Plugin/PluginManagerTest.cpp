// The plug-in manager: the name-keyed table, loading and unloading every plug-in, copies and the
// process-wide instance.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"

using namespace Zorvane;
using zorvane_test::RecordIs;
using zorvane_test::RecordEvents;
using zorvane_test::ScratchDir;

namespace
{

// Building an entry from a description maps nothing, so the path need not exist: the table test
// gets by with names such as "a.so".
std::shared_ptr<ADLLObject> Plugin(const std::string& name, const std::string& path)
{
    return std::make_shared<ADLLObject>(APluginItem(name, path, ""));
}

class PluginManager : public ::testing::Test
{
protected:
    // Each name gets a file of its own, for example "One" becomes libOne.so. Separate files are
    // mapped as separate libraries, so each plug-in adds its own "mapped" and "unmapped" to the
    // record.
    std::shared_ptr<ADLLObject> Recording(const std::string& name)
    {
        return Plugin(name, zorvane_test::CopyRecordingPlugin(dir, "lib" + name + ".so"));
    }

    // What LoadAll or UnloadAll records for each plug-in, in the manager's own order.
    std::vector<std::string> Expected(
        const ADLLObjectManager& manager,
        const std::function<std::vector<std::string>(const ADLLObject&)>& per)
    {
        // The expected lines follow the manager's own iteration, so the tests assume nothing about
        // the order of the table. It has to be called while the manager still holds its entries;
        // after UnloadAll it would return nothing.
        std::vector<std::string> lines;
        for (const auto& entry : manager)
            for (const std::string& line : per(*entry.second))
                lines.push_back(line);
        return lines;
    }

    ScratchDir dir;
    RecordEvents events;
};

TEST_F(PluginManager, TableByName)
{
    ADLLObjectManager manager;
    auto first = Plugin("a", "a.so");
    EXPECT_TRUE(manager.AddObject(first));
    // A taken name is refused and the first entry stays, as the lookups below confirm by pointer
    // and by path.
    EXPECT_FALSE(manager.AddObject(Plugin("a", "other.so")));
    EXPECT_FALSE(manager.AddObject(nullptr));
    EXPECT_TRUE(manager.AddObject(Plugin("A", "b.so"))) << "names are case-sensitive";
    EXPECT_EQ(manager.size(), 2);
    EXPECT_EQ(manager.FindObject("a"), first);
    EXPECT_EQ(manager.FindObject("a")->GetFullPath().GetString(), "a.so");
    EXPECT_EQ(manager.FindObject("missing"), nullptr);
    manager.RemoveObject("missing");
    EXPECT_EQ(manager.size(), 2);
    manager.RemoveObject("a");
    EXPECT_EQ(manager.FindObject("a"), nullptr);
    // Only the local pointer is left as owner, which shows that RemoveObject released the object
    // and didn't just hide the name.
    EXPECT_EQ(first.use_count(), 1) << "the table let go of its share";
    int visited = 0;
    for (const auto& entry : manager)
    {
        EXPECT_EQ(entry.first, entry.second->GetName());
        ++visited;
    }
    // Of "a" and "A" only the second is left.
    EXPECT_EQ(visited, 1);
    manager.Clear();
    EXPECT_EQ(manager.size(), 0);
    EXPECT_TRUE(RecordIs({}));
}

TEST_F(PluginManager, LoadAllAndUnloadAll)
{
    ADLLObjectManager manager;
    manager.LoadAll();
    EXPECT_TRUE(RecordIs({"log 1 Loading Plugins:"})) << "an empty manager";

    const std::string missing = dir / "libMissing.so";
    manager.AddObject(Recording("One"));
    manager.AddObject(Plugin("Missing", missing));
    manager.AddObject(Recording("Two"));
    // One heading, three lines for each recording plug-in and two for the missing one make nine
    // lines. The missing file has neither "mapped" nor "entry 1", because the entry function is
    // called only after a successful mapping.
    std::vector<std::string> loading = {"log 1 Loading Plugins:"};
    for (const std::string& line : Expected(manager, [&](const ADLLObject& p) {
             const std::string& path = p.GetFullPath().GetString();
             if (path == missing)
                 return std::vector<std::string>{"log 1 Plugin: " + path,
                                                 "log 1 Failed to Load: " + path};
             return std::vector<std::string>{"log 1 Plugin: " + path, "mapped", "entry 1"};
         }))
        loading.push_back(line);
    manager.LoadAll();
    EXPECT_TRUE(RecordIs(loading)) << "a failing plug-in does not stop the others";

    // Worked out before UnloadAll, which empties the table. Unloading has no heading and passes
    // over the plug-in that was never mapped, so four lines remain.
    const std::vector<std::string> unloading = Expected(manager, [&](const ADLLObject& p) {
        return p.GetFullPath().GetString() == missing
                   ? std::vector<std::string>{}
                   : std::vector<std::string>{"entry 0", "unmapped"};
    });
    manager.UnloadAll();
    EXPECT_TRUE(RecordIs(unloading));
    EXPECT_EQ(manager.size(), 0);
    manager.UnloadAll();
    EXPECT_TRUE(RecordIs({}));
}

// Leaving the table is not unloading: neither RemoveObject nor Clear calls the entry function with
// 0 or unmaps the file. Whoever wants that must call Unload or UnloadAll first.
TEST_F(PluginManager, RemovingALoadedPluginCallsNothing)
{
    ADLLObjectManager manager;
    auto kept = Recording("Kept");
    manager.AddObject(kept);
    manager.AddObject(Recording("Dropped"));
    manager.LoadAll();
    // Drops the lines from loading, so that the next check sees only what removal causes.
    zorvane_test::TakeRecord();
    manager.RemoveObject("Kept");
    manager.Clear();
    EXPECT_TRUE(RecordIs({}));
    EXPECT_NE(kept->GetSymbol("api_velmora_plugin_entry"), nullptr) << "still mapped";
    // The local pointer still owns the object, so it can be unloaded properly after the table has
    // let go of it.
    kept->Unload();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
}

TEST_F(PluginManager, CopiesShareThePlugins)
{
    ADLLObjectManager manager;
    manager.AddObject(Recording("Shared"));
    // The copy has its own table but points to the same plug-in objects, so loading through one
    // manager is visible through the other.
    ADLLObjectManager copy(manager);
    copy.LoadAll();
    const std::string path = manager.FindObject("Shared")->GetFullPath().GetString();
    EXPECT_TRUE(RecordIs({"log 1 Loading Plugins:", "log 1 Plugin: " + path, "mapped", "entry 1"}));
    EXPECT_EQ(copy.FindObject("Shared"), manager.FindObject("Shared"));
    manager.UnloadAll();
    EXPECT_TRUE(RecordIs({"entry 0", "unmapped"}));
    // UnloadAll emptied only the table it was called on. The copy still lists the plug-in, which
    // is now unmapped.
    EXPECT_EQ(copy.size(), 1);
    ADLLObjectManager assigned;
    assigned = copy;
    EXPECT_EQ(assigned.FindObject("Shared"), copy.FindObject("Shared"));
}

TEST_F(PluginManager, OneInstanceForTheProcess)
{
    ADLLObjectManager& instance = TSingleton<ADLLObjectManager>::Instance();
    EXPECT_EQ(&instance, &TSingleton<ADLLObjectManager>::Instance());
    // The instance outlives this test, so it must be found empty and left empty; an entry left
    // behind would fail this check when the test is repeated in the same process.
    EXPECT_EQ(instance.size(), 0);
    instance.AddObject(Recording("Global"));
    instance.LoadAll();
    instance.UnloadAll();
    EXPECT_EQ(instance.size(), 0);
    const std::vector<std::string> record = zorvane_test::TakeRecord();
    EXPECT_EQ(record.back(), "unmapped");
}

}  // namespace
