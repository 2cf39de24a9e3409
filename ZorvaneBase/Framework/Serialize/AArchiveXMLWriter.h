// AArchiveXMLWriter: the writing side of the archive, building an XML document in memory.
//
//     AArchiveXMLWriter writer;
//     writer.Begin("Plugins");                  // root element with version="1.0"
//     writer.Serialize("item", pluginItem);     // <item type="APluginItem">...</item>
//     std::vector<char> bytes;
//     writer.WriteMemory(bytes);                // appends the printed document
// Each member becomes one element named by its key with a "type" attribute ("int", "double",
// "string", "buffer" or an object's class name) and its value as text, a byte buffer as one
// CDATA section, an object as an element holding its members. Numbers are printed as a
// default-formatted stream prints them, in the global locale. The document is printed with one
// tab of indentation per level and a line feed after every node.
//
// Names are written unescaped and must be valid XML names. Without a current node (before
// Begin, or after the root was popped) every operation does nothing and returns false; so does
// Serialize of an empty object pointer and of a byte buffer that the document could not carry
// back (one holding a zero byte or "]]>").
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rapidxml
{
template <class Ch>
class xml_node;
}

namespace Zorvane
{

struct AArchiveXMLDocument;

class ZORVANEBASE_EXPORT AArchiveXMLWriter : public AArchive
{
public:
    AArchiveXMLWriter();
    ~AArchiveXMLWriter() override;
    AArchiveXMLWriter(const AArchiveXMLWriter&) = delete;
    AArchiveXMLWriter& operator=(const AArchiveXMLWriter&) = delete;

    // Direction
    SerializeType GetType() const override;

    // Nodes
    bool Begin(const std::string& root) override;
    void End() override;
    bool PushNode(const std::string& name) override;
    bool PopNode() override;
    bool NextNode(const std::string& name) override;  // does nothing: false

    // Members
    using AArchive::Serialize;
    bool Serialize(const std::string& name, std::vector<char>& value) override;
    bool Serialize(const std::string& name, std::shared_ptr<AObject>& value) override;
    bool Serialize(const std::string& name, double& value) override;
    bool Serialize(const std::string& name, std::string& value) override;
    bool Serialize(const std::string& name, int& value) override;

    // Output: prints the whole document and appends it to out (no terminating zero byte).
    void WriteMemory(std::vector<char>& out);

protected:
    // On the current node: appends an attribute; sets (replaces) the text value.
    void SetNodeAttribute(const std::string& name, const std::string& value);
    void SetNodeValue(const std::string& text);

private:
    // One typed element: pushed, given its type attribute and text, popped.
    bool SerializeText(const std::string& name, std::string_view type, std::string_view text);
    void AddAttribute(std::string_view name, std::string_view value);
    void SetValue(std::string_view text);

    std::unique_ptr<AArchiveXMLDocument> m_pDocument;
    std::unique_ptr<std::deque<rapidxml::xml_node<char>*>> m_pStack;
};

}  // namespace Zorvane
