#include "ZorvaneBase/Framework/Plugin/APluginItem.h"

#include "ZorvaneBase/Framework/Serialize/AArchive.h"

#include <utility>

namespace Zorvane
{

APluginItem::APluginItem() = default;

APluginItem::APluginItem(const std::string& name, const std::string& dllName,
                         const std::string& category)
    : m_Name(name), m_DllName(dllName), m_Category(category)
{
}

APluginItem::APluginItem(const APluginItem& other) = default;

APluginItem& APluginItem::operator=(const APluginItem& other) = default;

APluginItem::~APluginItem() = default;

void APluginItem::Serialize(AArchive& archive)
{
    AObject::Serialize(archive);
    const std::pair<const char*, std::string*> members[] = {
        {"m_Name", &m_Name}, {"m_DllName", &m_DllName}, {"m_Category", &m_Category}};
    for (const auto& [key, member] : members)
    {
        std::string value = *member;
        archive.Serialize(key, value);
        if (archive.GetType() == AArchive::ST_READ)
            *member = value;
    }
}

const AClassId& APluginItem::GetClassId() const
{
    return GetStaticClassId();
}

const AClassId& APluginItem::GetStaticClassId()
{
    static const AClassId classId("APluginItem", &AObject::GetStaticClassId());
    return classId;
}

namespace
{
// Registration while the library loads: from then on the class factory makes descriptions by
// name. The factory keeps the creator for the rest of the process.
const bool s_PluginItemRegistered = [] {
    AObjectCreator::RegisterAClass(APluginItem::GetStaticClassId(), new APluginItemCreator);
    return true;
}();
}  // namespace

}  // namespace Zorvane

APluginItemCreator::~APluginItemCreator() = default;
