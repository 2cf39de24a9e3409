// The DLL loader of the sibling library: mapping by UTF-8 path, symbol lookup, unmapping.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvanePoco/ADLLObjectImpl.h"

#include <cstdint>
#include <stdexcept>

using Zorvane::ADLLObjectImpl;
using zorvane_test::ExpectRecord;
using zorvane_test::ScratchDir;

namespace {

using EntryFn = void (*)(std::int32_t);
using AnswerFn = int (*)();

TEST(PluginLoader, MapsLooksUpAndUnmaps)
{
    ScratchDir dir;
    const std::string path = zorvane_test::CopyRecordingPlugin(dir, "libLoaderPlugin.so");
    zorvane_test::TakeRecord();

    ADLLObjectImpl loader;
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.GetSymbol("recording_plugin_answer"), nullptr);
    EXPECT_TRUE(loader.Load(path));
    EXPECT_TRUE(loader.IsLoaded());
    ExpectRecord({"mapped"});

    auto answer = reinterpret_cast<AnswerFn>(loader.GetSymbol("recording_plugin_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 7);
    auto entry = reinterpret_cast<EntryFn>(loader.GetSymbol("api_velmora_plugin_entry"));
    ASSERT_NE(entry, nullptr);
    entry(1);
    EXPECT_EQ(loader.GetSymbol("not_exported"), nullptr);
    ExpectRecord({"entry 1"});

    loader.Unload();
    ExpectRecord({"unmapped"});
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.GetSymbol("recording_plugin_answer"), nullptr);
    loader.Unload();  // nothing mapped: nothing happens

    // The same loader maps the library again after unmapping it.
    EXPECT_TRUE(loader.Load(path));
    ExpectRecord({"mapped"});
    loader.Unload();
    ExpectRecord({"unmapped"});
}

TEST(PluginLoader, PathsAreUtf8)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "pl\xC3\xBCgin \xE2\x82\xAC");
    const std::string path =
        zorvane_test::CopyRecordingPlugin(dir, "pl\xC3\xBCgin \xE2\x82\xAC/libR\xC3\xA9.so");
    zorvane_test::TakeRecord();

    ADLLObjectImpl loader;
    EXPECT_TRUE(loader.Load(path));
    ExpectRecord({"mapped"});
    loader.Unload();
    ExpectRecord({"unmapped"});
}

TEST(PluginLoader, FailuresThrowWithThePath)
{
    ScratchDir dir;
    zorvane_test::WriteFileText(dir / "not-a-library.so", "plain text");
    const std::string cases[] = {dir / "missing.so", dir / "not-a-library.so", dir.Path().string()};
    for (const std::string& path : cases)
    {
        ADLLObjectImpl loader;
        try
        {
            loader.Load(path);
            ADD_FAILURE() << "no exception for " << path;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_FALSE(loader.IsLoaded()) << path;
        EXPECT_EQ(loader.GetSymbol("api_velmora_plugin_entry"), nullptr) << path;
    }
}

TEST(PluginLoader, SecondLoadWhileMappedThrowsAndKeepsTheFirst)
{
    ScratchDir dir;
    const std::string path = zorvane_test::CopyRecordingPlugin(dir, "libTwice.so");
    zorvane_test::TakeRecord();

    ADLLObjectImpl loader;
    loader.Load(path);
    EXPECT_THROW(loader.Load(ZORVANE_PLUGIN_RECORDER), std::runtime_error);
    EXPECT_NE(loader.GetSymbol("recording_plugin_answer"), nullptr);
    loader.Unload();
    ExpectRecord({"mapped", "unmapped"});
}

TEST(PluginLoader, DestroyingTheLoaderKeepsTheLibraryMapped)
{
    ScratchDir dir;
    const std::string path = zorvane_test::CopyRecordingPlugin(dir, "libKept.so");
    zorvane_test::TakeRecord();
    {
        ADLLObjectImpl loader;
        loader.Load(path);
    }
    ExpectRecord({"mapped"});

    // A second loader of the same file finds it mapped already.
    ADLLObjectImpl again;
    again.Load(path);
    again.Unload();
    ExpectRecord({});
}

} // namespace
