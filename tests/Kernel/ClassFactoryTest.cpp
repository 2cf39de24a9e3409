/*
 * Makes objects from class names: a creator is registered with a factory, and CreateObject finds
 * it by name and hands back what its Create returns. Tests that go through
 * AObjectCreator::RegisterAClass share the process-wide factory, so they use static creators and
 * KernelTest names; the replacement and thread tests each have a factory of their own. Labelled
 * objects turn the question of which creator ran into a comparison of integers.
 */
#include "ZorvaneKernel/AClassFactory.h"
#include "ZorvaneKernel/AClassId.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectCreator.h"
#include "ZorvaneKernel/TSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Zorvane;

namespace
{

class TestCircle : public AObject
{
public:
    const AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const AClassId& GetStaticClassId()
    {
        static const AClassId classId("KernelTestCircle", &AObject::GetStaticClassId());
        return classId;
    }
    double radius = 1.5;
};

// A creator that labels what it makes, to tell creators apart.
class LabelledObject : public AObject
{
public:
    explicit LabelledObject(int label) : label(label) {}
    int label;
};

class LabelCreator : public AObjectCreator
{
public:
    explicit LabelCreator(int label) : m_Label(label) {}
    std::shared_ptr<AObject> Create() override
    {
        ++calls;
        return std::make_shared<LabelledObject>(m_Label);
    }
    // Lets a test see that a replaced creator is not asked again.
    std::atomic<int> calls{0};

private:
    int m_Label;
};

int LabelOf(const std::shared_ptr<AObject>& p)
{
    auto labelled = std::dynamic_pointer_cast<LabelledObject>(p);
    // An empty pointer and an object of another class both give -1, so no creator here may use -1
    // as its label.
    return labelled ? labelled->label : -1;
}

AClassFactory& Factory()
{
    return TSingleton<AClassFactory>::Instance();
}

TEST(ClassFactory, CreatesRegisteredClassByName)
{
    // Static because the shared factory is given a plain pointer and can still be asked for this
    // name after the test has ended.
    static TObjectCreator<TestCircle> creator;
    AObjectCreator::RegisterAClass(TestCircle::GetStaticClassId(), &creator);

    std::shared_ptr<AObject> p = Factory().CreateObject("KernelTestCircle");
    ASSERT_TRUE(p);
    auto circle = std::dynamic_pointer_cast<TestCircle>(p);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 1.5);
    EXPECT_EQ(&p->GetClassId(), &TestCircle::GetStaticClassId());
    EXPECT_EQ(p->GetClassId().GetName(), "KernelTestCircle");

    // Every call makes a fresh object.
    std::shared_ptr<AObject> q = Factory().CreateObject("KernelTestCircle");
    ASSERT_TRUE(q);
    EXPECT_NE(p, q);
}

TEST(ClassFactory, UnknownNameGivesEmptyPointer)
{
    // The circle names are near misses in case, trailing space and length, so only an exact match
    // may count. AObject has a class id, but no creator is registered for it.
    const char* names[] = {"NoSuchKernelClass", "",
                           "AObject",           "kerneltestcircle",
                           "KernelTestCircle ", "KernelTestCirc"};
    for (const char* name : names)
        EXPECT_FALSE(Factory().CreateObject(name)) << '"' << name << '"';
}

TEST(ClassFactory, RegistersUnderTheClassNameOfTheId)
{
    static const AClassId id("KernelTestNamedById", &AObject::GetStaticClassId());
    static LabelCreator creator(7);
    AObjectCreator::RegisterAClass(id, &creator);
    EXPECT_EQ(LabelOf(Factory().CreateObject("KernelTestNamedById")), 7);
}

TEST(ClassFactory, LaterRegistrationReplacesEarlierAndNullIsIgnored)
{
    AClassFactory factory;
    LabelCreator first(1), second(2);
    factory.Register("Thing", &first);
    EXPECT_EQ(LabelOf(factory.CreateObject("Thing")), 1);

    factory.Register("Thing", &second);
    EXPECT_EQ(LabelOf(factory.CreateObject("Thing")), 2);

    // A null creator must neither replace nor remove an entry: Thing still gives label 2.
    factory.Register("Thing", nullptr);
    EXPECT_EQ(LabelOf(factory.CreateObject("Thing")), 2);
    factory.Register("Nothing", nullptr);
    EXPECT_FALSE(factory.CreateObject("Nothing"));
    // The first creator made one object before it was replaced; the second made one before and one
    // after the null registration.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
}

TEST(ClassFactory, CreatorMayCreateThroughTheFactory)
{
    // A creator that builds a nested object by name must not dead-lock the factory.
    static AClassFactory factory;
    static LabelCreator inner(5);
    // Create calls back into the factory while the outer CreateObject is still running, so a plain
    // mutex held across Create would hang here. The local struct can name factory only because
    // that variable is static.
    struct OuterCreator : AObjectCreator
    {
        std::shared_ptr<AObject> Create() override { return factory.CreateObject("Inner"); }
    };
    static OuterCreator outer;
    factory.Register("Inner", &inner);
    factory.Register("Outer", &outer);
    EXPECT_EQ(LabelOf(factory.CreateObject("Outer")), 5);
}

TEST(ClassFactory, ConcurrentRegistrationAndCreation)
{
    constexpr int kThreads = 8;
    constexpr int kNamesPerThread = 200;
    AClassFactory factory;
    // LabelCreator holds an atomic and cannot be moved, so the vector owns pointers, and each
    // creator keeps its address while the vector grows.
    std::vector<std::unique_ptr<LabelCreator>> creators;
    for (int i = 0; i < kThreads * kNamesPerThread; ++i)
        creators.push_back(std::make_unique<LabelCreator>(i));

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < kNamesPerThread; ++k)
            {
                // Threads use separate ranges of numbers: t = 2 and k = 5 give 2 * 200 + 5 = 405.
                // No two threads register the same name, so a wrong label means the factory mixed
                // up its entries.
                const int i = t * kNamesPerThread + k;
                const std::string name = "Class" + std::to_string(i);
                factory.Register(name, creators[i].get());
                if (LabelOf(factory.CreateObject(name)) != i)
                    ++wrong;
            }
        });
    for (std::thread& th : threads)
        th.join();

    EXPECT_EQ(wrong, 0);
    // Asks again for all 1600 names once the threads are done, to show that no registration was
    // lost to a later one.
    for (int i = 0; i < kThreads * kNamesPerThread; ++i)
        ASSERT_EQ(LabelOf(factory.CreateObject("Class" + std::to_string(i))), i);
}

}  // namespace
