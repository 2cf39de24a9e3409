// POSIX modules through the dlopen family.
#include "Module.h"
#include "ModuleFile.h"

#include <dlfcn.h>

namespace qor::platform
{

namespace
{
// Why this thread's last load was refused before the system was asked; empty when it was not.
thread_local std::string t_Refusal;
} // namespace

ModuleHandle loadModule(const std::string& fileName)
{
    t_Refusal.clear();
    std::string why;
    if (moduleFileIsCut(fileName, why))
    {
        t_Refusal = fileName + ": " + why;
        return nullptr;
    }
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
    if (!t_Refusal.empty())
    {
        std::string text;
        text.swap(t_Refusal);
        return text;
    }
    // dlerror reports the thread's last loader failure once and then forgets it.
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

}  // namespace qor::platform
