#include "ZorvanePoco/ADLLObjectImpl.h"

#include "ZorvaneBase/Platform/ModuleFile.h"

#include <Poco/Exception.h>
#include <Poco/SharedLibrary.h>

#include <stdexcept>

namespace Zorvane
{

struct ADLLObjectImpl::Library
{
    Poco::SharedLibrary library;
};

ADLLObjectImpl::ADLLObjectImpl() : m_pLibrary(new Library) {}

// The library stays mapped: only Unload() gives it back.
ADLLObjectImpl::~ADLLObjectImpl() = default;

bool ADLLObjectImpl::Load(const std::string& utf8Path)
{
    // The file is opened and checked first (a FIFO, a folder or a file cut short is refused),
    // and the loader maps that very file through its descriptor.
    const qor::platform::ModuleFile file(utf8Path);
    if (!file.refusal().empty())
        throw std::runtime_error("cannot load library '" + utf8Path + "': " + file.refusal());
    try
    {
        // Local binding: every plug-in exports the same entry name, and one plug-in's exports
        // must not stand in for another's.
        m_pLibrary->library.load(file.loaderName(), Poco::SharedLibrary::SHLIB_LOCAL);
    }
    catch (const Poco::Exception& e)
    {
        throw std::runtime_error("cannot load library '" + utf8Path +
                                 "': " + file.callerText(e.displayText()));
    }
    return true;
}

void* ADLLObjectImpl::GetSymbol(const std::string& name) const
{
    Poco::SharedLibrary& library = m_pLibrary->library;
    if (!library.isLoaded() || !library.hasSymbol(name))
        return nullptr;
    return library.getSymbol(name);
}

void ADLLObjectImpl::Unload()
{
    m_pLibrary->library.unload();
}

bool ADLLObjectImpl::IsLoaded() const
{
    return m_pLibrary->library.isLoaded();
}

}  // namespace Zorvane
