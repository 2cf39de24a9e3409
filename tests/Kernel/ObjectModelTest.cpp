/*
 * Covers the ids that name each class and its parent, the shared ownership an object carries,
 * serialization in the base class, and the creators that make objects. Shape and Square form a
 * small tree below AObject, and their ids are function-local statics linked by pointers to the
 * parent's id. Identity of an id is checked by address, its text by name.
 */
#include "ZorvaneKernel/ABinaryReader.h"
#include "ZorvaneKernel/ABinaryWriter.h"
#include "ZorvaneKernel/AClassId.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectCreator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvane;

namespace
{

class Shape : public AObject
{
public:
    const AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const AClassId& GetStaticClassId()
    {
        // The parent's id is fetched inside the initialiser, so it exists before this one,
        // whichever class is asked first.
        static const AClassId classId("KernelTestShape", &AObject::GetStaticClassId());
        return classId;
    }
    int sides = 0;
};

class Square : public Shape
{
public:
    Square() { sides = 4; }
    const AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const AClassId& GetStaticClassId()
    {
        static const AClassId classId("KernelTestSquare", &Shape::GetStaticClassId());
        return classId;
    }
};

std::vector<std::string> ChainOf(const AClassId& id)
{
    std::vector<std::string> names;
    // Follows the parent pointers until the null one of the root; Square therefore gives three
    // names, its own first.
    for (const AClassId* p = &id; p != nullptr; p = p->GetParent())
        names.push_back(p->GetName());
    return names;
}

// Class ids

TEST(ClassId, ParentChainEndsAtTheRoot)
{
    EXPECT_EQ(ChainOf(Square::GetStaticClassId()),
              (std::vector<std::string>{"KernelTestSquare", "KernelTestShape", "AObject"}));
    EXPECT_EQ(Square::GetStaticClassId().GetParent(), &Shape::GetStaticClassId());
    EXPECT_EQ(Shape::GetStaticClassId().GetParent(), &AObject::GetStaticClassId());
    EXPECT_EQ(AObject::GetStaticClassId().GetParent(), nullptr);
}

TEST(ClassId, StaticIdsAreStableAndVirtualIdFollowsTheDynamicType)
{
    EXPECT_EQ(&AObject::GetStaticClassId(), &AObject::GetStaticClassId());
    Square square;
    const AObject& asBase = square;
    EXPECT_EQ(&asBase.GetClassId(), &Square::GetStaticClassId());
    AObject plain;
    EXPECT_EQ(&plain.GetClassId(), &AObject::GetStaticClassId());
}

TEST(ClassId, NameIsTheFirstMember)
{
    // Writers of stored documents read an id's name through a reference to the id.
    const AClassId id("KernelTestLayout", nullptr);
    // Valid only while the name sits at offset zero. A virtual function or another member placed
    // ahead of it would move the name and break such readers.
    const std::string& name = reinterpret_cast<const std::string&>(id);
    EXPECT_EQ(&name, &id.GetName());
    EXPECT_EQ(name, "KernelTestLayout");
}

// Objects

TEST(Object, CopyAndAssignmentKeepOwnershipApart)
{
    auto owned = std::make_shared<Square>();
    ASSERT_EQ(owned->shared_from_this(), owned);

    // A copy of an owned object is not owned by the original's owners.
    Square copy(*owned);
    // enable_shared_from_this does not copy its weak pointer; otherwise copy could hand out an
    // owner of *owned.
    EXPECT_TRUE(copy.weak_from_this().expired());
    EXPECT_EQ(copy.sides, 4);

    // Assigning into an owned object leaves its owners in place.
    auto target = std::make_shared<Square>();
    // A value other than 4 makes the assignment below visible.
    target->sides = 9;
    *target = copy;
    EXPECT_EQ(target->shared_from_this(), target);
    EXPECT_EQ(target->sides, 4);
}

TEST(Object, BaseSerializationAcceptsEveryStreamKind)
{
    Square square;
    AObject& base = square;
    ABinaryReader reader;
    ABinaryWriter writer;
    base.Serialize(reader);
    base.Serialize(writer);
    // Both calls went through the base with default-made streams and must leave the derived member
    // as it was.
    EXPECT_EQ(square.sides, 4);
}

// Creators

TEST(ObjectCreator, MakesOwnedObjectsOfItsClass)
{
    TObjectCreator<Square> creator;
    AObjectCreator& asBase = creator;
    std::shared_ptr<AObject> a = asBase.Create();
    std::shared_ptr<AObject> b = asBase.Create();
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(&a->GetClassId(), &Square::GetStaticClassId());
    EXPECT_EQ(std::dynamic_pointer_cast<Square>(a)->sides, 4);
    // Made as a shared object, so it can hand out further owners of itself.
    std::shared_ptr<AObject> again = a->shared_from_this();
    EXPECT_EQ(again, a);
    // The two owners are a and again; a creator that held on to what it made would raise this
    // count.
    EXPECT_EQ(a.use_count(), 2);
}

// A creator layer of its own between AObjectCreator and TObjectCreator.
class CountingCreatorBase : public AObjectCreator
{
public:
    int made = 0;
};

class CountingSquareCreator : public TObjectCreator<Square, CountingCreatorBase>
{
public:
    std::shared_ptr<AObject> Create() override
    {
        ++made;
        // The qualified name calls the template's own Create; an unqualified call would recurse
        // without end.
        return TObjectCreator<Square, CountingCreatorBase>::Create();
    }
};

TEST(ObjectCreator, BuildsOnAGivenCreatorBase)
{
    // The creator is used through AObjectCreator below, so the count shows that the call reached
    // the most derived Create.
    CountingSquareCreator creator;
    AObjectCreator& asBase = creator;
    std::shared_ptr<AObject> p = asBase.Create();
    ASSERT_TRUE(p);
    EXPECT_EQ(&p->GetClassId(), &Square::GetStaticClassId());
    EXPECT_EQ(creator.made, 1);
}

}  // namespace
