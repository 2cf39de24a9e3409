// POSIX modules through the dlopen family.
#include "Module.h"
#include "ModuleFile.h"

#include <dlfcn.h>

namespace qor::platform
{

namespace
{
// This thread's report of its last failed load, naming the file as the caller did; empty when
// the last module call did not fail that way.
thread_local std::string t_LoadError;
}  // namespace

ModuleHandle loadModule(const std::string& fileName)
{
    t_LoadError.clear();
    const ModuleFile file(fileName);
    if (!file.refusal().empty())
    {
        t_LoadError = fileName + ": " + file.refusal();
        return nullptr;
    }
    ModuleHandle module = dlopen(file.loaderName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        // The loader's text names the descriptor it was given; the caller gave the file's name.
        const char* text = dlerror();
        t_LoadError = text ? file.callerText(text) : fileName + ": cannot be loaded";
    }
    return module;
}

bool unloadModule(ModuleHandle module)
{
    t_LoadError.clear();
    return dlclose(module) == 0;
}

void* findModuleSymbol(ModuleHandle module, const std::string& symbolName)
{
    t_LoadError.clear();
    return dlsym(module, symbolName.c_str());
}

std::string lastModuleError()
{
    if (!t_LoadError.empty())
    {
        std::string text;
        text.swap(t_LoadError);
        return text;
    }
    // dlerror reports the thread's last loader failure once and then forgets it.
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

}  // namespace qor::platform
