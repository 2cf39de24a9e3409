// AArchiveXMLDocument: the in-memory XML document shared by the XML archive writer and reader.
//
// The tree allocates its nodes from its own pool (the first 64 KiB inside the document object),
// released all at once with the document. The writer keeps private copies of the byte buffers it
// writes as CDATA, and of every name and text it puts into the tree: each text is copied once
// into the tree's pool and found again through the string table, so recurring names and values
// ("type", "int", repeated keys) are stored once. The tree points at those copies. The reader
// parses its caller's buffer in place and uses the tree only.
#pragma once

#include "ZorvaneBase/Framework/Serialize/internal/AArchiveXMLStringTable.h"

#include <rapidxml/rapidxml.hpp>

#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvane
{

using AXMLNode = rapidxml::xml_node<char>;
using AXMLNodeStack = std::deque<AXMLNode*>;

struct AArchiveXMLDocument
{
    rapidxml::xml_document<char> tree;
    std::list<std::vector<char>> buffers;
    AArchiveXMLStringTable strings;

    // The pooled copy of text, alive as long as the document.
    std::string_view Pool(std::string_view text)
    {
        return strings.Intern(text, [this](std::string_view t) -> const char* {
            // The pool refuses empty requests; an empty text needs no bytes of its own.
            return t.empty() ? "" : tree.allocate_string(t.data(), t.size());
        });
    }
};

}  // namespace Zorvane
