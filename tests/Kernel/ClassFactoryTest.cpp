#include "ZorvaneKernel/AClassFactory.h"
#include "ZorvaneKernel/AClassId.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectCreator.h"
#include "ZorvaneKernel/TSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvane;

namespace
{

class TestShape : public AObject
{
public:
    const AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const AClassId& GetStaticClassId()
    {
        static const AClassId classId("KernelTestShape", &AObject::GetStaticClassId());
        return classId;
    }
};

class TestCircle : public TestShape
{
public:
    const AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const AClassId& GetStaticClassId()
    {
        static const AClassId classId("KernelTestCircle", &TestShape::GetStaticClassId());
        return classId;
    }
    double radius = 1.5;
};

AClassFactory& Factory()
{
    return TSingleton<AClassFactory>::Instance();
}

TEST(ClassFactory, CreatesRegisteredClassByName)
{
    static TObjectCreator<TestCircle> creator;
    AObjectCreator::RegisterAClass(TestCircle::GetStaticClassId(), &creator);

    std::shared_ptr<AObject> p = Factory().CreateObject("KernelTestCircle");
    ASSERT_TRUE(p);
    auto circle = std::dynamic_pointer_cast<TestCircle>(p);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 1.5);
    EXPECT_EQ(&p->GetClassId(), &TestCircle::GetStaticClassId());
    EXPECT_EQ(p->shared_from_this(), p);
}

TEST(ClassFactory, UnknownNameGivesEmptyPointer)
{
    EXPECT_FALSE(Factory().CreateObject("NoSuchKernelClass"));
    EXPECT_FALSE(Factory().CreateObject(""));
    EXPECT_FALSE(Factory().CreateObject("AObject")); // nobody registered the root
}

} // namespace
