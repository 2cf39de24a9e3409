#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLDocument.h"
#include "ZorvaneKernel/AClassFactory.h"

#include <charconv>
#include <cstring>
#include <locale>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace Zorvane
{

namespace
{

// The source name and lines the reader's assertions report.
const char* const AssertFile = "Serialize\\AArchiveXMLReader";
const int AssertLineStackEmpty = 71;
const int AssertLineCreateObject = 137;

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Past the next occurrence of end, or at the terminating zero.
const char* SkipPast(const char* text, const char* end)
{
    const char* found = std::strstr(text, end);
    return found ? found + std::strlen(end) : text + std::strlen(text);
}

// Whether no element of the text nests deeper than maxDepth. Follows the parser's reading of
// markup (quoted attribute values, comments, processing instructions, CDATA, DOCTYPE with
// nested brackets), so it counts at least every level the parser would enter before it stops.
bool NestingWithin(const char* text, int maxDepth)
{
    int depth = 0;
    while (*text != '\0')
    {
        if (*text != '<')
        {
            ++text;
            continue;
        }
        if (text[1] == '/')
        {
            --depth;
            text = SkipPast(text, ">");
        }
        else if (text[1] == '?')
            text = SkipPast(text + 2, "?>");
        else if (StartsWith(text, "<!--"))
            text = SkipPast(text + 4, "-->");
        else if (StartsWith(text, "<![CDATA["))
            text = SkipPast(text + 9, "]]>");
        else if (StartsWith(text, "<!DOCTYPE") && std::strchr(" \t\r\n", text[9]) && text[9])
        {
            text += 10;
            while (*text != '\0' && *text != '>')
            {
                if (*text++ != '[')
                    continue;
                for (int brackets = 1; brackets > 0 && *text != '\0'; ++text)
                    brackets += (*text == '[') - (*text == ']');
            }
            if (*text == '>')
                ++text;
        }
        else if (text[1] == '!')
            text = SkipPast(text + 2, ">");
        else
        {
            if (++depth > maxDepth)
                return false;
            ++text;
            while (*text != '\0' && *text != '>')
            {
                if (*text == '"' || *text == '\'')
                {
                    const char* close = std::strchr(text + 1, *text);
                    if (close == nullptr)
                        return true;  // unterminated value: the parser fails there
                    text = close;
                }
                ++text;
            }
            if (*text == '\0')
                return true;
            if (text[-1] == '/')
                --depth;  // an empty element
            ++text;
        }
    }
    return true;
}

bool IsClassicGlobalLocale()
{
    return std::locale() == std::locale::classic();
}

// What a standard input string stream in the global locale extracts from the text into value
// (leading whitespace skipped, the number ends where the text stops being one, the error state
// ignored). Plain numbers in the classic locale are converted directly, with the same result.
bool ParsePlainNumber(const std::string& text, int& value)
{
    const char* begin = text.c_str();
    const char* digits = begin + (*begin == '-');
    const std::size_t count = text.size() - (digits - begin);
    if (count == 0 || count > 9 || std::strspn(digits, "0123456789") != count)
        return false;
    int magnitude = 0;
    for (std::size_t i = 0; i < count; ++i)
        magnitude = magnitude * 10 + (digits[i] - '0');
    value = digits == begin ? magnitude : -magnitude;
    return true;
}

bool ParsePlainNumber(const std::string& text, double& value)
{
    // Only text that starts like a decimal number: the stream reads no "inf" or "nan".
    const char* begin = text.c_str();
    const char* first = begin + (*begin == '-');
    if (!((*first >= '0' && *first <= '9') || *first == '.'))
        return false;
    double parsed = 0;
    const auto result = std::from_chars(begin, begin + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != begin + text.size())
        return false;
    value = parsed;
    return true;
}

template <class T>
void ExtractNumber(const std::string& text, T& value)
{
    if (IsClassicGlobalLocale() && ParsePlainNumber(text, value))
        return;
    std::istringstream stream(text);
    stream >> value;
}

bool IsElementNamed(const AXMLNode* node, const std::string& name)
{
    return node->type() == rapidxml::node_element && node->name_size() == name.size() &&
           std::memcmp(node->name(), name.data(), name.size()) == 0;
}

} // namespace

// The first child element of each name, for elements with many children. A lookup walks the
// children from the first; when that walk grows long, the element gets an index (built in one
// pass), so that reading n members of one element by name costs O(n) in all.
class AArchiveXMLReader::ChildIndex
{
public:
    AXMLNode* Find(AXMLNode* parent, const std::string& name)
    {
        auto indexed = m_Index.find(parent);
        if (indexed != m_Index.end())
        {
            auto it = indexed->second.find(std::string_view(name));
            return it == indexed->second.end() ? nullptr : it->second;
        }
        int steps = 0;
        for (AXMLNode* child = parent->first_node(); child; child = child->next_sibling())
        {
            if (IsElementNamed(child, name))
                return child;
            if (++steps == ShortWalk)
                return Build(parent, name);
        }
        return nullptr;
    }

    void Clear() { m_Index.clear(); }

private:
    static constexpr int ShortWalk = 16;
    using Names = std::unordered_map<std::string_view, AXMLNode*>;

    AXMLNode* Build(AXMLNode* parent, const std::string& name)
    {
        Names& names = m_Index[parent];
        for (AXMLNode* child = parent->first_node(); child; child = child->next_sibling())
            if (child->type() == rapidxml::node_element)
                names.emplace(std::string_view(child->name(), child->name_size()), child);
        auto it = names.find(std::string_view(name));
        return it == names.end() ? nullptr : it->second;
    }

    std::unordered_map<const AXMLNode*, Names> m_Index;
};

// Construction

AArchiveXMLReader::AArchiveXMLReader()
    : m_pDocument(new AArchiveXMLDocument), m_pStack(new AXMLNodeStack),
      m_pChildIndex(new ChildIndex)
{
}

AArchiveXMLReader::~AArchiveXMLReader() = default;

// Parsing

bool AArchiveXMLReader::ReadMemory(std::vector<char>& buffer)
{
    rapidxml::xml_document<char>& tree = m_pDocument->tree;
    tree.remove_all_nodes();
    m_pChildIndex->Clear();
    if (buffer.empty() || buffer.back() != '\0' || !NestingWithin(buffer.data(), MaxDepth))
        return false;
    try
    {
        tree.parse<0>(buffer.data());
    }
    catch (const rapidxml::parse_error&)
    {
        tree.remove_all_nodes();
        return false;
    }
    return true;
}

AArchive::SerializeType AArchiveXMLReader::GetType() const
{
    return ST_READ;
}

// Nodes

AXMLNode* AArchiveXMLReader::FindChild(const std::string& name)
{
    return m_pChildIndex->Find(m_pStack->back(), name);
}

bool AArchiveXMLReader::Begin(const std::string& root)
{
    for (AXMLNode* node = m_pDocument->tree.first_node(); node; node = node->next_sibling())
    {
        if (IsElementNamed(node, root))
        {
            m_pStack->push_back(node);
            return true;
        }
    }
    return false;
}

void AArchiveXMLReader::End()
{
}

bool AArchiveXMLReader::PushNode(const std::string& name)
{
    if (m_pStack->empty())
        return false;
    AXMLNode* child = FindChild(name);
    if (child == nullptr)
        return false;
    m_pStack->push_back(child);
    return true;
}

bool AArchiveXMLReader::NextNode(const std::string& name)
{
    if (m_pStack->empty())
        return false;
    for (AXMLNode* node = m_pStack->back()->next_sibling(); node; node = node->next_sibling())
    {
        if (IsElementNamed(node, name))
        {
            m_pStack->back() = node;
            return true;
        }
    }
    return false;
}

bool AArchiveXMLReader::PopNode()
{
    if (!AAssert::Assert(!m_pStack->empty(), "Stack is empty!", AssertFile, AssertLineStackEmpty))
        return false;
    m_pStack->pop_back();
    return true;
}

void AArchiveXMLReader::GetNodeAttribute(const std::string& name, std::string& out)
{
    if (m_pStack->empty())
        return;
    for (auto* attribute = m_pStack->back()->first_attribute(); attribute;
         attribute = attribute->next_attribute())
    {
        if (attribute->name_size() == name.size() &&
            std::memcmp(attribute->name(), name.data(), name.size()) == 0)
        {
            out = attribute->value();
            return;
        }
    }
}

void AArchiveXMLReader::GetNodeValue(std::string& out)
{
    if (!m_pStack->empty())
        out = m_pStack->back()->value();
}

// Members

bool AArchiveXMLReader::ReadText(const std::string& name, std::string& text)
{
    if (!PushNode(name))
        return false;
    GetNodeValue(text);
    PopNode();
    return true;
}

bool AArchiveXMLReader::Serialize(const std::string& name, int& value)
{
    std::string text;
    if (ReadText(name, text))
        ExtractNumber(text, value);
    return true;
}

bool AArchiveXMLReader::Serialize(const std::string& name, double& value)
{
    std::string text;
    if (ReadText(name, text))
        ExtractNumber(text, value);
    return true;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::string& value)
{
    ReadText(name, value);
    return true;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::vector<char>& value)
{
    if (!PushNode(name))
        return true;
    // The writer's one CDATA section (or a text run); an element without content empties it.
    const AXMLNode* content = m_pStack->back()->first_node();
    if (content)
        value.assign(content->value(), content->value() + content->value_size());
    else
        value.clear();
    PopNode();
    return true;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::shared_ptr<AObject>& value)
{
    if (!PushNode(name))
        return false;
    if (!value)
    {
        std::string className;
        GetNodeAttribute("type", className);
        value = TSingleton<AClassFactory>::Instance().CreateObject(className);
        AAssert::Assert(value != nullptr, "Failed to create object", AssertFile,
                        AssertLineCreateObject);
    }
    if (value)
        value->Serialize(*this);
    PopNode();
    return true;
}

} // namespace Zorvane
