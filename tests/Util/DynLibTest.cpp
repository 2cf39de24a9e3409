// DynLib: loading a module by path, its symbols, unloading, the notes and exceptions it writes,
// the file name it opens for a library name, and what a destroyed or copied object leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvaneBase/Util/QorException.h"

using qor::DynLib;
using qor::InternalErrorException;
using zorvane_test::QorThrows;
using zorvane_test::LogCapture;

namespace
{

// The name already ends in ".so", so DynLib opens it unchanged, while the stem below gets ".so"
// added. Both therefore reach the same file, which lets one test body run over the two spellings.
const std::string kModule = ZORVANE_TEST_MODULE_FILE;
const std::string kModuleStem = ZORVANE_TEST_MODULE_STEM;  // the same file without ".so"
const char* const kNext = "zorvane_test_module_next";

using NextFn = int (*)();

// The compiler cannot check the cast: NextFn has to match the function's real signature. The
// result is null when the library is not loaded or lacks the symbol, so test it before calling
// wherever that can happen.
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
        // The name "so" gives "Could not load dynamic library so.  System Error: so.so: cannot
        // open ...", and what is returned starts at "so.so:". That is how the tests learn which
        // file name was opened.
        const std::string marker = ".  System Error: ";
        const std::string& d = e.getDescription();
        const std::string::size_type at = d.find(marker);
        // Without the marker the whole description comes back, so the caller's comparison fails
        // and prints the unexpected text.
        return at == std::string::npos ? d : d.substr(at + marker.size());
    }
    // Reached when load() returned normally. ADD_FAILURE does not stop the test, and the empty
    // string then fails the caller's comparison as well.
    ADD_FAILURE() << name << " loaded";
    return {};
}

