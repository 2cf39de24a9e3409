// A small shared library used by the kernel tests: while it loads, a static
// initialiser registers the class "KernelTestPluginWidget" with the class factory,
// the way a plug-in library registers its classes.
#pragma once

#include "ZorvaneKernel/AClassFactory.h"

#define KERNEL_TEST_PLUGIN_API __attribute__((visibility("default")))

namespace KernelTestPlugin
{

// The class name the library registered from its static initialiser.
KERNEL_TEST_PLUGIN_API const char* RegisteredClassName();

// The factory the library registered into, as the library itself sees it.
KERNEL_TEST_PLUGIN_API const Zorvane::AClassFactory* FactorySeenByLibrary();

// The root class id as the library sees it.
KERNEL_TEST_PLUGIN_API const Zorvane::AClassId* RootClassIdSeenByLibrary();

}  // namespace KernelTestPlugin
