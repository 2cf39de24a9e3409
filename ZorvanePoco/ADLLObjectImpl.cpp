#include "ZorvanePoco/ADLLObjectImpl.h"

#include <Poco/Exception.h>
#include <Poco/SharedLibrary.h>

#include <stdexcept>

namespace Zorvane
{

struct ADLLObjectImpl::Library
{
    Poco::SharedLibrary library;
};

ADLLObjectImpl::ADLLObjectImpl() : m_pLibrary(new Library)
{
}

// The library stays mapped: only Unload() gives it back.
ADLLObjectImpl::~ADLLObjectImpl() = default;

bool ADLLObjectImpl::Load(const std::string& utf8Path)
{
    try
    {
        // Local binding: every plug-in exports the same entry name, and one plug-in's exports
        // must not stand in for another's.
        m_pLibrary->library.load(utf8Path, Poco::SharedLibrary::SHLIB_LOCAL);
    }
    catch (const Poco::Exception& e)
    {
        throw std::runtime_error("cannot load library '" + utf8Path + "': " + e.displayText());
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

} // namespace Zorvane
