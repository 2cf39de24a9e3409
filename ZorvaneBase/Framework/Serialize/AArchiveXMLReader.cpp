#include "ZorvaneBase/Framework/Serialize/AArchiveXMLReader.h"

#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Serialize/internal/AArchiveXMLDocument.h"
#include "ZorvaneBase/Util/internal/QorKeyedHash.h"
#include "ZorvaneKernel/AClassFactory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <locale>
#include <new>
#include <sstream>
#include <string_view>
#include <unordered_map>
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
        else if (StartsWith(text, "<!DOCTYPE") && text[9] != '\0' && std::strchr(" \t\r\n", text[9]))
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

// Unaligned loads of four and eight bytes.
inline std::uint32_t Load4(const char* text)
{
    std::uint32_t word;
    std::memcpy(&word, text, 4);
    return word;
}

inline std::uint64_t Load8(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, 8);
    return word;
}

// The size bytes of a short text (up to eight) in one word, read from within the text only:
// texts of one size give equal words exactly when they are equal.
inline std::uint64_t ShortWord(const char* text, std::size_t size)
{
    if (size >= 4)
        return Load4(text) | (std::uint64_t(Load4(text + size - 4)) << 32);
    if (size == 0)
        return 0;
    return std::uint64_t(static_cast<unsigned char>(text[0])) |
           std::uint64_t(static_cast<unsigned char>(text[size / 2])) << 8 |
           std::uint64_t(static_cast<unsigned char>(text[size - 1])) << 16;
}

// Whether the size bytes at a and b are equal. Names are short: up to sixteen bytes are compared
// in registers, without a library call.
inline bool SameBytes(const char* a, const char* b, std::size_t size)
{
    if (size <= 8)
        return ShortWord(a, size) == ShortWord(b, size);
    if (size <= 16)
        return ((Load8(a) ^ Load8(b)) | (Load8(a + size - 8) ^ Load8(b + size - 8))) == 0;
    return std::memcmp(a, b, size) == 0;
}

// PopNode on an empty stack: the assertion's answer. Out of line, so that PopNode itself needs
// no stack of its own for the assertion's texts.
__attribute__((noinline, cold)) bool PopEmpty(std::size_t& failures)
{
    return UnlessOutOfMemory(failures, [] {
        return AAssert::Assert(false, "Stack is empty!", AssertFile, AssertLineStackEmpty);
    });
}

// The size first: it turns away most other names, and the text runs (which have no name) for
// every name but the empty one.
inline bool IsElementNamed(const AXMLNode* node, const std::string& name)
{
    return node->name_size() == name.size() && node->type() == rapidxml::node_element &&
           SameBytes(node->name(), name.data(), name.size());
}

} // namespace

// The first child element of each name, for elements with many children. A lookup walks the
// children from the first; when that walk grows long, the element gets its own entry.
//
// Members are mostly read in document order, so an element's entry first follows the children:
// the next child element after the last one found answers when it has the name asked for and
// no earlier child has that name. The names of the children passed so far are kept as hash
// fingerprints only; a fingerprint that is already known (a repeated name, or a rare collision)
// counts as a miss. On the first miss the element gets an index that learns the children in
// batches as lookups need them: it knows the first child of each name among the children seen
// so far, and a lookup of a name it does not know goes on seeing further batches. So every
// child is seen at most once by each, and reading n members of one element by name costs O(n)
// in all.
//
// In the index, each seen child is marked when it is the first of its name. Read in document
// order, the child after the last one found is the one asked for next; when it is marked, it
// answers without a hash lookup.
class AArchiveXMLReader::ChildIndex
{
public:
    AXMLNode* Find(AXMLNode* parent, const std::string& name)
    {
        if (parent == m_pLastParent)
            return m_pLast->Find(name);
        if (!m_Index.empty())
        {
            auto indexed = m_Index.find(parent);
            if (indexed != m_Index.end())
            {
                m_pLastParent = parent;
                m_pLast = &indexed->second;
                return m_pLast->Find(name);
            }
        }
        int steps = 0;
        for (AXMLNode* child = parent->first_node(); child; child = child->next_sibling())
        {
            if (IsElementNamed(child, name))
                return child;
            if (++steps == ShortWalk)
                return FindIndexing(parent, child, name);
        }
        return nullptr;
    }

