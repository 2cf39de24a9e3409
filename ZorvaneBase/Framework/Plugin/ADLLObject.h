// ADLLObject: one plug-in DLL at run time.
//
// Holds the DLL through a loader of the sibling library, shared by the object's copies, and
// starts and stops the plug-in through its exported entry function "api_velmora_plugin_entry",
// which takes one 32-bit integer: 1 after the DLL is mapped (on every Load), 0 right before it is
// unmapped. A DLL without that function is still a valid plug-in. Reports go out as ALogEvent
// (LOG_INFO): "Plugin: " and the path on every Load, "Failed to Load: " and the path when the DLL
// cannot be mapped. A path holding a zero byte, or naming no regular file (a FIFO, a folder, a
// device) or a file cut short, is never mapped, and a FIFO is never waited on.
//     ADLLObject plugin(item);   // from a stored description; maps nothing yet
//     plugin.Load();             // maps the DLL (again after Unload or a failure), entry(1)
//     plugin.Unload();           // entry(0), then unmaps
// Loading a DLL runs its code: the paths must come from a trusted place (see APluginItem).
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/File/APath.h"

#include <memory>
#include <string>

namespace Zorvane
{

class ADLLObjectImpl;
class APluginItem;

class ZORVANEBASE_EXPORT ADLLObject
{
public:
    // Name, path and category; maps the DLL at once without calling its entry function. A
    // failure is only reported: the object exists either way.
    ADLLObject(const std::string& name, const APath& fullPath, const std::string& category);
    // From a description: its DLL name taken unchanged as the path; maps nothing.
    ADLLObject(const APluginItem& item);
    // Copies share the loader.
    ADLLObject(const ADLLObject& other);
    ADLLObject& operator=(const ADLLObject& other);
    // Lets go of this copy's share of the loader; calls nothing in the DLL and unmaps nothing.
    ~ADLLObject();

    // Fields
    const std::string& GetName() const { return m_Name; }
    const APath& GetFullPath() const { return m_FullPath; }

    // The address of an export of the mapped DLL, or null.
    void* GetSymbol(const std::string& name) const;

    // Maps the DLL when it is not mapped, then calls the entry function with 1; false when the
    // DLL cannot be mapped.
    bool Load();
    // Calls the entry function with 0 and unmaps the DLL; nothing when it is not mapped.
    void Unload();

private:
    // Maps the DLL unless it is mapped; false (after the report) when that fails.
    bool Initialize();
    // Calls the entry function with the argument when the DLL exports it.
    void CallEntry(int argument) const;

    std::string m_Name;
    APath m_FullPath;
    std::string m_Category;
    std::shared_ptr<ADLLObjectImpl> m_pImpl;
};

}  // namespace Zorvane
