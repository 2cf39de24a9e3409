// Fuzz target of the XML archive reader: any bytes are parsed in place, then every document that
// parses is walked the way serializable classes read it: each member type, plug-in descriptions
// recreated through the class factory, and the node operations, into nested groups as deep as
// they go.
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Plugin/APluginItem.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{

void ReadMembers(Zorvane::AArchiveXMLReader& reader)
{
    int i = 0;
    double d = 0;
    float f = 0;
    bool b = false;
    std::string s;
    std::vector<char> bytes;
    Zorvane::APath path;
    Zorvane::AElementId id;
    reader.Serialize("m_Count", i);
    reader.Serialize("m_Scale", d);
    reader.Serialize("m_F", f);
    reader.Serialize("m_Flag", b);
    reader.Serialize("m_Text", s);
    reader.Serialize("m_Data", bytes);
    reader.Serialize("m_P", path);
    reader.Serialize("m_Id", id);
    std::wstring w;
    try
    {
        reader.Serialize("m_W", w);
    }
    catch (const std::exception&)
    {
        // Stored text that is not valid UTF-8 cannot become wide text.
    }
    std::string value, type;
    reader.GetNodeValue(value);
    reader.GetNodeAttribute("type", type);
}

// Groups "g" nested as deep as they go: the members of each read on the way in and again on
// the way out.
void WalkGroups(Zorvane::AArchiveXMLReader& reader)
{
    int depth = 0;
    while (depth < Zorvane::AArchiveXMLReader::MaxDepth && reader.PushNode("g"))
    {
        ReadMembers(reader);
        ++depth;
    }
    for (; depth > 0; --depth)
    {
        ReadMembers(reader);
        reader.PopNode();
    }
}

void Walk(Zorvane::AArchiveXMLReader& reader, const char* root)
{
    if (!reader.Begin(root))
        return;
    ReadMembers(reader);
    std::shared_ptr<Zorvane::AObject> object;
    reader.Serialize("item", object);
    if (reader.PushNode("item"))
    {
        int steps = 0;
        do
        {
            Zorvane::APluginItem item;
            item.Serialize(reader);
            ReadMembers(reader);
        } while (reader.NextNode("item") && ++steps < 1000);
        reader.PopNode();
    }
    WalkGroups(reader);
    reader.End();
    reader.PopNode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> buffer(data, data + size);
    buffer.push_back('\0');
    Zorvane::AArchiveXMLReader reader;
    if (!reader.ReadMemory(buffer))
        return 0;
    Walk(reader, "Plugins");
    Walk(reader, "R");
    return 0;
}
