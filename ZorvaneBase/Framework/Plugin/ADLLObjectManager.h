// ADLLObjectManager: the process-wide table of plug-ins, started and stopped as a whole.
//
//     ADLLObjectManager& plugins = TSingleton<ADLLObjectManager>::Instance();
//     plugins.AddObject(std::make_shared<ADLLObject>(item));
//     plugins.LoadAll();     // "Loading Plugins:", then each plug-in's Load
//     ...
//     plugins.UnloadAll();   // each plug-in's Unload, then the table is emptied
// Only the host fills it. When the library unloads the table is emptied without unloading any
// plug-in: a host that wants its plug-ins stopped calls UnloadAll before.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Plugin/ADLLObject.h"
#include "ZorvaneBase/Framework/Plugin/TObjectPtrManager.h"
#include "ZorvaneKernel/TSingleton.h"

#include <memory>

namespace Zorvane
{

class ZORVANEBASE_EXPORT ADLLObjectManager
    : public TObjectPtrManager<std::shared_ptr<ADLLObject>, 1>
{
public:
    // Reports "Loading Plugins:" and loads every plug-in; one that fails does not stop the others.
    void LoadAll();
    // Unloads every plug-in, then removes them all.
    void UnloadAll();
};

// One manager for the process, defined in the library.
extern template class ZORVANEBASE_EXPORT TSingleton<ADLLObjectManager>;

}  // namespace Zorvane
