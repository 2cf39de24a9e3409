// POSIX modules through the dlopen family.
#include "Module.h"

#include <dlfcn.h>

namespace qor::platform
{

ModuleHandle loadModule(const std::string& fileName)
{
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool unloadModule(ModuleHandle module)
{
    return dlclose(module) == 0;
}

void* findModuleSymbol(ModuleHandle module, const std::string& symbolName)
{
    return dlsym(module, symbolName.c_str());
}

std::string lastModuleError()
{
    // dlerror reports the thread's last loader failure once and then forgets it.
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

}  // namespace qor::platform