    // Forgets every entry; the next document has documentSize bytes.
    void Clear(std::size_t documentSize)
    {
        m_Index.clear();
        m_pLastParent = nullptr;
        m_pLast = nullptr;
        m_GuessBudget = documentSize / SmallestElement;
    }

private:
    class Children;

    // Find's long walk: the parent gets an entry, whose children up to walked the walk passed.
    // Kept out of Find, so that the short walk has no object of its own on the stack.
    __attribute__((noinline)) AXMLNode* FindIndexing(AXMLNode* parent, AXMLNode* walked, const std::string& name);

    static constexpr int ShortWalk = 16;
    // The bytes of the smallest element, "<a/>".
    static constexpr std::size_t SmallestElement = 4;

    class Children
    {
    public:
        // Children up to walked (which the short walk has passed) are behind the reading. The
        // guess of how many follow is taken out of budget (see ExpectedAfter).
        Children(AXMLNode* parent, AXMLNode* walked, std::size_t& budget)
            : m_pUnseen(parent->first_node()), m_pLooked(walked)
        {
            const std::size_t expected = std::min(ExpectedAfter(parent, walked), budget);
            std::size_t size = 64;
            while (size < 2 * (ShortWalk + expected) && size < LargestFirstTable)
                size *= 2;
            m_Passed.assign(size, 0);
            budget -= expected;
            for (AXMLNode* child = m_pUnseen;; child = child->next_sibling())
            {
                if (child->type() == rapidxml::node_element)
                    Pass(Hash(child->name(), child->name_size()));
                if (child == walked)
                    break;
            }
        }

        AXMLNode* Find(const std::string& name)
        {
            if (m_Following)
            {
                Look();
                if (m_AheadCount != 0)
                {
                    const Looked& next = m_Ahead[m_AheadFirst];
                    if (IsElementNamed(next.node, name) && Pass(next.hash))
                    {
                        m_AheadFirst = (m_AheadFirst + 1) % AheadSize;
                        --m_AheadCount;
                        return next.node;
                    }
                }
                // Out of order, repeated or missing: from now on the index answers.
                m_Following = false;
                std::vector<std::uint64_t>().swap(m_Passed);
            }
            // Document order: the child after the last one found, when it is the first of its
            // name, answers without a hash.
            if (m_Cursor == m_Seen.size())
                SeeMore();
            if (m_Cursor < m_Seen.size())
            {
                const Seen& next = m_Seen[m_Cursor];
                if (next.first && IsElementNamed(next.node, name))
                {
                    ++m_Cursor;
                    return next.node;
                }
            }
            const std::uint64_t hash = Hash(name.data(), name.size());
            for (;;)
            {
                if (const std::uint32_t* index = Lookup(name.data(), name.size(), hash))
                {
                    m_Cursor = *index + 1;
                    return m_Seen[*index].node;
                }
                if (!SeeMore())
                    return nullptr;
            }
        }

    private:
        struct Seen
        {
            AXMLNode* node;
            std::uint64_t hash;
            bool first;  // no earlier child has its name
        };
        struct Slot
        {
            std::uint32_t index;  // into m_Seen; Free marks a free slot
            std::uint32_t hash;
        };
        static constexpr std::uint32_t Free = 0xFFFFFFFFu;
        static constexpr std::size_t Batch = 64;
        static constexpr std::size_t Ahead = 8;

        // Names are hashed under a key drawn once per process, so that a document cannot be
        // made of names that all fall into one slot.
        static std::uint64_t Hash(const char* text, std::size_t size) { return qor::keyedHash(text, size); }

        std::size_t Mask() const { return m_Slots.size() - 1; }

