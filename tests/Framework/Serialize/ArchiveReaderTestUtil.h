// Shared helpers of the XML archive reader tests: a deep document with members on every level,
// and the walk that reads it back as serializable classes do.
#pragma once

#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include <string>
#include <vector>

namespace zorvane_test
{

// The shape of a deep document: depth elements "d", each inside the one before; each holds the
// members s0, s1, ... (before of them) ahead of the next level and t0, t1, ... (after of them)
// behind it, member k holding the number k. So the bytes that follow the first members of an
// element hold every deeper level.
struct DeepShape
{
    int depth;
    int before;
    int after;
};

inline std::string DeepMember(char prefix, int k)
{
    const std::string name = prefix + std::to_string(k);
    return "<" + name + ">" + std::to_string(k) + "</" + name + ">";
}

inline std::string DeepDocument(const DeepShape& shape)
{
    std::string text;
    for (int level = 0; level < shape.depth; ++level)
    {
        text += "<d>";
        for (int k = 0; k < shape.before; ++k)
            text += DeepMember('s', k);
    }
    for (int level = 0; level < shape.depth; ++level)
    {
        for (int k = 0; k < shape.after; ++k)
            text += DeepMember('t', k);
        text += "</d>";
    }
    return text;
}

// Reads a DeepDocument whose outermost element is the current node: on every level its members
// by name, PushNode into the next level, and after it PopNode back. Whether every member came
// back with its number and every level could be entered and left.
inline bool ReadDeepDocument(Zorvane::AArchiveXMLReader& reader, const DeepShape& shape)
{
    std::vector<std::string> before, after;
    for (int k = 0; k < shape.before; ++k)
        before.push_back("s" + std::to_string(k));
    for (int k = 0; k < shape.after; ++k)
        after.push_back("t" + std::to_string(k));
    auto readAll = [&reader](const std::vector<std::string>& names) {
        bool all = true;
        for (int k = 0; k < int(names.size()); ++k)
        {
            int value = -1;
            all = reader.Serialize(names[k], value) && value == k && all;
        }
        return all;
    };
    bool all = true;
    int level = 0;
    for (;; ++level)
    {
        all = readAll(before) && all;
        if (level + 1 == shape.depth || !reader.PushNode("d"))
            break;
    }
    all = level + 1 == shape.depth && all;
    for (; level >= 0; --level)
    {
        all = readAll(after) && all;
        if (level > 0)
            all = reader.PopNode() && all;
    }
    return all;
}

}  // namespace zorvane_test
