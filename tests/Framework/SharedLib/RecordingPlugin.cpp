// A plug-in module for the tests: it records being mapped and unmapped, and every call of its
// entry function with the argument.
#include "PluginRecorder.h"

#include <cstdint>
#include <string>

namespace
{
struct MappingRecord
{
    MappingRecord() { PluginRecorder::Append("mapped"); }
    ~MappingRecord() { PluginRecorder::Append("unmapped"); }
} s_MappingRecord;

// The decimal text of a number, written out here: the standard formatting helpers would bring in
// a process-unique table, and the system would then never unmap the module.
std::string Decimal(long long value)
{
    std::string digits;
    const bool negative = value < 0;
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}
}  // namespace

extern "C" PLUGIN_RECORDER_API void api_velmora_plugin_entry(std::int32_t argument)
{
    PluginRecorder::Append("entry " + Decimal(argument));
}

// A second export, for symbol lookup.
extern "C" PLUGIN_RECORDER_API int recording_plugin_answer()
{
    return 7;
}
