// AArchiveXMLReader: the reading side of the archive, walking an XML document parsed in place.
//
//     std::vector<char> bytes = ...;        // the document, ending in a zero byte
//     AArchiveXMLReader reader;
//     if (reader.ReadMemory(bytes) && reader.Begin("Plugins"))
//     {
//         std::shared_ptr<AObject> item;    // empty: recreated from its stored class name
//         reader.Serialize("item", item);
//     }
// The parsed tree points into the caller's vector, which parsing modifies: the vector must stay
// alive and unchanged while the document is used. A member whose element is missing is left as
// it was (Serialize returns true, except for objects, where it returns false). Names are
// compared byte for byte. Numbers are read as a stream in the global locale extracts them.
//
// When memory runs out, the call that was reading returns false (ReadMemory, Begin, PushNode,
// PopNode, every Serialize, and an object's Serialize when any read of its members ran out) and
// no exception leaves it; an object made by that call is dropped, and the walk stays where it
// was. An exception that an object's own Serialize throws goes on to the caller, with the walk
// where it was; so do those of the wide-text overload, which converts the text it has read.
//
// ReadMemory refuses an empty buffer, one that does not end in a zero byte, a document nested
// deeper than MaxDepth elements (which would exhaust the parser's stack), and a numeric character
// reference that is not decimal or "x" and hexadecimal digits of a code point up to U+10FFFF
// followed by ";".
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Serialize/AArchive.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace rapidxml
{
template <class Ch>
class xml_node;
}

namespace Zorvane
{

struct AArchiveXMLDocument;
class AXMLChildIndex;

class ZORVANEBASE_EXPORT AArchiveXMLReader : public AArchive
{
public:
    // The deepest element nesting ReadMemory accepts.
    static constexpr int MaxDepth = 1000;

    AArchiveXMLReader();
    ~AArchiveXMLReader() override;
    AArchiveXMLReader(const AArchiveXMLReader&) = delete;
    AArchiveXMLReader& operator=(const AArchiveXMLReader&) = delete;

    // Parsing: replaces the earlier document (the node stack is left as it is); false for
    // malformed XML, after which the document must not be walked.
    bool ReadMemory(std::vector<char>& buffer);

    // Direction
    SerializeType GetType() const override;

    // Nodes
    bool Begin(const std::string& root) override;
    void End() override;
    bool PushNode(const std::string& name) override;
    bool PopNode() override;
    bool NextNode(const std::string& name) override;

    // Members
    using AArchive::Serialize;
    bool Serialize(const std::string& name, std::vector<char>& value) override;
    bool Serialize(const std::string& name, std::shared_ptr<AObject>& value) override;
    bool Serialize(const std::string& name, double& value) override;
    bool Serialize(const std::string& name, std::string& value) override;
    bool Serialize(const std::string& name, int& value) override;
    bool Serialize(const std::string& name, APath& value) override;

    // The current node's attribute of that name (out unchanged when it has none) and its text
    // value (empty when it has none). Without a current node, out stays as it is. Having no
    // result to report it in, these two let std::bad_alloc through.
    void GetNodeAttribute(const std::string& name, std::string& out);
    void GetNodeValue(std::string& out);

private:
    // Internal to the library, so that its own calls go straight to them.
    // The current node's first child element of that name, or null.
    ZORVANEBASE_NO_EXPORT rapidxml::xml_node<char>* FindChild(const std::string& name);
    // The named child's text value (ending at its first zero byte), or null without that child
    // (or without a current node, or when finding it ran out of memory).
    ZORVANEBASE_NO_EXPORT const char* ReadText(const std::string& name);

    std::unique_ptr<AArchiveXMLDocument> m_pDocument;
    std::unique_ptr<std::deque<rapidxml::xml_node<char>*>> m_pStack;
    // Lookup by name among many children, so that reading the members of a large element by
    // name stays linear; rebuilt for each document.
    std::unique_ptr<AXMLChildIndex> m_pChildIndex;
    // How many times a read ran out of memory, so that a read can tell whether any read it
    // made (an object's members) did.
    std::size_t m_AllocationFailures = 0;
};

}  // namespace Zorvane
