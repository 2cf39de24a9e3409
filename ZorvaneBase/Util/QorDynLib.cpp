#include "ZorvaneBase/Util/QorDynLib.h"

#include "ZorvaneBase/Platform/Module.h"
#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/QorLogManager.h"

namespace qor
{

namespace
{

// The notes need a manager; without one they are skipped.
void note(const std::string& message)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(message, MESSAGE_NORMAL, false);
}

// The file to open for a library name: the name itself when its last path component is
// already a shared object's file name, ending in ".so" or carrying anything after ".so."
// ("libm.so.6", "libb64.so.0d", "libLLVM.so.22.1-rust-1.80"); otherwise the name with ".so".
// A folder of the path may hold ".so." without making its file one ("/opt/x.so.d/plugin").
std::string fileNameFor(const std::string& name)
{
    const std::string::size_type slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string suffix = ".so";
    const bool endsInSo = file.size() >= suffix.size() &&
                          file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (endsInSo || file.find(".so.") != std::string::npos)
        return name;
    return name + ".so";
}

[[noreturn]] void unloadFailed(const std::string& name, const std::string& systemError)
{
    raiseException(EXC_INTERNAL_ERROR, EXC_INTERNAL_ERROR,
                   "Could not unload dynamic library " + name + ".  System Error: " + systemError,
                   "DynLib::unload", __FILE__, 100);
}

}  // namespace

DynLib::DynLib(const std::string& name) : mName(name), m_hInst(nullptr) {}

DynLib::~DynLib() = default;

void DynLib::load()
{
    note("Loading library " + mName);
    m_hInst = platform::loadModule(fileNameFor(mName));
    if (!m_hInst)
        raiseException(EXC_INTERNAL_ERROR, EXC_INTERNAL_ERROR,
                       "Could not load dynamic library " + mName +
                           ".  System Error: " + dynlibError(),
                       "DynLib::load", __FILE__, 85);
}

void DynLib::unload()
{
    note("Unloading library " + mName);
    // A null handle names no module; it is refused before the system is asked.
    if (!m_hInst)
        unloadFailed(mName, "library not loaded");
    if (!platform::unloadModule(m_hInst))
        unloadFailed(mName, dynlibError());
    m_hInst = nullptr;
}

void* DynLib::getSymbol(const std::string& strName) const
{
    // A null handle would search every library of the process.
    return m_hInst ? platform::findModuleSymbol(m_hInst, strName) : nullptr;
}

std::string DynLib::dynlibError()
{
    return platform::lastModuleError();
}

}  // namespace qor
