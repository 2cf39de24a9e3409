#include "PluginRecorder.h"

#include <utility>

namespace PluginRecorder
{

namespace
{
std::vector<std::string>& Record()
{
    static std::vector<std::string> s_Record;
    return s_Record;
}
}  // namespace

void Append(const std::string& line)
{
    Record().push_back(line);
}

std::vector<std::string> Take()
{
    return std::exchange(Record(), {});
}

}  // namespace PluginRecorder
