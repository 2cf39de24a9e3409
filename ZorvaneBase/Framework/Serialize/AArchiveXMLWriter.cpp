/*
 * Builds an XML tree in memory while objects serialize their members, then prints it as
 * tab-indented text. Begin and PushNode append an element and make it the top of the node stack;
 * attributes, values and members go to that top element until PopNode leaves it. With an empty
 * stack those calls write nothing, so Begin comes first. The tree's nodes point at bytes held
 * through the document (pooled names and texts, copied buffers), so they stay usable until
 * WriteMemory hands the tree to TreePrinter, which appends the text to the caller's vector.
 */
#include "ZorvaneBase/Framework/Serialize/AArchiveXMLWriter.h"

#include "ZorvaneBase/Framework/Serialize/internal/AArchiveXMLDocument.h"
#include "ZorvaneKernel/AObject.h"

#include <algorithm>
#include <charconv>
#include <cstring>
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
    // Another global locale may group digits or use a different decimal point, so that case goes
    // through a real stream.
    if (std::locale() == std::locale::classic())
    {
        // Ample for both types, so the error code is not looked at: an int needs at most 11
        // characters, and a double at six digits at most 13, as in -1.23457e-308.
        char text[64];
        std::to_chars_result result;
        // The choice must be made at compile time, because to_chars takes a format and precision
        // for floating-point values alone. Six digits match a stream's default: 1234567.0 becomes
        // 1.23457e+06.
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
    // end + 3 leaves out the array's own zero byte. Trailing brackets alone are fine: x]] is
    // stored as x]]]]>, where the first full terminator starts after x]].
    return std::search(bytes.begin(), bytes.end(), end, end + 3) == bytes.end();
}

// Prints a tree as rapidxml's print does with tab indentation (the same bytes), straight into
// the output vector: room for a whole node is made once, then its bytes are stored through a
// plain pointer instead of one checked push_back per character.
class TreePrinter
{
public:
    explicit TreePrinter(std::vector<char>& out) : m_Out(out), m_Size(out.size()) {}
    // Cuts off the unused room, so the vector has its right length only once the printer is
    // destroyed.
    ~TreePrinter() { m_Out.resize(m_Size); }

    // Ends whatever it printed with a line break. The document node gets one as well, so the
    // output closes with an empty line after the root element's own break.
    void Node(const AXMLNode* node, int indent)
    {
        switch (node->type())
        {
        case rapidxml::node_document:
            // The document is no level of its own: its children keep its indent, while an
            // element's children go one deeper.
            for (const AXMLNode* child = node->first_node(); child; child = child->next_sibling())
                Node(child, indent);
            break;
        case rapidxml::node_element: Element(node, indent); break;
        case rapidxml::node_data: Data(node, indent); break;
        case rapidxml::node_cdata: CData(node, indent); break;
        case rapidxml::node_declaration: Declaration(node, indent); break;
        default: break;  // the writer makes no other kinds of node
        }
        *Room(1) = '\n';
        ++m_Size;
    }

private:
    // At least n bytes writable at the end; the returned pointer is valid until the next call.
    char* Room(std::size_t n)
    {
        // m_Size never exceeds the vector's size, so the subtraction cannot wrap. Doubling keeps
        // the number of reallocations low; a resize may move the bytes, which is why older
        // pointers become invalid.
        if (m_Out.size() - m_Size < n)
            m_Out.resize(std::max(2 * m_Out.size(), m_Size + n));
        return m_Out.data() + m_Size;
    }

    // Put, Tabs and Expand check no bounds: the caller must have asked Room for enough bytes
    // first. They return the position after what they wrote.
    static char* Put(char* p, std::string_view text)
    {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }

    static char* Tabs(char* p, int indent)
    {
        if (indent <= 0)
            return p;
        std::memset(p, '\t', static_cast<std::size_t>(indent));
        return p + indent;
    }

    // The text with the five markup characters as entity references, except noexpand.
    static char* Expand(char* p, const char* text, std::size_t size, char noexpand)
    {
        // Passing a zero byte as noexpand exempts none of the five markup characters, since a zero
        // byte is copied unchanged either way.
        for (const char* end = text + size; text != end; ++text)
        {
            const char ch = *text;
            if (ch == noexpand)
            {
                *p++ = ch;
                continue;
            }
            switch (ch)
            {
            case '<': p = Put(p, "&lt;"); break;
            case '>': p = Put(p, "&gt;"); break;
            case '\'': p = Put(p, "&apos;"); break;
            case '"': p = Put(p, "&quot;"); break;
            case '&': p = Put(p, "&amp;"); break;
            default: *p++ = ch; break;
            }
        }
        return p;
    }

