/*
 * Registers a widget class with the process-wide factory while the library loads, then reports the
 * factory and root class id as seen from inside the library, so that a test can compare their
 * addresses with its own.
 */
#include "KernelTestPlugin.h"

#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectCreator.h"

namespace
{

class PluginWidget : public Zorvane::AObject
{
public:
    const Zorvane::AClassId& GetClassId() const override { return GetStaticClassId(); }
    static const Zorvane::AClassId& GetStaticClassId()
    {
        static const Zorvane::AClassId classId("KernelTestPluginWidget",
                                               &Zorvane::AObject::GetStaticClassId());
        return classId;
    }
};

// Registration while the library loads; the factory keeps the creator from then on.
struct RegisterAtLoad
{
    RegisterAtLoad()
    {
        Zorvane::AObjectCreator::RegisterAClass(PluginWidget::GetStaticClassId(),
                                                new Zorvane::TObjectCreator<PluginWidget>);
    }
} s_RegisterAtLoad;

}  // namespace

namespace KernelTestPlugin
{

const char* RegisteredClassName()
{
    // The pointer stays valid after the return, because the id is a function-local static and
    // GetName gives a reference to the string inside it.
    return PluginWidget::GetStaticClassId().GetName().c_str();
}

const Zorvane::AClassFactory* FactorySeenByLibrary()
{
    return &Zorvane::TSingleton<Zorvane::AClassFactory>::Instance();
}

const Zorvane::AClassId* RootClassIdSeenByLibrary()
{
    return &Zorvane::AObject::GetStaticClassId();
}

}  // namespace KernelTestPlugin
