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

// Kept for the life of the process; the factory holds it from load on.
Zorvane::AObjectCreator* s_pCreator = nullptr;

struct RegisterAtLoad
{
    RegisterAtLoad()
    {
        s_pCreator = new Zorvane::TObjectCreator<PluginWidget>;
        Zorvane::AObjectCreator::RegisterAClass(PluginWidget::GetStaticClassId(), s_pCreator);
    }
} s_RegisterAtLoad;

} // namespace

namespace KernelTestPlugin
{

const char* RegisteredClassName()
{
    return PluginWidget::GetStaticClassId().GetClassName().c_str();
}

const Zorvane::AClassFactory* FactorySeenByLibrary()
{
    return &Zorvane::TSingleton<Zorvane::AClassFactory>::Instance();
}

const Zorvane::AClassId* RootClassIdSeenByLibrary()
{
    return &Zorvane::AObject::GetStaticClassId();
}

} // namespace KernelTestPlugin
