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

bool isVersionSuffix(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
}

// The file to open for a library name.
std::string fileNameFor(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    if (extension == "so")
        return name;
    // "libm.so.6": a versioned shared object, already a full file name.
    const std::string::size_type so = name.rfind(".so.");
    if (so != std::string::npos && isVersionSuffix(name.substr(so + 4)))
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
                       "Could not load dynamic library " + mName + ".  System Error: " + dynlibError(),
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
