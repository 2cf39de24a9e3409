// DynLib: one shared library of the operating system, loaded and unloaded on request.
//
// Remembers the library's name, loads it (appending ".so" unless the last component of the name
// already ends in ".so" or carries anything after ".so.", as in "libm.so.6" or "libb64.so.0d"),
// looks up exported symbols and turns the system's error into an InternalErrorException. Each
// load and unload is noted in the default log while a LogManager exists.
//
//     DynLib lib("libplugin");
//     lib.load();                               // loads libplugin.so
//     auto* entry = lib.getSymbol("plugin_entry");
//     lib.unload();
//
// Copies share the handle; destruction never unloads the library.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>

namespace qor
{

class ZORVANEBASE_EXPORT DynLib
{
public:
    DynLib(const std::string& name);
    DynLib(const DynLib&) = default;
    DynLib& operator=(const DynLib&) = default;
    ~DynLib();

    // Loads the library (once more, if already loaded); throws InternalErrorException on failure.
    void load();
    // Unloads it and clears the handle; throws InternalErrorException on failure or when nothing
    // is loaded.
    void unload();

    const std::string& getName() const { return mName; }

    // The address of the exported symbol; null when it has none or nothing is loaded.
    void* getSymbol(const std::string& strName) const;

protected:
    // The system's text for this thread's last failed load, unload or lookup.
    std::string dynlibError();

    std::string mName;
    void* m_hInst;  // module handle, null while nothing is loaded
};

}  // namespace qor