    static constexpr std::size_t kMaxExpansion = 6;  // "&apos;" and "&quot;" for one byte

    // An upper bound, not the exact size. The 4 covers the space, the equals sign and two quotes:
    // type="int" counts 4 + 4 + 18 = 26 bytes, and 11 are written.
    static std::size_t AttributesBound(const AXMLNode* node)
    {
        std::size_t n = 0;
        for (const auto* a = node->first_attribute(); a; a = a->next_attribute())
            n += 4 + a->name_size() + kMaxExpansion * a->value_size();
        return n;
    }

    static char* Attributes(char* p, const AXMLNode* node)
    {
        for (const auto* a = node->first_attribute(); a; a = a->next_attribute())
        {
            *p++ = ' ';
            p = Put(p, std::string_view(a->name(), a->name_size()));
            *p++ = '=';
            const char* value = a->value();
            const std::size_t size = a->value_size();
            // A value with a double quote is put in single quotes, and the quote kind not used as
            // delimiter stays unexpanded. So a"b'c is written as 'a"b&apos;c', while it's becomes
            // "it's".
            const char quote = std::memchr(value, '"', size) != nullptr ? '\'' : '"';
            *p++ = quote;
            p = Expand(p, value, size, quote == '"' ? '\'' : '"');
            *p++ = quote;
        }
        return p;
    }

    void Element(const AXMLNode* node, int indent)
    {
        const std::string_view name(node->name(), node->name_size());
        const AXMLNode* child = node->first_node();
        // Chooses the layout. Without children the element's own value is the text, and a single
        // data child supplies it instead; both print on one line. With other children text is
        // null, and the children are printed rather than the element's own value.
        const AXMLNode* text = !child ? node
                               : (!child->next_sibling() && child->type() == rapidxml::node_data)
                                   ? child
                                   : nullptr;
        const std::size_t textSize = text ? text->value_size() : 0;
        // The 8 covers the brackets and slashes around both names. For a count element at indent 1
        // with type="int" and value 42, this asks for 1 + 10 + 26 + 12 + 8 = 57 bytes, and 29 are
        // used.
        char* p = Room(static_cast<std::size_t>(std::max(indent, 0)) + 2 * name.size() +
                       AttributesBound(node) + kMaxExpansion * textSize + 8);
        char* const start = p;
        p = Tabs(p, indent);
        *p++ = '<';
        p = Put(p, name);
        p = Attributes(p, node);
        if (node->value_size() == 0 && !child)
        {
            p = Put(p, "/>");
            m_Size += static_cast<std::size_t>(p - start);
            return;
        }
        *p++ = '>';
        if (!text)
        {
            *p++ = '\n';
            // The opening tag must be counted before the children print, because they write at
            // m_Size. They may also move the vector, so the closing tag needs a new pointer from
            // Room.
            m_Size += static_cast<std::size_t>(p - start);
            for (; child; child = child->next_sibling())
                Node(child, indent + 1);
            p = Room(static_cast<std::size_t>(std::max(indent, 0)) + name.size() + 3);
            char* const close = p;
            p = Tabs(p, indent);
            p = Put(p, "</");
            p = Put(p, name);
            *p++ = '>';
            m_Size += static_cast<std::size_t>(p - close);
            return;
        }
        p = Expand(p, text->value(), textSize, '\0');
        p = Put(p, "</");
        p = Put(p, name);
        *p++ = '>';
        m_Size += static_cast<std::size_t>(p - start);
    }

    void Data(const AXMLNode* node, int indent)
    {
        char* const start = Room(static_cast<std::size_t>(std::max(indent, 0)) +
                                 kMaxExpansion * node->value_size());
        char* p = Tabs(start, indent);
        p = Expand(p, node->value(), node->value_size(), '\0');
        m_Size += static_cast<std::size_t>(p - start);
    }

