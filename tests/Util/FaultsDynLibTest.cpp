// Dynamic libraries whose file cannot serve: cut short at several points, only a header, empty,
// or no shared object at all. Each load throws the load exception (a cut file must never reach
// the system loader, which would fault the process on the missing pages), and the intact
// library still loads afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "UtilTestUtil.h"
#include "ZorvaneBase/Util/QorDynLib.h"
#include "ZorvaneBase/Util/QorException.h"

using qor::DynLib;
using qor::InternalErrorException;

namespace {

TEST(DynLibFaults, BrokenFilesThrowTheLoadExceptionAndTheIntactOneStillLoads)
{
    zorvane_test::LogCapture logs;
    zorvane_test::ScratchDir dir;
    const std::string module = zorvane_test::ReadFile(ZORVANE_TEST_MODULE_FILE);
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
        const std::string path = dir.file("libbroken.so");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        DynLib lib(path);
        try
        {
            lib.load();
            ADD_FAILURE() << c.what << ": loaded";
        }
        catch (const InternalErrorException& e)
        {
            const std::string prefix = "Could not load dynamic library " + path + ".  System Error: " + path;
            EXPECT_EQ(e.getDescription().compare(0, prefix.size(), prefix), 0) << c.what << ": " << e.getDescription();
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

}  // namespace