        // Keeps the next AheadSize child elements after the last one found hashed, with the
        // slots their fingerprints probe first on the way into the cache.
        void Look()
        {
            while (m_AheadCount < AheadSize)
            {
                AXMLNode* next = m_pLooked->next_sibling();
                while (next && next->type() != rapidxml::node_element)
                    next = next->next_sibling();
                if (next == nullptr)
                    return;
                const std::uint64_t hash = Hash(next->name(), next->name_size());
                __builtin_prefetch(&m_Passed[SlotOf(hash | 1u)]);
                m_Ahead[(m_AheadFirst + m_AheadCount++) % AheadSize] = Looked{next, hash};
                m_pLooked = next;
            }
        }

        // The upper half of a Fibonacci product: every bit of the print decides the slot.
        std::size_t SlotOf(std::uint64_t print) const
        {
            return static_cast<std::size_t>((print * 0x9E3779B97F4A7C15ull) >> 32) & (m_Passed.size() - 1);
        }

        // About how many children follow walked, judged from the bytes the walked ones take in
        // the document, so that the fingerprints rarely need a larger table; never more than
        // the smallest elements ("<a/>") could fit in, and 0 when the names do not tell. Only a
        // guess: the first table is never larger than LargestFirstTable, and grows when the
        // children are more. The bytes after walked hold the children's own descendants too,
        // which every enclosing element counts again: so that a deep document cannot make the
        // guesses add up to its size times its depth, all the guesses of one document together
        // claim no more children than the whole document could hold (the budget).
        static std::size_t ExpectedAfter(const AXMLNode* parent, const AXMLNode* walked)
        {
            const AXMLNode* first = parent->first_node();
            const AXMLNode* last = parent->last_node();
            for (const AXMLNode* node : {first, walked, last})
                if (node->type() != rapidxml::node_element)
                    return 0;
            if (!(first->name() < walked->name() && walked->name() <= last->name()))
                return 0;
            const std::size_t walkedBytes = std::size_t(walked->name() - first->name());
            const std::size_t restBytes = std::size_t(last->name() - walked->name());
            return std::min(restBytes / SmallestElement, restBytes * (ShortWalk - 1) / walkedBytes + 1);
        }

        // Enters the fingerprint of a passed child's name; false when it is known already. The
        // room is made first, so that a table that cannot grow is left as it was.
        bool Pass(std::uint64_t hash)
        {
            if (2 * (m_PassedCount + 1) > m_Passed.size())
                GrowPassed();
            if (!Enter(hash | 1u))  // 0 marks a free slot
                return false;
            ++m_PassedCount;
            return true;
        }

        bool Enter(std::uint64_t print)
        {
            const std::size_t mask = m_Passed.size() - 1;
            std::size_t i = SlotOf(print);
            for (; m_Passed[i] != 0; i = (i + 1) & mask)
                if (m_Passed[i] == print)
                    return false;
            m_Passed[i] = print;
            return true;
        }

        // Twice the room; each print enters while the slot of a later one is fetched.
        void GrowPassed()
        {
            std::vector<std::uint64_t> old(2 * m_Passed.size(), 0);
            old.swap(m_Passed);
            for (std::size_t i = 0; i < old.size(); ++i)
            {
                if (i + Ahead * 2 < old.size() && old[i + Ahead * 2] != 0)
                    __builtin_prefetch(&m_Passed[SlotOf(old[i + Ahead * 2])]);
                if (old[i] != 0)
                    Enter(old[i]);
            }
        }

        // The slot holding the first seen child of that name, or null.
        const std::uint32_t* Lookup(const char* name, std::size_t size, std::uint64_t hash) const
        {
            if (m_Slots.empty())
                return nullptr;
            const std::uint32_t low = static_cast<std::uint32_t>(hash);
            for (std::size_t i = low & Mask();; i = (i + 1) & Mask())
            {
                const Slot& slot = m_Slots[i];
                if (slot.index == Free)
                    return nullptr;
                if (slot.hash == low)
                {
                    const AXMLNode* node = m_Seen[slot.index].node;
                    if (node->name_size() == size && SameBytes(node->name(), name, size))
                        return &slot.index;
                }
            }
        }