TEST(DynLibLoading, LoadsByPathFindsSymbolsAndUnloadsWithNotes)
{
    for (const std::string& name : {kModule, kModuleStem})
    {
        // Made anew for each name, so the two messages counted below belong to one load and one
        // unload.
        LogCapture logs;
        DynLib lib(name);
        EXPECT_EQ(lib.getName(), name);
        lib.load();
        const NextFn next = nextOf(lib);
        // Fatal on failure, because the next statement calls through the pointer.
        ASSERT_NE(next, nullptr) << name;
        // The exact count is left open: the counter lives in the library and goes on as long as an
        // earlier load in this process still holds it.
        EXPECT_GT(next(), 0);
        EXPECT_EQ(lib.getSymbol("zorvane_test_module_missing"), nullptr);
        lib.unload();
        EXPECT_EQ(lib.getSymbol(kNext), nullptr);  // the handle is gone with the module

        // The lookups, including the one that finds nothing, add no message. The check is fatal
        // because both entries are indexed next.
        ASSERT_EQ(logs.messages.size(), 2u);
        // The notes carry the name as it was given: for kModuleStem they show no ".so", although
        // the file opened has it.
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
    std::string full;
    // The note is written before the load is tried, so it stands in the log even though the load
    // fails. The full text is stored in `full` for the comparisons below.
    EXPECT_TRUE(QorThrows<InternalErrorException>(
        [&] { lib.load(); }, 7,
        "Could not load dynamic library " + name + ".  System Error: " + name +
            ".so: cannot open shared object file: No such file or directory",
        "DynLib::load", &full));
    // The text includes the position of the throw in QorDynLib.cpp, so an edit there that moves
    // the throw changes this expectation too.
    EXPECT_EQ(full,
              "QOR EXCEPTION(7:InternalErrorException): Could not load dynamic library " + name +
                  ".  System Error: " + name +
                  ".so: cannot open shared object file: No such file or directory in DynLib::load"
                  " at ZorvaneBase/Util/QorDynLib.cpp (line 85)");
    ASSERT_EQ(logs.messages.size(), 2u);
    EXPECT_EQ(logs.messages[0].text, "Loading library " + name);
    EXPECT_EQ(logs.messages[1].text, full);
    EXPECT_EQ(logs.messages[1].level, qor::MESSAGE_ERROR);
    EXPECT_EQ(lib.getSymbol(kNext), nullptr);
}

TEST(DynLibLoading, FileNameGetsSoUnlessItsLastComponentEndsInSoOrCarriesASuffixAfterIt)
{
    // No file in the table may exist where the loader looks: the opened name is read from the
    // failure message, so a load that succeeds counts as a failure.
    const struct
    {
        const char* name;
        const char* opened;
    } cases[] = {
        {"zorvane_render", "zorvane_render.so"},
        {"zorvane_render.so", "zorvane_render.so"},
        {"zorvane_render.SO", "zorvane_render.SO.so"},
        {"zorvane_render.sox", "zorvane_render.sox.so"},
        {"zorvane_render-so", "zorvane_render-so.so"},
        {"dir.old/zorvane_render", "dir.old/zorvane_render.so"},  // a dot only in a folder
        // Anything after ".so." is a version or variant suffix, as the system's own libraries carry.
        {"libzorvane_render.so.6", "libzorvane_render.so.6"},
        {"libzorvane_render.so.1.2", "libzorvane_render.so.1.2"},
        {"libzorvane_b64.so.0d", "libzorvane_b64.so.0d"},
        {"libzorvane_stem.so.0d.0.0", "libzorvane_stem.so.0d.0.0"},
        {"libZorvaneLLVM.so.22.1-rust-1.80", "libZorvaneLLVM.so.22.1-rust-1.80"},
        {"zorvane_render.so.bak", "zorvane_render.so.bak"},
        {"zorvane_render.so.", "zorvane_render.so."},
        {"/opt/zorvane/libzorvane_render.so.1debian", "/opt/zorvane/libzorvane_render.so.1debian"},
        // Only the last component counts: a folder holding ".so" or ".so." makes no file name.
        {"/opt/x.so.d/plugin", "/opt/x.so.d/plugin.so"},
        {"/opt/x.so/plugin", "/opt/x.so/plugin.so"},
        {"/opt/x.so.d/libplugin.so.2", "/opt/x.so.d/libplugin.so.2"},
        {"/opt/zorvane/.so", "/opt/zorvane/.so"},
        {"so", "so.so"},
        {"", ".so"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorOfLoad(c.name),
                  std::string(c.opened) +
                      ": cannot open shared object file: No such file or directory")
            << "name \"" << c.name << "\"";

    DynLib versioned("libm.so.6");  // a versioned system library opens as it is named
    versioned.load();
    EXPECT_NE(versioned.getSymbol("cos"), nullptr);
    versioned.unload();
}

TEST(DynLibLoading, SystemLibraryWithALetteredVersionOpensAsNamed)
{
    // Installed libraries whose version carries letters; the first one present is loaded.
    const struct
    {
        const char* file;
        const char* symbol;
    } candidates[] = {
        {"libb64.so.0d", "base64_encode_block"},
        {"libstemmer.so.0d", "sb_stemmer_new"},
        {"libstemmer.so.0d.0.0", "sb_stemmer_new"},
    };
    for (const auto& c : candidates)
    {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/") + c.file;
        // A missing candidate is passed over, not reported as a failure.
        if (!std::filesystem::exists(path))
            continue;
        // The bare name goes through the loader's search path, the full path does not; DynLib must
        // leave both without an added ".so".
        for (const std::string& name : {std::string(c.file), path})
        {
            DynLib lib(name);
            lib.load();
            EXPECT_NE(lib.getSymbol(c.symbol), nullptr) << name;
            lib.unload();
        }
        return;
    }
    // Also the outcome where libraries are kept in another folder, since just the x86-64 one is
    // looked at.
    GTEST_SKIP() << "no shared library with a lettered version is installed";
}

TEST(DynLibUnloading, WithoutAHandleThrowsAndLooksNothingUp)
{
    LogCapture logs;
    DynLib lib(kModule);
    // On Linux a null handle passed to dlsym means a search of the whole process, which would find
    // malloc. A null result shows that the missing handle is caught before that.
    EXPECT_EQ(lib.getSymbol("malloc"), nullptr);  // no search of the whole process
    const std::string description =
        "Could not unload dynamic library " + kModule + ".  System Error: library not loaded";
    std::string full;
    EXPECT_TRUE(QorThrows<InternalErrorException>([&] { lib.unload(); }, 7, description,
                                                  "DynLib::unload", &full));
    // Tied to the position of the throw in QorDynLib.cpp, as in the failed load above.
    EXPECT_NE(full.find(" at ZorvaneBase/Util/QorDynLib.cpp (line 100)"), std::string::npos)
        << full;

    // A second unload after a successful one meets the cleared handle.
    lib.load();
    lib.unload();
    EXPECT_TRUE(
        QorThrows<InternalErrorException>([&] { lib.unload(); }, 7, description, "DynLib::unload"));
    // Each failed unload leaves its note and then the error, the successful one just the note.
    // `full` fits both failures because they throw from the same place with the same text.
    EXPECT_EQ(logs.texts(), (std::vector<std::string>{"Unloading library " + kModule, full,
                                                      "Loading library " + kModule,
                                                      "Unloading library " + kModule,
                                                      "Unloading library " + kModule, full}));
}

TEST(DynLibLifetime, DestroyedOrCopiedObjectsLeaveTheLibraryLoaded)
{
    int count = 0;
    {
        // The object goes out of scope without unload(). If its destructor released the library,
        // the counter could start over: with a first call returning 1, the second object must get
        // 2, not 1 again.
        DynLib first(kModule);
        first.load();
        count = nextOf(first)();
    }
    // Loading again reaches the same, still loaded library: its count goes on.
    DynLib second(kModule);
    second.load();
    EXPECT_EQ(nextOf(second)(), count + 1);
    // The copy carries the same handle, so both find the same address. It is not used after
    // second.unload(), which ends that load for the two of them.
    const DynLib copy = second;
    EXPECT_EQ(copy.getSymbol(kNext), second.getSymbol(kNext));
    // Balances the second load; the first is never balanced, so the module stays in the process
    // after this test.
    second.unload();
}

TEST(DynLibLifetime, WorksWithoutALogManager)
{
    // No LogCapture is made here, so loading, unloading and the failure below must all cope with
    // having nowhere to write their messages.
    DynLib lib(kModule);
    lib.load();
    EXPECT_NE(lib.getSymbol(kNext), nullptr);
    lib.unload();
    EXPECT_THROW(DynLib("/nonexistent-zorvane/x").load(), InternalErrorException);
}

}  // namespace
