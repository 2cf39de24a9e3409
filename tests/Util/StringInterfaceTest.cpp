// Named parameters: one dictionary per class shared by its objects, the command added last for a
// name, null commands, copying parameters between classes and the registry at load time.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZorvaneBase/Util/QorStringInterface.h"

using namespace qor;

namespace
{

// A parameter held in one std::string member of the target.
template <class Host, std::string Host::*Member>
struct TextCommand : ParamCommand
{
    std::string getValue(const void* target) override
    {
        return static_cast<const Host*>(target)->*Member;
    }
    void setValue(void* target, const std::string& val) override
    {
        static_cast<Host*>(target)->*Member = val;
    }
};

// Records the order of writes, and returns a fixed text, to show which command answers.
struct TaggedCommand : ParamCommand
{
    explicit TaggedCommand(std::string tag) : tag(std::move(tag)) {}
    std::string getValue(const void*) override { return tag; }
    void setValue(void*, const std::string& val) override { written.push_back(val); }
    std::string tag;
    std::vector<std::string> written;
};

// Two classes with overlapping parameters: "colour" in both, "size" in Lamp only,
// "label" in Sign only.
struct Lamp : StringInterface
{
    std::string colour, size;
    static TextCommand<Lamp, &Lamp::colour> colourCmd;
    static TextCommand<Lamp, &Lamp::size> sizeCmd;
    bool madeDictionary;
    Lamp()
    {
        madeDictionary = createParamDictionary("StringInterfaceTest::Lamp");
        if (madeDictionary)
        {
            getParamDictionary()->addParameter(ParameterDef("colour", "light colour", PT_STRING),
                                               &colourCmd);
            getParamDictionary()->addParameter(ParameterDef("size", "bulb size", PT_REAL),
                                               &sizeCmd);
        }
    }
};
TextCommand<Lamp, &Lamp::colour> Lamp::colourCmd;
TextCommand<Lamp, &Lamp::size> Lamp::sizeCmd;

struct Sign : StringInterface
{
    std::string colour, label;
    static TextCommand<Sign, &Sign::colour> colourCmd;
    static TextCommand<Sign, &Sign::label> labelCmd;
    Sign()
    {
        if (createParamDictionary("StringInterfaceTest::Sign"))
        {
            getParamDictionary()->addParameter(ParameterDef("colour", "", PT_STRING), &colourCmd);
            getParamDictionary()->addParameter(ParameterDef("label", "", PT_STRING), &labelCmd);
        }
    }
};
TextCommand<Sign, &Sign::colour> Sign::colourCmd;
TextCommand<Sign, &Sign::label> Sign::labelCmd;

// An object with a dictionary of its own name, filled by each test.
struct Probe : StringInterface
{
    explicit Probe(const std::string& className) { isNew = createParamDictionary(className); }
    bool isNew;
};

TEST(ParameterDictionary, SharedByEveryObjectOfAClass)
{
    Lamp first;
    Lamp second;
    EXPECT_FALSE(second.madeDictionary);  // the first object of the class (in any test) made it
    EXPECT_EQ(first.getParamDictionary(), second.getParamDictionary());
    ASSERT_EQ(second.getParameters().size(), 2u);
    EXPECT_EQ(second.getParameters()[0].name, "colour");
    EXPECT_EQ(second.getParameters()[0].description, "light colour");
    EXPECT_EQ(second.getParameters()[1].paramType, PT_REAL);

    // The values stay per object.
    EXPECT_TRUE(first.setParameter("colour", "red"));
    EXPECT_TRUE(second.setParameter("colour", "blue"));
    EXPECT_EQ(first.getParameter("colour"), "red");
    EXPECT_EQ(second.getParameter("colour"), "blue");

    // Copies use the same dictionary.
    const Lamp copy(first);
    EXPECT_EQ(copy.getParamDictionary(), first.getParamDictionary());
    EXPECT_EQ(copy.getParameter("colour"), "red");
}

TEST(ParameterDictionary, NewDictionaryIsReportedOnce)
{
    Probe a("StringInterfaceTest::Once");
    Probe b("StringInterfaceTest::Once");
    EXPECT_TRUE(a.isNew);
    EXPECT_FALSE(b.isNew);
    EXPECT_TRUE(b.getParameters().empty());
}

TEST(ParameterDictionary, LastCommandForANameWins)
{
    TaggedCommand early("early"), late("late");
    Probe p("StringInterfaceTest::Twice");
    p.getParamDictionary()->addParameter(ParameterDef("x", "first", PT_INT), &early);
    p.getParamDictionary()->addParameter(ParameterDef("x", "second", PT_BOOL), &late);
    ASSERT_EQ(p.getParameters().size(), 2u);  // both definitions listed
    EXPECT_EQ(p.getParameters()[0].description, "first");
    EXPECT_EQ(p.getParameters()[1].description, "second");
    EXPECT_EQ(p.getParameter("x"), "late");
    EXPECT_TRUE(p.setParameter("x", "v"));
    EXPECT_TRUE(early.written.empty());
    EXPECT_EQ(late.written, std::vector<std::string>{"v"});
}

TEST(ParameterDictionary, NullCommandAndUnknownNames)
{
    Probe p("StringInterfaceTest::Null");
    p.getParamDictionary()->addParameter(ParameterDef("listed", "", PT_STRING), nullptr);
    ASSERT_EQ(p.getParameters().size(), 1u);
    EXPECT_EQ(p.getParameters()[0].name, "listed");
    EXPECT_EQ(p.getParameter("listed"), "");
    EXPECT_FALSE(p.setParameter("listed", "v"));
    EXPECT_EQ(p.getParameter("unknown"), "");
    EXPECT_FALSE(p.setParameter("unknown", "v"));
}

TEST(ParameterDictionary, ObjectsWithoutDictionary)
{
    StringInterface a, b;
    EXPECT_EQ(a.getParamDictionary(), nullptr);
    EXPECT_TRUE(a.getParameters().empty());
    EXPECT_EQ(&a.getParameters(), &b.getParameters());  // one shared empty list
    EXPECT_FALSE(a.setParameter("colour", "red"));
    EXPECT_EQ(a.getParameter("colour"), "");
    Lamp lamp;
    a.copyParametersTo(&lamp);  // nothing to copy
    EXPECT_EQ(lamp.colour, "");
}

TEST(ParameterCopy, DestinationTakesOnlyTheNamesItKnows)
{
    Lamp lamp;
    lamp.colour = "green";
    lamp.size = "3";
    Sign sign;
    sign.label = "keep";
    lamp.copyParametersTo(&sign);
    EXPECT_EQ(sign.colour, "green");
    EXPECT_EQ(sign.label, "keep");
    EXPECT_EQ(sign.getParameter("size"), "");

    lamp.copyParametersTo(nullptr);  // ignored
}

TEST(ParameterCopy, ListSetsInNameOrder)
{
    TaggedCommand cmd("t");
    Probe p("StringInterfaceTest::List");
    p.getParamDictionary()->addParameter(ParameterDef("b", "", PT_STRING), &cmd);
    p.getParamDictionary()->addParameter(ParameterDef("a", "", PT_STRING), &cmd);
    p.setParameterList({{"b", "2"}, {"unknown", "x"}, {"a", "1"}});
    EXPECT_EQ(cmd.written, (std::vector<std::string>{"1", "2"}));
}

// A host's load-time object that describes its class before main runs.
struct LoadTimeHost : StringInterface
{
    static TaggedCommand cmd;
    LoadTimeHost()
    {
        if (createParamDictionary("StringInterfaceTest::LoadTime"))
            getParamDictionary()->addParameter(ParameterDef("early", "", PT_STRING), &cmd);
    }
};
TaggedCommand LoadTimeHost::cmd("from load time");
const LoadTimeHost loadTimeHost;

TEST(ParameterRegistry, UsableFromAHostsLoadTimeObjects)
{
    LoadTimeHost later;
    ASSERT_EQ(later.getParamDictionary(), loadTimeHost.getParamDictionary());
    EXPECT_EQ(later.getParameter("early"), "from load time");
}

}  // namespace

namespace
{

TEST(ParameterRegistry, CleanupForgetsEveryDictionary)
{
    {
        Probe before("StringInterfaceTest::Cleanup");
    }
    StringInterface::cleanupDictionary();
    Probe after("StringInterfaceTest::Cleanup");
    EXPECT_TRUE(after.isNew);
    EXPECT_TRUE(after.getParameters().empty());
}

}  // namespace
