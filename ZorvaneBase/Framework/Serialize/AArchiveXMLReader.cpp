#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Serialize/internal/AArchiveXMLDocument.h"
#include "ZorvaneBase/Framework/Serialize/internal/AXMLChildIndex.h"
#include "ZorvaneKernel/AClassFactory.h"

#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <locale>
#include <new>
#include <sstream>
#include <string_view>
#include <vector>

namespace Zorvane
{

namespace
{

// The source name and lines the reader's assertions report.
const char* const AssertFile = "Serialize\\AArchiveXMLReader";
const int AssertLineStackEmpty = 71;
const int AssertLineCreateObject = 137;

template <std::size_t N>
bool StartsWith(const char* text, const char (&prefix)[N])
{
    return std::strncmp(text, prefix, N - 1) == 0;
}

// The last character of the next occurrence of end, or null when the text has none.
const char* FindEnd(const char* text, const char* end)
{
    const char* found = std::strstr(text, end);
    return found ? found + std::strlen(end) - 1 : nullptr;
}

// The character classes of the pre-scan, one bit each, as the parser reads them: where a text
// run, a closing tag or an attribute value needs a look (its end, a zero byte, a reference; in a
// value, either quote), whitespace, and the characters of element names and of attribute names.
// One table lookup per byte keeps each run a loop of one test.
enum : unsigned char
{
    TextStop = 1,
    Space = 2,
    NameChar = 4,
    AttributeNameChar = 8,
    TagStop = 16,
    ValueStop = 32
};

constexpr std::array<unsigned char, 256> MakeCharClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int i = 0; i < 256; ++i)
    {
        const char c = static_cast<char>(i);
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        const bool name = c != '\0' && !space && c != '/' && c != '>' && c != '?';
        unsigned char bits = 0;
        if (c == '<' || c == '&' || c == '\0')
            bits |= TextStop;
        if (space)
            bits |= Space;
        if (name)
            bits |= NameChar;
        if (name && c != '!' && c != '<' && c != '=')
            bits |= AttributeNameChar;
        if (c == '>' || c == '\0')
            bits |= TagStop;
        if (c == '"' || c == '\'' || c == '&' || c == '\0')
            bits |= ValueStop;
        classes[static_cast<std::size_t>(i)] = bits;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> CharClasses = MakeCharClasses();

inline bool Is(char c, unsigned char charClass)
{
    return (CharClasses[static_cast<unsigned char>(c)] & charClass) != 0;
}

inline void Skip(const char*& text, unsigned char charClass)
{
    while (Is(*text, charClass))
        ++text;
}

// Whether the numeric character reference at text ("&#") is one the parser decodes as written:
// decimal digits, or "x" and hexadecimal digits, of a code point up to U+10FFFF, then ";". The
// parser itself would take hexadecimal letters as digits of a decimal reference and let the
// code of a long reference wrap around.
bool NumericReferenceValid(const char* text)
{
    const bool hexadecimal = text[2] == 'x';
    unsigned long code = 0;
    for (text += hexadecimal ? 3 : 2;; ++text)
    {
        const char c = *text;
        unsigned long digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned long>(c - '0');
        else if (hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            digit = static_cast<unsigned long>((c | 0x20) - 'a' + 10);
        else
            return c == ';';
        code = code * (hexadecimal ? 16 : 10) + digit;
        if (code > 0x10FFFF)
            return false;
    }
}

// Whether the text is within what the parser reads right: no element nests deeper than
// maxDepth, and every numeric character reference in text and attribute values is valid (see
// above). Follows the parser's reading of markup (quoted attribute values, comments, processing
// instructions, CDATA, DOCTYPE with nested brackets), so it counts at least every level the
// parser would enter before it stops. Kept out of line: inlined into its caller, the walk's
// registers are allocated worse at -O2.
__attribute__((noinline)) bool WithinParserLimits(const char* text, int maxDepth)
{
    int depth = 0;
    for (;; ++text)
    {
        // Text runs and closing tags are short: plain loops beat library calls here.
        for (;; ++text)
        {
            while (!Is(*text, TextStop))
                ++text;
            if (*text == '<')
                break;
            if (*text == '\0')
                return true;
            if (text[1] == '#' && !NumericReferenceValid(text))
                return false;
        }
        if (text[1] == '/')
        {
            --depth;
            while (!Is(*text, TagStop))
                ++text;
            if (*text == '\0')
                return true;
        }
        else if (text[1] == '?')
            text = FindEnd(text + 2, "?>");
        else if (text[1] != '!')
        {
            if (++depth > maxDepth)
                return false;
            // The tag as the parser reads it (a short walk: tags are short): the name, then
            // attributes of a name, "=" and a quoted value, each after optional whitespace, then
            // ">" or "/>". Quotes belong to the names they stand in; only a quote after "="
            // opens a value. Wherever the parser would stop with an error, it enters nothing
            // deeper.
            const char* name = ++text;
            Skip(text, NameChar);
            if (text == name)
                return true;
            for (;;)
            {
                Skip(text, Space);
                if (!Is(*text, AttributeNameChar))
                    break;
                Skip(text, AttributeNameChar);
                Skip(text, Space);
                if (*text != '=')
                    return true;
                ++text;
                Skip(text, Space);
                const char quote = *text;
                if (quote != '"' && quote != '\'')
                    return true;
                for (++text;; ++text)
                {
                    while (!Is(*text, ValueStop))
                        ++text;
                    if (*text == quote)
                        break;
                    if (*text == '\0')
                        return true;  // an unterminated value
                    if (*text == '&' && text[1] == '#' && !NumericReferenceValid(text))
                        return false;
                }
                ++text;
            }
            if (*text == '/' && text[1] == '>')
            {
                ++text;
                --depth;  // an empty element
            }
            else if (*text != '>')
                return true;
        }
        else if (StartsWith(text, "<!--"))
            text = FindEnd(text + 4, "-->");
        else if (StartsWith(text, "<![CDATA["))
            text = FindEnd(text + 9, "]]>");
        else if (StartsWith(text, "<!DOCTYPE") && text[9] != '\0' &&
                 std::strchr(" \t\r\n", text[9]))
        {
            text += 10;
            while (*text != '\0' && *text != '>')
            {
                if (*text++ != '[')
                    continue;
                for (int brackets = 1; brackets > 0 && *text != '\0'; ++text)
                    brackets += (*text == '[') - (*text == ']');
            }
            if (*text == '\0')
                return true;
        }
        else
            text = FindEnd(text + 2, ">");
        if (text == nullptr)
            return true;  // an unterminated construct: the parser fails there
    }
}

// What a standard input string stream in the global locale extracts from the text into value
// (leading whitespace skipped, the number ends where the text stops being one, the error state
// ignored). Plain numbers in the classic locale are converted directly, with the same result.
bool ParsePlainNumber(const char* text, int& value)
{
    const char* digits = text + (*text == '-');
    int magnitude = 0;
    std::size_t count = 0;
    for (; static_cast<unsigned char>(digits[count] - '0') < 10; ++count)
    {
        if (count == 9)
            return false;
        magnitude = magnitude * 10 + (digits[count] - '0');
    }
    if (count == 0 || digits[count] != '\0')
        return false;
    value = digits == text ? magnitude : -magnitude;
    return true;
}

bool ParsePlainNumber(const char* text, double& value)
{
    // Only text that starts like a decimal number: the stream reads no "inf" or "nan".
    const char* first = text + (*text == '-');
    if (!((*first >= '0' && *first <= '9') || *first == '.'))
        return false;
    const char* end = text + std::strlen(text);
    double parsed = 0;
    const auto result = std::from_chars(text, end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

template <class T>
void ExtractNumber(const char* text, T& value)
{
    if (std::locale() == std::locale::classic() && ParsePlainNumber(text, value))
        return;
    std::istringstream stream(text);
    stream >> value;
    // The stream takes an allocation failure in the extraction as its bad state.
    if (stream.bad())
        throw std::bad_alloc();
}

// What read returns, or false when it runs out of memory, which failures counts.
template <class Read>
bool UnlessOutOfMemory(std::size_t& failures, Read read)
{
    try
    {
        return read();
    }
    catch (const std::bad_alloc&)
    {
        ++failures;
        return false;
    }
}

// PopNode on an empty stack: the assertion's answer. Out of line, so that PopNode itself needs
// no stack of its own for the assertion's texts.
__attribute__((noinline, cold)) bool PopEmpty(std::size_t& failures)
{
    return UnlessOutOfMemory(failures, [] {
        return AAssert::Assert(false, "Stack is empty!", AssertFile, AssertLineStackEmpty);
    });
}

using xml_detail::IsElementNamed;

}  // namespace

// Construction

AArchiveXMLReader::AArchiveXMLReader()
    : m_pDocument(new AArchiveXMLDocument),
      m_pStack(new AXMLNodeStack),
      m_pChildIndex(new AXMLChildIndex)
{
}

AArchiveXMLReader::~AArchiveXMLReader() = default;

// Parsing

bool AArchiveXMLReader::ReadMemory(std::vector<char>& buffer)
{
    rapidxml::xml_document<char>& tree = m_pDocument->tree;
    tree.remove_all_nodes();
    m_pChildIndex->Clear(buffer.size());
    if (buffer.empty() || buffer.back() != '\0' || !WithinParserLimits(buffer.data(), MaxDepth))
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
    catch (const std::bad_alloc&)
    {
        ++m_AllocationFailures;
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
            return UnlessOutOfMemory(m_AllocationFailures, [&] {
                m_pStack->push_back(node);
                return true;
            });
        }
    }
    return false;
}

void AArchiveXMLReader::End() {}

bool AArchiveXMLReader::PushNode(const std::string& name)
{
    if (m_pStack->empty())
        return false;
    return UnlessOutOfMemory(m_AllocationFailures, [&] {
        AXMLNode* child = FindChild(name);
        if (child == nullptr)
            return false;
        // Made first and then set, so that the node is never passed by address.
        m_pStack->emplace_back();
        m_pStack->back() = child;
        return true;
    });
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
    if (m_pStack->empty())
        return PopEmpty(m_AllocationFailures);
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
//
// Each returns false when memory runs out during the read (counted in m_AllocationFailures,
// whichever call ran out), and otherwise what the interface documents.

const char* AArchiveXMLReader::ReadText(const std::string& name)
{
    if (m_pStack->empty())
        return nullptr;
    // Finding the child may run out of memory (its parent's index grows); the node stack is
    // left as it is.
    AXMLNode* child = nullptr;
    UnlessOutOfMemory(m_AllocationFailures, [&] {
        child = FindChild(name);
        return true;
    });
    // The value ends in place with a zero byte (and at an earlier one a reference put there).
    return child ? child->value() : nullptr;
}

bool AArchiveXMLReader::Serialize(const std::string& name, int& value)
{
    const std::size_t failures = m_AllocationFailures;
    if (const char* text = ReadText(name))
    {
        UnlessOutOfMemory(m_AllocationFailures, [&] {
            ExtractNumber(text, value);
            return true;
        });
    }
    return m_AllocationFailures == failures;
}

bool AArchiveXMLReader::Serialize(const std::string& name, double& value)
{
    const std::size_t failures = m_AllocationFailures;
    if (const char* text = ReadText(name))
    {
        UnlessOutOfMemory(m_AllocationFailures, [&] {
            ExtractNumber(text, value);
            return true;
        });
    }
    return m_AllocationFailures == failures;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::string& value)
{
    const std::size_t failures = m_AllocationFailures;
    if (const char* text = ReadText(name))
    {
        UnlessOutOfMemory(m_AllocationFailures, [&] {
            value = text;
            return true;
        });
    }
    return m_AllocationFailures == failures;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::vector<char>& value)
{
    const std::size_t failures = m_AllocationFailures;
    if (!PushNode(name))
        return m_AllocationFailures == failures;
    // The writer's one CDATA section (or a text run); an element without content empties it.
    const AXMLNode* content = m_pStack->back()->first_node();
    UnlessOutOfMemory(m_AllocationFailures, [&] {
        if (content)
            value.assign(content->value(), content->value() + content->value_size());
        else
            value.clear();
        return true;
    });
    PopNode();
    return m_AllocationFailures == failures;
}

bool AArchiveXMLReader::Serialize(const std::string& name, APath& value)
{
    const std::size_t failures = m_AllocationFailures;
    UnlessOutOfMemory(m_AllocationFailures, [&] { return AArchive::Serialize(name, value); });
    return m_AllocationFailures == failures;
}

bool AArchiveXMLReader::Serialize(const std::string& name, std::shared_ptr<AObject>& value)
{
    const std::size_t failures = m_AllocationFailures;
    if (!PushNode(name))
        return false;
    const std::size_t depth = m_pStack->size();
    const bool created = !value;
    try
    {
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
    }
    catch (const std::bad_alloc&)
    {
        ++m_AllocationFailures;
    }
    catch (...)
    {
        // Not ours to handle; the walk goes on from the node it was called on.
        if (m_pStack->size() >= depth)
            m_pStack->resize(depth - 1);
        throw;
    }
    if (m_AllocationFailures != failures)
    {
        // Whatever the object read, or its members (which may not look at what each read
        // returns), ran out of memory: an object made here is dropped, and the nodes it
        // entered are left.
        if (created)
            value.reset();
        if (m_pStack->size() > depth)
            m_pStack->resize(depth);
    }
    PopNode();
    return m_AllocationFailures == failures;
}

}  // namespace Zorvane
