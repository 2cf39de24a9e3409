#include "ZorvaneBase/Framework/Plugin/ADLLObjectManager.h"

#include "ZorvaneBase/Framework/Event/ALogEvent.h"

namespace Zorvane
{

template class TSingleton<ADLLObjectManager>;

void ADLLObjectManager::LoadAll()
{
    ALogEvent(LOG_INFO, "Loading Plugins:").Raise();
    for (const auto& entry : *this)
        entry.second->Load();
}

void ADLLObjectManager::UnloadAll()
{
    for (const auto& entry : *this)
        entry.second->Unload();
    Clear();
}

}  // namespace Zorvane
