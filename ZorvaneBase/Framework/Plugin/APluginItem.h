// APluginItem: the stored description of a plug-in (name, DLL path, category).
//
// A serializable object: documents keep it under its class name "APluginItem", and the XML
// reader recreates it through the class factory, with which the library registers it while it
// loads. The host turns each description into an ADLLObject and adds it to the plug-in manager.
// A description names a DLL that will be mapped and run: take documents of descriptions only
// from a place as trusted as the program itself.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneKernel/AObject.h"
#include "ZorvaneKernel/AObjectCreator.h"
#include "ZorvaneKernel/TObjectCreator.h"

#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT APluginItem : public AObject
{
public:
    // Reserved id range of plug-in definitions.
    static constexpr unsigned short PID_DEF_BEGIN = 100;
    static constexpr unsigned short PID_DEF_END = 200;

    APluginItem();
    APluginItem(const std::string& name, const std::string& dllName, const std::string& category);
    APluginItem(const APluginItem& other);
    APluginItem& operator=(const APluginItem& other);
    ~APluginItem() override;

    // Fields
    const std::string& GetName() const { return m_Name; }
    const std::string& GetDllName() const { return m_DllName; }
    const std::string& GetCategory() const { return m_Category; }
    void SetName(const std::string& name) { m_Name = name; }
    void SetDllName(const std::string& dllName) { m_DllName = dllName; }
    void SetCategory(const std::string& category) { m_Category = category; }

    // Serialization: the base part, then "m_Name", "m_DllName", "m_Category". A key missing from
    // a document leaves that member as it was.
    using AObject::Serialize;
    void Serialize(AArchive& archive) override;

    // Class identity
    const AClassId& GetClassId() const override;
    static const AClassId& GetStaticClassId();

private:
    std::string m_Name;
    std::string m_DllName;
    std::string m_Category;
};

}  // namespace Zorvane

// The creator the library registers with the class factory for "APluginItem".
class ZORVANEBASE_EXPORT APluginItemCreator
    : public Zorvane::TObjectCreator<Zorvane::APluginItem, Zorvane::AObjectCreator>
{
public:
    ~APluginItemCreator() override;
};
