// A small library for the DynLib tests: one exported counter, so a test can tell whether the
// library stayed loaded (the count goes on) or was loaded afresh (it starts again).
namespace
{
int gCalls = 0;
}

extern "C" __attribute__((visibility("default"))) int zorvane_test_module_next()
{
    return ++gCalls;
}