    // The bytes are copied without escaping, so they must have passed FitsInCData. Indentation and
    // line break stay outside the section and do not become part of the content. The 12 is the
    // length of both markers.
    void CData(const AXMLNode* node, int indent)
    {
        char* const start =
            Room(static_cast<std::size_t>(std::max(indent, 0)) + node->value_size() + 12);
        char* p = Tabs(start, indent);
        p = Put(p, "<![CDATA[");
        p = Put(p, std::string_view(node->value(), node->value_size()));
        p = Put(p, "]]>");
        m_Size += static_cast<std::size_t>(p - start);
    }

    void Declaration(const AXMLNode* node, int indent)
    {
        char* const start =
            Room(static_cast<std::size_t>(std::max(indent, 0)) + AttributesBound(node) + 7);
        char* p = Tabs(start, indent);
        p = Put(p, "<?xml");
        p = Attributes(p, node);
        p = Put(p, "?>");
        m_Size += static_cast<std::size_t>(p - start);
    }

    std::vector<char>& m_Out;
    std::size_t m_Size;  // bytes of m_Out in use; the rest is room made ahead
};

}  // namespace

// Construction

AArchiveXMLWriter::AArchiveXMLWriter()
    : m_pDocument(new AArchiveXMLDocument), m_pStack(new AXMLNodeStack)
{
    // The declaration is appended first so that it precedes the root in the output. Its strings
    // are literals, which outlive the tree and need no pooling.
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
    // The root is appended to the document itself, whatever the stack holds, which is where the
    // reader's Begin looks for it by name.
    const std::string_view name = m_pDocument->Pool(root);
    AXMLNode* node = m_pDocument->tree.allocate_node(rapidxml::node_element);
    node->name(name.data(), name.size());
    m_pDocument->tree.append_node(node);
    m_pStack->push_back(node);
    // AddAttribute works on the top of the stack, so the root must be pushed before this.
    AddAttribute("version", "1.0");
    return true;
}

// Nothing to finish: the root stays on the stack until a PopNode, and output waits for
// WriteMemory.
void AArchiveXMLWriter::End() {}

// Existing children are not searched, so pushing the same name again after a PopNode adds a
// sibling. The reader steps through such siblings with NextNode.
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
    // rapidxml takes a size of zero as a request to measure the string up to its zero byte, so an
    // empty pooled text must still point at one.
    m_pStack->back()->append_attribute(m_pDocument->tree.allocate_attribute(
        pooledName.data(), pooledValue.data(), pooledName.size(), pooledValue.size()));
}

// Replaces any earlier value of the current element, whereas AddAttribute adds to what is there.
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
    // The temporary text is gone after this statement, so the tree has to point at the pooled
    // bytes instead.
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
    // Checked before anything is pushed, so a refused buffer leaves no half-made element in the
    // tree. It also means the PushNode below has a parent.
    if (m_pStack->empty() || !FitsInCData(value))
        return false;
    PushNode(name);
    AddAttribute("type", "buffer");
    // The CDATA node points into this copy, so the caller may change or free its own buffer before
    // WriteMemory runs.
    const std::vector<char>& copy = m_pDocument->buffers.emplace_back(value);
    AXMLNode* cdata = m_pDocument->tree.allocate_node(rapidxml::node_cdata);
    cdata->value(copy.data(), copy.size());
    m_pStack->back()->append_node(cdata);
    PopNode();
    return true;
}

bool AArchiveXMLWriter::Serialize(const std::string& name, std::shared_ptr<AObject>& value)
{
    // A null object writes no element at all, and the reader's Serialize returns false for the
    // missing element too.
    if (!value || !PushNode(name))
        return false;
    // The reader passes this name to AClassFactory to create the object, so it must be one the
    // factory knows.
    AddAttribute("type", value->GetClassId().GetName());
    // The object's members land under the element just pushed. The object must pop whatever it
    // pushes, since the PopNode below removes a single level.
    value->Serialize(*this);
    PopNode();
    return true;
}

// Output

void AArchiveXMLWriter::WriteMemory(std::vector<char>& out)
{
    // The temporary printer is destroyed at the end of this statement, which trims the vector.
    // Earlier contents of out are kept in front of the document, and no zero byte is added, so the
    // caller appends one before passing the vector to ReadMemory.
    TreePrinter(out).Node(&m_pDocument->tree, 0);
}

}  // namespace Zorvane
