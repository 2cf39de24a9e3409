// ADLLObjectImpl: one shared library mapped into the process.
//
// The framework's plug-in objects hold one loader each (shared between their copies):
//     auto impl = std::make_shared<ADLLObjectImpl>();
//     impl->Load(utf8Path);                       // throws when the library cannot be mapped
//     auto entry = impl->GetSymbol("some_export"); // null when it is not exported
//     impl->Unload();
// Paths are UTF-8. A path holding a "/" is opened and checked before anything is mapped: a FIFO,
// a folder or a file cut short is refused (without waiting on the FIFO), and the system loader
// maps the very file that was checked, through its descriptor (see ZorvaneBase/Platform/
// ModuleFile.h). A name without a "/" is searched for by the system loader; a path holding a
// zero byte is refused. Destroying the loader does not unmap the library; only Unload() does.
#pragma once

#include "ZorvanePoco/ZorvanePocoExport.h"

#include <memory>
#include <string>

namespace Zorvane
{

class ZORVANEPOCO_EXPORT ADLLObjectImpl
{
public:
    ADLLObjectImpl();
    ~ADLLObjectImpl();
    ADLLObjectImpl(const ADLLObjectImpl&) = delete;
    ADLLObjectImpl& operator=(const ADLLObjectImpl&) = delete;

    // Maps the library at the UTF-8 path and returns true. Throws std::runtime_error, naming the
    // path and the system's reason, when the library cannot be mapped or another one is already
    // mapped through this loader.
    bool Load(const std::string& utf8Path);

    // The address of the named export, or null when the library does not export it or nothing
    // is mapped.
    void* GetSymbol(const std::string& name) const;

    // Unmaps the library; nothing happens when nothing is mapped.
    void Unload();

    // Whether a library is mapped through this loader.
    bool IsLoaded() const;

private:
    struct Library;
    std::unique_ptr<Library> m_pLibrary;
};

}  // namespace Zorvane
