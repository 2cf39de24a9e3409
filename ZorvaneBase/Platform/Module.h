// Module: loading and unloading shared libraries and looking up their exported symbols.
//
// The thin layer under qor::DynLib. A module is named by an opaque handle, null when nothing is
// loaded. The error text of a failed call is the system's own and must be read on the same
// thread right after that call, before anything else touches the loader.
#pragma once

#include <string>

namespace qor::platform
{

using ModuleHandle = void*;

// Loads the file (resolving every symbol at once, keeping them out of the global scope);
// null on failure. A name holding a "/" is opened and checked first and the very file checked is
// loaded (see ModuleFile.h): a FIFO, a folder or a device is refused without waiting. The error
// text then names the file as fileName does.
ModuleHandle loadModule(const std::string& fileName);

// Unloads one load of the module; false on failure.
bool unloadModule(ModuleHandle module);

// The address of the exported symbol, or null when the module has none of that name.
void* findModuleSymbol(ModuleHandle module, const std::string& symbolName);

// The system's text for the last failed module call of this thread, empty when it has none.
std::string lastModuleError();

}  // namespace qor::platform
