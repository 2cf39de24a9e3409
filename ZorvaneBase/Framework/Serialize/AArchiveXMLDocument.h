// AArchiveXMLDocument: the in-memory XML document shared by the XML archive writer and reader.
//
// The tree allocates its nodes from its own pool (the first 64 KiB inside the document object),
// released all at once with the document. The writer keeps private copies of the byte buffers it
// writes as CDATA, and of every name and text it puts into the tree, in the string pool (each
// text stored once); the tree points at those copies. The reader parses its caller's buffer in
// place and uses the tree only.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Zorvane
{

using AXMLNode = rapidxml::xml_node<char>;
using AXMLNodeStack = std::deque<AXMLNode*>;

struct AArchiveXMLDocument
{
    rapidxml::xml_document<char> tree;
    std::list<std::vector<char>> buffers;
    std::map<std::string, std::string> strings;

    // The pooled copy of text: stable for the document's lifetime.
    const std::string& Pool(const std::string& text)
    {
        auto it = strings.find(text);
        if (it == strings.end())
            it = strings.emplace(text, text).first;
        return it->second;
    }
};

} // namespace Zorvane
