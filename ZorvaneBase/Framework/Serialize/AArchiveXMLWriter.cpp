#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include "ZorvaneBase/Framework/Serialize/AArchiveXMLDocument.h"
#include "ZorvaneKernel/AObject.h"

#include <rapidxml/rapidxml_print.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <locale>
#include <sstream>

namespace Zorvane
{

namespace
{

// The text a default-formatted stream in the global locale prints for the value. In the
// classic locale that is exactly what to_chars gives (%g with 6 digits for doubles), without
// building a stream for every member.
template <class T>
std::string StreamText(T value)
{
    if (std::locale() == std::locale::classic())
    {
        char text[64];
        std::to_chars_result result;
        if constexpr (std::is_floating_point<T>::value)
            result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
        else
            result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Whether the reader gets the bytes back from a CDATA section: it ends at the first "]]>", and
// the parser stops at a zero byte.
bool FitsInCData(const std::vector<char>& bytes)
{
    if (!bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr)
        return false;
    static const char end[] = "]]>";
    return std::search(bytes.begin(), bytes.end(), end, end + 3) == bytes.end();
}

} // namespace

// Construction

AArchiveXMLWriter::AArchiveXMLWriter()
    : m_pDocument(new AArchiveXMLDocument), m_pStack(new AXMLNodeStack)
{
    rapidxml::xml_document<char>& tree = m_pDocument->tree;
    AXMLNode* declaration = tree.allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(tree.allocate_attribute("version", "1.0"));
    declaration->append_attribute(tree.allocate_attribute("encoding", "utf-8"));
    tree.append_node(declaration);
}

AArchiveXMLWriter::~AArchiveXMLWriter() = default;

AArchive::SerializeType AArchiveXMLWriter::GetType() const
{
    return ST_WRITE;
}

// Nodes

bool AArchiveXMLWriter::Begin(const std::string& root)
{
    const std::string_view name = m_pDocument->Pool(root);
    AXMLNode* node = m_pDocument->tree.allocate_node(rapidxml::node_element);
    node->name(name.data(), name.size());
    m_pDocument->tree.append_node(node);
    m_pStack->push_back(node);
    AddAttribute("version", "1.0");
    return true;
}

void AArchiveXMLWriter::End()
{
}

bool AArchiveXMLWriter::PushNode(const std::string& name)
{
    if (m_pStack->empty())
        return false;
    const std::string_view pooled = m_pDocument->Pool(name);
    AXMLNode* node = m_pDocument->tree.allocate_node(rapidxml::node_element);
    node->name(pooled.data(), pooled.size());
    m_pStack->back()->append_node(node);
    m_pStack->push_back(node);
    return true;
}

bool AArchiveXMLWriter::PopNode()
{
    if (m_pStack->empty())
        return false;
    m_pStack->pop_back();
    return true;
}

bool AArchiveXMLWriter::NextNode(const std::string&)
{
    return false;
}

void AArchiveXMLWriter::SetNodeAttribute(const std::string& name, const std::string& value)
{
    AddAttribute(name, value);
}

void AArchiveXMLWriter::SetNodeValue(const std::string& text)
{
    SetValue(text);
}

void AArchiveXMLWriter::AddAttribute(std::string_view name, std::string_view value)
{
    if (m_pStack->empty())
        return;
    const std::string_view pooledName = m_pDocument->Pool(name);
    const std::string_view pooledValue = m_pDocument->Pool(value);
    m_pStack->back()->append_attribute(m_pDocument->tree.allocate_attribute(
        pooledName.data(), pooledValue.data(), pooledName.size(), pooledValue.size()));
}

void AArchiveXMLWriter::SetValue(std::string_view text)
{
    if (m_pStack->empty())
        return;
    const std::string_view pooled = m_pDocument->Pool(text);
    m_pStack->back()->value(pooled.data(), pooled.size());
}

// Members

bool AArchiveXMLWriter::SerializeText(const std::string& name, std::string_view type,
                                      std::string_view text)
{
    if (!PushNode(name))
        return false;
    AddAttribute("type", type);
    SetValue(text);
    PopNode();
    return true;
}

bool AArchiveXMLWriter::Serialize(const std::string& name, int& value)
{
    return SerializeText(name, "int", StreamText(value));
}

bool AArchiveXMLWriter::Serialize(const std::string& name, double& value)
{
    return SerializeText(name, "double", StreamText(value));
}

bool AArchiveXMLWriter::Serialize(const std::string& name, std::string& value)
{
    // The text ends at its first zero byte.
    return SerializeText(name, "string", std::string_view(value.c_str()));
}

bool AArchiveXMLWriter::Serialize(const std::string& name, std::vector<char>& value)
{
    if (m_pStack->empty() || !FitsInCData(value))
        return false;
    PushNode(name);
    AddAttribute("type", "buffer");
    const std::vector<char>& copy = m_pDocument->buffers.emplace_back(value);
    AXMLNode* cdata = m_pDocument->tree.allocate_node(rapidxml::node_cdata);
    cdata->value(copy.data(), copy.size());
    m_pStack->back()->append_node(cdata);
    PopNode();
    return true;
}

bool AArchiveXMLWriter::Serialize(const std::string& name, std::shared_ptr<AObject>& value)
{
    if (!value || !PushNode(name))
        return false;
    AddAttribute("type", value->GetClassId().GetName());
    value->Serialize(*this);
    PopNode();
    return true;
}

// Output

void AArchiveXMLWriter::WriteMemory(std::vector<char>& out)
{
    rapidxml::print(std::back_inserter(out), m_pDocument->tree, 0);
}

} // namespace Zorvane
