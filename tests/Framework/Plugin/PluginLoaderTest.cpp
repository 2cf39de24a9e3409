// The DLL loader of the sibling library: mapping by UTF-8 path, symbol lookup, unmapping; each
// file mapped as itself, and the system's own libraries mapped by path as they are by name.
#include "Framework/PluginArchiveTestUtil.h"

#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvanePoco/ADLLObjectImpl.h"

#include <cstdint>
#include <stdexcept>

using Zorvane::ADLLObjectImpl;
using zorvane_test::RecordIs;
using zorvane_test::ScratchDir;

namespace
{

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
    EXPECT_TRUE(RecordIs({"mapped"}));

    auto answer = reinterpret_cast<AnswerFn>(loader.GetSymbol("recording_plugin_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 7);
    auto entry = reinterpret_cast<EntryFn>(loader.GetSymbol("api_velmora_plugin_entry"));
    ASSERT_NE(entry, nullptr);
    entry(1);
    EXPECT_EQ(loader.GetSymbol("not_exported"), nullptr);
    EXPECT_TRUE(RecordIs({"entry 1"}));

    loader.Unload();
    EXPECT_TRUE(RecordIs({"unmapped"}));
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.GetSymbol("recording_plugin_answer"), nullptr);
    loader.Unload();  // nothing mapped: nothing happens

    // The same loader maps the library again after unmapping it.
    EXPECT_TRUE(loader.Load(path));
    EXPECT_TRUE(RecordIs({"mapped"}));
    loader.Unload();
    EXPECT_TRUE(RecordIs({"unmapped"}));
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
    EXPECT_TRUE(RecordIs({"mapped"}));
    loader.Unload();
    EXPECT_TRUE(RecordIs({"unmapped"}));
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
    EXPECT_TRUE(RecordIs({"mapped", "unmapped"}));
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
    EXPECT_TRUE(RecordIs({"mapped"}));

    // A second loader of the same file finds it mapped already.
    ADLLObjectImpl again;
    again.Load(path);
    again.Unload();
    EXPECT_TRUE(RecordIs({}));
}

// Files are mapped through the descriptor they were checked on; the number of a closed
// descriptor comes back for the next file, and a path can name a new file while the old one
// stays mapped: each must still be mapped as a library of its own.
TEST(PluginLoader, EachFileIsMappedAsItself)
{
    ScratchDir dir;
    const std::string first = zorvane_test::CopyRecordingPlugin(dir, "libFirst.so");
    const std::string second = zorvane_test::CopyRecordingPlugin(dir, "libSecond.so");
    zorvane_test::TakeRecord();

    ADLLObjectImpl one;
    ADLLObjectImpl two;
    one.Load(first);
    two.Load(second);
    EXPECT_TRUE(RecordIs({"mapped", "mapped"})) << "two files, two libraries";
    ASSERT_NE(one.GetSymbol("recording_plugin_answer"), nullptr);
    EXPECT_NE(one.GetSymbol("recording_plugin_answer"), two.GetSymbol("recording_plugin_answer"));

    // The same file again is the library already mapped, by its path or through a link to it.
    std::filesystem::create_symlink(first, dir / "libLink.so");
    for (const std::string& path : {first, dir / "libLink.so"})
    {
        ADLLObjectImpl again;
        again.Load(path);
        EXPECT_EQ(again.GetSymbol("recording_plugin_answer"),
                  one.GetSymbol("recording_plugin_answer"))
            << path;
        again.Unload();
    }
    EXPECT_TRUE(RecordIs({}));

    // A new file put at the path of one still mapped is a library of its own.
    ADLLObjectImpl kept;
    const std::string replaced = zorvane_test::CopyRecordingPlugin(dir, "libReplaced.so");
    kept.Load(replaced);
    std::filesystem::remove(replaced);
    zorvane_test::CopyRecordingPlugin(dir, "libReplaced.so");
    ADLLObjectImpl fresh;
    fresh.Load(replaced);
    EXPECT_TRUE(RecordIs({"mapped", "mapped"})) << "the new file was taken for the one it replaced";
    EXPECT_NE(fresh.GetSymbol("recording_plugin_answer"),
              kept.GetSymbol("recording_plugin_answer"));

    fresh.Unload();
    kept.Unload();
    two.Unload();
    one.Unload();
    EXPECT_TRUE(RecordIs({"unmapped", "unmapped", "unmapped", "unmapped"}));
}

TEST(PluginLoader, SystemLibrariesMapByPathAsTheyDoByName)
{
    const std::string folder = "/usr/lib/x86_64-linux-gnu/";
    const struct
    {
        const char* name;
        const char* symbol;
    } cases[] = {
        {"libz.so.1", "zlibVersion"},           {"libm.so.6", "cos"},
        {"libexpat.so.1", "XML_ParserCreate"},  {"libpng16.so.16", "png_access_version_number"},
        {"libbz2.so.1.0", "BZ2_bzlibVersion"},  {"liblzma.so.5", "lzma_version_number"},
        {"libzstd.so.1", "ZSTD_versionNumber"}, {"libfreeimage.so.3", "FreeImage_GetVersion"},
    };
    int found = 0;
    for (const auto& c : cases)
    {
        const std::string path = folder + c.name;
        if (!std::filesystem::exists(path))
            continue;
        ++found;
        qor::DynLib byName(c.name);
        byName.load();
        void* const expected = byName.getSymbol(c.symbol);
        ASSERT_NE(expected, nullptr) << c.name;

        qor::DynLib byPath(path);
        EXPECT_NO_THROW(byPath.load()) << path;
        EXPECT_EQ(byPath.getSymbol(c.symbol), expected) << path;
        ADLLObjectImpl loader;
        EXPECT_NO_THROW(loader.Load(path)) << path;
        EXPECT_EQ(loader.GetSymbol(c.symbol), expected) << path;

        loader.Unload();
        byPath.unload();
        byName.unload();
    }
    EXPECT_GE(found, 2) << "no system libraries in " << folder;
}

}  // namespace
