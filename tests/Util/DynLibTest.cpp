// DynLib: loading a module by path, its symbols, unloading, the notes and exceptions it writes,
// the file name it opens for a library name, and what a destroyed or copied object leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvaneBase/Util/QorException.h"

using qor::DynLib;
using qor::InternalErrorException;
using zorvane_test::ExpectQorThrow;
using zorvane_test::LogCapture;

namespace {

const std::string kModule = ZORVANE_TEST_MODULE_FILE;
const std::string kModuleStem = ZORVANE_TEST_MODULE_STEM;  // the same file without ".so"
const char* const kNext = "zorvane_test_module_next";

using NextFn = int (*)();

NextFn nextOf(const DynLib& lib)
{
    return reinterpret_cast<NextFn>(lib.getSymbol(kNext));
}

// What a load failure's description says after "System Error: ".
std::string systemErrorOfLoad(const std::string& name)
{
    DynLib lib(name);
    try
    {
        lib.load();
    }
    catch (const InternalErrorException& e)
    {
        const std::string marker = ".  System Error: ";
        const std::string& d = e.getDescription();
        const std::string::size_type at = d.find(marker);
        return at == std::string::npos ? d : d.substr(at + marker.size());
    }
    ADD_FAILURE() << name << " loaded";
    return {};
}

TEST(DynLibLoading, LoadsByPathFindsSymbolsAndUnloadsWithNotes)
{
    for (const std::string& name : {kModule, kModuleStem})
    {
        LogCapture logs;
        DynLib lib(name);
        EXPECT_EQ(lib.getName(), name);
        lib.load();
        const NextFn next = nextOf(lib);
        ASSERT_NE(next, nullptr) << name;
        EXPECT_GT(next(), 0);
        EXPECT_EQ(lib.getSymbol("zorvane_test_module_missing"), nullptr);
        lib.unload();
        EXPECT_EQ(lib.getSymbol(kNext), nullptr);  // the handle is gone with the module

        ASSERT_EQ(logs.messages.size(), 2u);
        EXPECT_EQ(logs.messages[0].text, "Loading library " + name);
        EXPECT_EQ(logs.messages[1].text, "Unloading library " + name);
        for (const auto& m : logs.messages)
        {
            EXPECT_EQ(m.level, qor::MESSAGE_NORMAL);
            EXPECT_FALSE(m.maskDebug);
        }
    }
}

TEST(DynLibLoading, FailedLoadWritesTheNoteThenTheException)
{
    LogCapture logs;
    const std::string name = "/nonexistent-zorvane/libnothere";
    DynLib lib(name);
    const std::string full = ExpectQorThrow<InternalErrorException>(
        [&] { lib.load(); }, 7,
        "Could not load dynamic library " + name + ".  System Error: " + name +
            ".so: cannot open shared object file: No such file or directory",
        "DynLib::load");
    EXPECT_EQ(full, "QOR EXCEPTION(7:InternalErrorException): Could not load dynamic library " + name +
                        ".  System Error: " + name +
                        ".so: cannot open shared object file: No such file or directory in DynLib::load"
                        " at ZorvaneBase/Util/QorDynLib.cpp (line 85)");
    ASSERT_EQ(logs.messages.size(), 2u);
    EXPECT_EQ(logs.messages[0].text, "Loading library " + name);
    EXPECT_EQ(logs.messages[1].text, full);
    EXPECT_EQ(logs.messages[1].level, qor::MESSAGE_ERROR);
    EXPECT_EQ(lib.getSymbol(kNext), nullptr);
}

TEST(DynLibLoading, FileNameGetsSoUnlessItEndsInSoOrCarriesAVersion)
{
    const struct {
        const char* name;
        const char* opened;
    } cases[] = {
        {"zorvane_render", "zorvane_render.so"},
        {"zorvane_render.so", "zorvane_render.so"},
        {"zorvane_render.SO", "zorvane_render.SO.so"},
        {"zorvane_render.so.bak", "zorvane_render.so.bak.so"},
        {"dir.old/zorvane_render", "dir.old/zorvane_render.so"},  // a dot only in a folder
        {"libzorvane_render.so.6", "libzorvane_render.so.6"},
        {"libzorvane_render.so.1.2", "libzorvane_render.so.1.2"},
        {"so", "so"},
        {"", ".so"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorOfLoad(c.name),
                  std::string(c.opened) + ": cannot open shared object file: No such file or directory")
            << "name \"" << c.name << "\"";

    DynLib versioned("libm.so.6");  // a versioned system library opens as it is named
    versioned.load();
    EXPECT_NE(versioned.getSymbol("cos"), nullptr);
    versioned.unload();
}

TEST(DynLibUnloading, WithoutAHandleThrowsAndLooksNothingUp)
{
    LogCapture logs;
    DynLib lib(kModule);
    EXPECT_EQ(lib.getSymbol("malloc"), nullptr);  // no search of the whole process
    const std::string description =
        "Could not unload dynamic library " + kModule + ".  System Error: library not loaded";
    const std::string full = ExpectQorThrow<InternalErrorException>([&] { lib.unload(); }, 7, description,
                                                                    "DynLib::unload");
    EXPECT_NE(full.find(" at ZorvaneBase/Util/QorDynLib.cpp (line 100)"), std::string::npos) << full;

    // A second unload after a successful one meets the cleared handle.
    lib.load();
    lib.unload();
    ExpectQorThrow<InternalErrorException>([&] { lib.unload(); }, 7, description, "DynLib::unload");
    EXPECT_EQ(logs.texts(), (std::vector<std::string>{
                                "Unloading library " + kModule, full, "Loading library " + kModule,
                                "Unloading library " + kModule, "Unloading library " + kModule, full}));
}

TEST(DynLibLifetime, DestroyedOrCopiedObjectsLeaveTheLibraryLoaded)
{
    int count = 0;
    {
        DynLib first(kModule);
        first.load();
        count = nextOf(first)();
    }
    // Loading again reaches the same, still loaded library: its count goes on.
    DynLib second(kModule);
    second.load();
    EXPECT_EQ(nextOf(second)(), count + 1);
    const DynLib copy = second;
    EXPECT_EQ(copy.getSymbol(kNext), second.getSymbol(kNext));
    second.unload();
}

TEST(DynLibLifetime, WorksWithoutALogManager)
{
    DynLib lib(kModule);
    lib.load();
    EXPECT_NE(lib.getSymbol(kNext), nullptr);
    lib.unload();
    EXPECT_THROW(DynLib("/nonexistent-zorvane/x").load(), InternalErrorException);
}

}  // namespace
