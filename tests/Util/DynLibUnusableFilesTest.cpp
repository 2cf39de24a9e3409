// Dynamic libraries whose file cannot serve: cut short at several points, only a header, empty,
// no shared object at all, no regular file (a FIFO, a folder, a device), a name holding a zero
// byte, or a FIFO swapped in while loads run. Each load throws the load exception without
// waiting (a cut file must never reach the system loader, which would fault the process on the
// missing pages), and the intact library still loads afterwards. Beside them, each file loads
// as itself, also a new file at the path of a library still loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "Support/HostileFiles.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvaneBase/Util/QorException.h"

using qor::DynLib;
using qor::InternalErrorException;

namespace
{

TEST(DynLibUnusableFiles, BrokenFilesThrowTheLoadExceptionAndTheIntactOneStillLoads)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    const std::string module = zorvane_test::ReadFileText(ZORVANE_TEST_MODULE_FILE);
    ASSERT_GT(module.size(), 4096u);
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string systemError;  // the end of the exception's description
    };
    const Case cases[] = {
        {"cut in half", module.substr(0, module.size() / 2), ""},
        {"cut before the last byte", module.substr(0, module.size() - 1), ""},
        {"cut after the first page", module.substr(0, 4096), ""},
        {"only the ELF header", module.substr(0, 64), ": file ends before its program headers"},
        {"cut inside the ELF header", module.substr(0, 20), ": file ends inside its ELF header"},
        {"empty", "", ""},
        {"text", "no library here\n", ""},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir / "libbroken.so";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        DynLib lib(path);
        try
        {
            lib.load();
            ADD_FAILURE() << c.what << ": loaded";
        }
        catch (const InternalErrorException& e)
        {
            const std::string prefix =
                "Could not load dynamic library " + path + ".  System Error: " + path;
            EXPECT_EQ(e.getDescription().compare(0, prefix.size(), prefix), 0)
                << c.what << ": " << e.getDescription();
            if (!c.systemError.empty())
            {
                EXPECT_EQ(e.getDescription(), prefix + c.systemError) << c.what;
            }
        }
        EXPECT_EQ(lib.getSymbol("zorvane_test_module_next"), nullptr) << c.what;
        std::filesystem::remove(path);
    }

    DynLib intact(ZORVANE_TEST_MODULE_FILE);
    EXPECT_NO_THROW(intact.load());
    EXPECT_NE(intact.getSymbol("zorvane_test_module_next"), nullptr);
    intact.unload();
}

TEST(DynLibUnusableFiles, FilesThatAreNoRegularFileAreRefusedWithoutWaiting)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    std::filesystem::create_directory(dir / "libfolder.so");
    std::filesystem::create_symlink("/dev/null", dir / "libdevice.so");
    const struct
    {
        const char* what;
        std::string path;
    } cases[] = {
        {"a FIFO", zorvane_test::MakeFifo(dir / "libfifo.so")},
        {"a folder", dir / "libfolder.so"},
        {"a device", dir / "libdevice.so"},
    };
    for (const auto& c : cases)
    {
        std::string description;
        EXPECT_TRUE(zorvane_test::ReturnsWithoutWaiting({c.path},
                                                        [&] {
                                                            DynLib lib(c.path);
                                                            try
                                                            {
                                                                lib.load();
                                                            }
                                                            catch (const InternalErrorException& e)
                                                            {
                                                                description = e.getDescription();
                                                            }
                                                        }))
            << c.what << ": the load waited";
        EXPECT_EQ(description, "Could not load dynamic library " + c.path +
                                   ".  System Error: " + c.path + ": not a regular file")
            << c.what;
    }
}

