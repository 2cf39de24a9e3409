// The tour's sample plug-in: a module that exports the plug-in entry function and says when it
// is started (1) and stopped (0).
#include <cstdint>
#include <cstdio>

extern "C" __attribute__((visibility("default"))) void api_velmora_plugin_entry(std::int32_t reason)
{
    std::printf("  [sample plug-in] %s\n", reason == 1   ? "started"
                                           : reason == 0 ? "stopped"
                                                         : "called");
}