        // Sees the next batch of child elements: hashes them, then enters each that is the first
        // of its name, fetching the slots of later ones while earlier ones are entered. False
        // when every child was seen already. When memory runs out, the batch is left unseen.
        bool SeeMore()
        {
            const std::size_t begin = m_Seen.size();
            AXMLNode* const batch = m_pUnseen;
            try
            {
                while (m_pUnseen && m_Seen.size() - begin < Batch)
                {
                    AXMLNode* child = m_pUnseen;
                    m_pUnseen = child->next_sibling();
                    if (child->type() == rapidxml::node_element)
                        m_Seen.push_back(Seen{child, Hash(child->name(), child->name_size()), false});
                }
                if (m_Seen.size() == begin)
                    return false;
                if (2 * m_Seen.size() > m_Slots.size())
                    Grow();
            }
            catch (const std::bad_alloc&)
            {
                m_Seen.erase(m_Seen.begin() + std::ptrdiff_t(begin), m_Seen.end());
                m_pUnseen = batch;
                throw;
            }
            for (std::size_t i = begin; i < m_Seen.size(); ++i)
            {
                if (i + Ahead < m_Seen.size())
                    __builtin_prefetch(&m_Slots[static_cast<std::uint32_t>(m_Seen[i + Ahead].hash) & Mask()]);
                Seen& seen = m_Seen[i];
                seen.first = Lookup(seen.node->name(), seen.node->name_size(), seen.hash) == nullptr;
                if (seen.first)
                    Place(static_cast<std::uint32_t>(i));
            }
            return true;
        }

        void Place(std::uint32_t index)
        {
            const std::uint32_t low = static_cast<std::uint32_t>(m_Seen[index].hash);
            std::size_t i = low & Mask();
            while (m_Slots[i].index != Free)
                i = (i + 1) & Mask();
            m_Slots[i] = Slot{index, low};
        }

        void Grow()
        {
            std::size_t size = m_Slots.empty() ? 64 : m_Slots.size();
            while (2 * m_Seen.size() > size)
                size *= 2;
            m_Slots.assign(size, Slot{Free, 0});
            for (std::size_t i = 0; i < m_Seen.size(); ++i)
                if (m_Seen[i].first)
                    Place(static_cast<std::uint32_t>(i));
        }

        AXMLNode* m_pUnseen;          // the first child not seen yet
        std::vector<Seen> m_Seen;     // the child elements seen, in document order
        std::vector<Slot> m_Slots;    // open addressing: the first seen child of each name
        std::size_t m_Cursor = 0;     // the child after the last one found
        // While lookups follow the document (until the index takes over): the fingerprints of
        // the names of every child up to the last one found, and the hashed children after it,
        // up to m_pLooked.
        struct Looked
        {
            AXMLNode* node;
            std::uint64_t hash;
        };
        static constexpr unsigned AheadSize = 16;
        static constexpr std::size_t LargestFirstTable = std::size_t(1) << 18;  // 2 MiB
        bool m_Following = true;
        AXMLNode* m_pLooked;
        Looked m_Ahead[AheadSize] = {};
        unsigned m_AheadFirst = 0;
        unsigned m_AheadCount = 0;
        std::vector<std::uint64_t> m_Passed;
        std::size_t m_PassedCount = 0;
    };

    std::unordered_map<const AXMLNode*, Children> m_Index;
    // How many children the guesses of the elements indexed from now on may still claim.
    std::size_t m_GuessBudget = 0;
    // The element looked up last, which the next lookup most likely asks again.
    const AXMLNode* m_pLastParent = nullptr;
    Children* m_pLast = nullptr;
};

AXMLNode* AArchiveXMLReader::ChildIndex::FindIndexing(AXMLNode* parent, AXMLNode* walked, const std::string& name)
{
    return m_Index.emplace(parent, Children(parent, walked, m_GuessBudget)).first->second.Find(name);
}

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

void AArchiveXMLReader::End()
{
}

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

} // namespace Zorvane