TEST(DynLibUnusableFiles, ANameHoldingAZeroByteIsRefusedAndNothingIsLoaded)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    // The text before the zero names a library the system would load.
    const std::string module = dir / "libzero.so";
    std::filesystem::copy_file(ZORVANE_TEST_MODULE_FILE, module);
    const std::string zero(1, '\0');
    const std::string cases[] = {module + zero + ".dll", module + zero + "/x.so", module + zero,
                                 "libm.so.6" + zero};
    for (const std::string& name : cases)
    {
        DynLib lib(name);
        try
        {
            lib.load();
            ADD_FAILURE() << "loaded a name holding a zero byte";
        }
        catch (const InternalErrorException& e)
        {
            // The file name is the library name, with the ".so" DynLib may add.
            const std::string prefix =
                "Could not load dynamic library " + name + ".  System Error: " + name;
            const std::string reason = ": file name holds a zero byte";
            const std::string& d = e.getDescription();
            EXPECT_EQ(d.compare(0, prefix.size(), prefix), 0) << d;
            EXPECT_TRUE(d.size() >= reason.size() &&
                        d.compare(d.size() - reason.size(), reason.size(), reason) == 0)
                << d;
        }
        EXPECT_EQ(lib.getSymbol("zorvane_test_module_next"), nullptr);
    }
}

// Libraries are loaded through the descriptor they were checked on; the number of a closed
// descriptor comes back for the next file, and a path can name a new file while the old one
// stays loaded: each must still load as a library of its own.
TEST(DynLibFileIdentity, EachFileLoadsAsItself)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    const std::string first = dir / "libfirst.so";
    const std::string second = dir / "libsecond.so";
    std::filesystem::copy_file(ZORVANE_TEST_MODULE_FILE, first);
    std::filesystem::copy_file(ZORVANE_TEST_MODULE_FILE, second);
    using Next = int (*)();

    DynLib one(first);
    DynLib two(second);
    one.load();
    two.load();
    const auto nextOfOne = reinterpret_cast<Next>(one.getSymbol("zorvane_test_module_next"));
    const auto nextOfTwo = reinterpret_cast<Next>(two.getSymbol("zorvane_test_module_next"));
    ASSERT_NE(nextOfOne, nullptr);
    ASSERT_NE(nextOfTwo, nullptr);
    EXPECT_EQ(nextOfOne(), 1);
    EXPECT_EQ(nextOfTwo(), 1) << "the second file was taken for the first";

    // The same file again is the library already loaded: its count goes on.
    DynLib again(first);
    again.load();
    EXPECT_EQ(reinterpret_cast<Next>(again.getSymbol("zorvane_test_module_next"))(), 2);
    again.unload();

    // A new file put at the path of one still loaded is a library of its own.
    std::filesystem::remove(second);
    std::filesystem::copy_file(ZORVANE_TEST_MODULE_FILE, second);
    DynLib replaced(second);
    replaced.load();
    EXPECT_EQ(reinterpret_cast<Next>(replaced.getSymbol("zorvane_test_module_next"))(), 1)
        << "the new file was taken for the one it replaced";
    replaced.unload();
    two.unload();
    one.unload();
}

// The check and the load see one file: a FIFO swapped in after the check is never opened by
// the loader, and what loads is the library.
TEST(DynLibUnusableFiles, AFifoSwappedInWhileLoadsRunIsNeverWaitedOn)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    const std::string path = dir / "libswapped.so";
    std::filesystem::copy_file(ZORVANE_TEST_MODULE_FILE, path);
    const std::string fifo = zorvane_test::MakeFifo(dir / "pipe");
    ASSERT_TRUE(zorvane_test::Exchange(path, fifo) && zorvane_test::Exchange(path, fifo));

    EXPECT_TRUE(zorvane_test::ReturnsWhileSwapped(path, fifo, 300, [&](int round) {
        DynLib lib(path);
        try
        {
            lib.load();
        }
        catch (const InternalErrorException&)
        {
            return;
        }
        EXPECT_NE(lib.getSymbol("zorvane_test_module_next"), nullptr) << "round " << round;
        lib.unload();
    })) << "a load waited on the FIFO";
}

}  // namespace
