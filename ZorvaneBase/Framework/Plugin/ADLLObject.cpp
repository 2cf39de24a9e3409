#include "ZorvaneBase/Framework/Plugin/ADLLObject.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvanePoco/ADLLObjectImpl.h"

#include <cstdint>

namespace Zorvane
{

namespace
{
const char* const EntryName = "api_velmora_plugin_entry";
using EntryFunction = void (*)(std::int32_t);
}  // namespace

ADLLObject::ADLLObject(const std::string& name, const APath& fullPath, const std::string& category)
    : m_Name(name), m_FullPath(fullPath), m_Category(category)
{
    Initialize();
}

ADLLObject::ADLLObject(const APluginItem& item)
    : m_Name(item.GetName()),
      m_FullPath(item.GetDllName(), APath::CODE_TYPE_ANSI),
      m_Category(item.GetCategory())
{
}

ADLLObject::ADLLObject(const ADLLObject& other) = default;

ADLLObject& ADLLObject::operator=(const ADLLObject& other) = default;

ADLLObject::~ADLLObject() = default;

void* ADLLObject::GetSymbol(const std::string& name) const
{
    return m_pImpl ? m_pImpl->GetSymbol(name) : nullptr;
}

bool ADLLObject::Initialize()
{
    if (m_pImpl && m_pImpl->IsLoaded())
        return true;
    try
    {
        // A loader that failed, or whose DLL was unmapped, maps it again; copies sharing the
        // loader see the DLL mapped.
        if (!m_pImpl)
            m_pImpl = std::make_shared<ADLLObjectImpl>();
        // The whole text: a path holding a zero byte names no file and is refused here.
        m_pImpl->Load(ToNativePath(m_FullPath.GetString()));
        return true;
    }
    catch (...)
    {
        ALogEvent(LOG_INFO, "Failed to Load: " + m_FullPath.GetString()).Raise();
        return false;
    }
}

void ADLLObject::CallEntry(int argument) const
{
    if (auto entry = reinterpret_cast<EntryFunction>(GetSymbol(EntryName)))
        entry(argument);
}

bool ADLLObject::Load()
{
    ALogEvent(LOG_INFO, "Plugin: " + m_FullPath.GetString()).Raise();
    if (!Initialize())
        return false;
    CallEntry(1);
    return true;
}

void ADLLObject::Unload()
{
    if (!m_pImpl || !m_pImpl->IsLoaded())
        return;
    CallEntry(0);
    m_pImpl->Unload();
}

}  // namespace Zorvane
