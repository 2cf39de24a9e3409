/*
 * Checks that a singleton is made once, both when eight threads ask for it together and when
 * another shared library asks for it. The last test relies on that sharing: a class registered by
 * the plugin as it loads is created here by name.
 */
#include "Kernel/SharedLib/KernelTestPlugin.h"

#include "ZorvaneKernel/AClassFactory.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/TSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Zorvane;

namespace
{

struct SlowToMake
{
    static std::atomic<int> made;
    SlowToMake()
    {
        // Counted before the sleep, which keeps construction open long enough for other threads to
        // arrive during it.
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int value = 3;
};
std::atomic<int> SlowToMake::made{0};

TEST(Singleton, OneInstanceMadeOnceEvenUnderConcurrentFirstUse)
{
    std::vector<std::thread> threads;
    // Each thread writes only its own slot and the slots are read after the joins, so no lock is
    // needed.
    std::vector<SlowToMake*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &TSingleton<SlowToMake>::Instance(); });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(SlowToMake::made, 1);
    for (SlowToMake* p : seen)
        EXPECT_EQ(p, &TSingleton<SlowToMake>::Instance());
    EXPECT_EQ(TSingleton<SlowToMake>::Instance().value, 3);
}

TEST(Singleton, ClassFactoryIsOnePerProcess)
{
    const AClassFactory* here = &TSingleton<AClassFactory>::Instance();
    EXPECT_EQ(here, &TSingleton<AClassFactory>::Instance());
    // Another shared library reaches the same factory and the same root class id.
    EXPECT_EQ(KernelTestPlugin::FactorySeenByLibrary(), here);
    EXPECT_EQ(KernelTestPlugin::RootClassIdSeenByLibrary(), &AObject::GetStaticClassId());
}

TEST(ClassFactoryAcrossLibraries, ClassRegisteredAtLoadOfAnotherLibraryIsCreatedByName)
{
    // Held as a std::string so that the checks below compare text and not pointers.
    const std::string name = KernelTestPlugin::RegisteredClassName();
    ASSERT_EQ(name, "KernelTestPluginWidget");

    std::shared_ptr<AObject> p = TSingleton<AClassFactory>::Instance().CreateObject(name);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetClassId().GetName(), name);
    EXPECT_EQ(p->GetClassId().GetParent(), &AObject::GetStaticClassId());
    EXPECT_EQ(p->shared_from_this(), p);
}

}  // namespace
