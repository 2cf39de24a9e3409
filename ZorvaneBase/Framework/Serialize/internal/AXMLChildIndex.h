// AXMLChildIndex: finds an element's first child element of a name, for the XML archive reader.
//
//     AXMLChildIndex index;
//     index.Clear(buffer.size());                      // for each document parsed
//     AXMLNode* child = index.Find(element, "m_Name"); // the first child "m_Name", or null
//
// A lookup walks the children from the first; when that walk grows long, the element gets its
// own entry, so that reading the members of a large element by name stays linear. The entries
// point into the parsed tree: Clear them before the tree changes. Names are compared byte for
// byte. When memory runs out, Find throws std::bad_alloc, and later lookups answer as if that
// one had not been made.
//
// The lookups are inline here (the reader's hot path); the building of an entry is in the .cpp.
// Names are hashed with the library's keyed hash, whose key each module that includes it draws
// for itself: an entry is built and read within one module.
#pragma once

#include "ZorvaneBase/Framework/Serialize/internal/AArchiveXMLDocument.h"
#include "ZorvaneBase/Util/internal/QorKeyedHash.h"
#include "ZorvaneBase/Util/internal/QorTextWords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

// The longest run of taken slots the table of passed names probes (see Children::Entry); test
// builds set a shorter one to take every way out of it.
#ifndef ZORVANE_XML_LONGEST_PROBE
#define ZORVANE_XML_LONGEST_PROBE 48
#endif

namespace Zorvane
{

// The byte comparisons of the lookups. Local to each file that includes them (an unnamed
// namespace), as they were to the reader: with external linkage the compiler weighs the lookups'
// inlining differently at -O2, and the document-order path gets slower.
namespace xml_detail
{
namespace
{

using qor::text_words::load8;
using qor::text_words::shortWord;

// Whether the size bytes at a and b are equal. Names are short: up to sixteen bytes are compared
// in registers, without a library call.
inline bool SameBytes(const char* a, const char* b, std::size_t size)
{
    if (size <= 8)
        return shortWord(a, size) == shortWord(b, size);
    if (size <= 16)
        return ((load8(a) ^ load8(b)) | (load8(a + size - 8) ^ load8(b + size - 8))) == 0;
    return std::memcmp(a, b, size) == 0;
}

// Whether node is an element of that name. The size first: it turns away most other names, and
// the text runs (which have no name) for every name but the empty one.
inline bool IsElementNamed(const AXMLNode* node, const std::string& name)
{
    return node->name_size() == name.size() && node->type() == rapidxml::node_element &&
           SameBytes(node->name(), name.data(), name.size());
}

}  // namespace
}  // namespace xml_detail

// The first child element of each name, for elements with many children.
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
class AXMLChildIndex
{
public:
    // Lookup: parent's first child element of that name, or null.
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
            if (xml_detail::IsElementNamed(child, name))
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
    __attribute__((noinline)) AXMLNode* FindIndexing(AXMLNode* parent, AXMLNode* walked,
                                                     const std::string& name);

    static constexpr int ShortWalk = 16;
    // The bytes of the smallest element, "<a/>".
    static constexpr std::size_t SmallestElement = 4;

    // One element's entry.
    class Children
    {
    public:
        // Children up to walked (which the short walk has passed) are behind the reading. The
        // guess of how many follow is taken out of budget (see ExpectedAfter).
        inline Children(AXMLNode* parent, AXMLNode* walked, std::size_t& budget);

        // Never inlined: its callers (Find and FindIndexing) share the one copy.
        __attribute__((noinline)) AXMLNode* Find(const std::string& name)
        {
            if (m_Following)
            {
                Look();
                if (m_AheadCount != 0)
                {
                    const Looked& next = m_Ahead[m_AheadFirst];
                    if (xml_detail::IsElementNamed(next.node, name) &&
                        Pass(next.node, next.hash) == Entry::Entered)
                    {
                        m_AheadFirst = (m_AheadFirst + 1) % AheadSize;
                        --m_AheadCount;
                        return next.node;
                    }
                }
                // Out of order, repeated or missing: from now on the index answers.
                StopFollowing();
            }
            // Document order: the child after the last one found, when it is the first of its
            // name, answers without a hash.
            if (m_Cursor == m_Seen.size())
                SeeMore();
            if (m_Cursor < m_Seen.size())
            {
                const Seen& next = m_Seen[m_Cursor];
                if (next.first && xml_detail::IsElementNamed(next.node, name))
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
        static std::uint64_t Hash(const char* text, std::size_t size)
        {
            return qor::keyedHash(text, size);
        }
        // The fingerprints of passed names take the quicker keyed hash: a crowded table of them
        // only ends the following, and the index answers with the hash above.
        static std::uint64_t PassHash(const AXMLNode* child)
        {
            return qor::keyedQuickHash(child->name(), child->name_size());
        }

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
                const std::uint64_t hash = PassHash(next);
                __builtin_prefetch(&m_Passed[hash & (m_Passed.size() - 1)]);
                m_Ahead[(m_AheadFirst + m_AheadCount++) % AheadSize] = Looked{next, hash};
                m_pLooked = next;
            }
        }

        // A passed name's fingerprint: the upper half of its hash, never 0 (a free slot). Its
        // slot comes from the lower half, so two names are taken for one only when their slots
        // meet and their prints are equal: the table keeps 32 bits a name, and a document of 10^6
        // distinct names meets a false "known" about once in a thousand reads.
        using Print = std::uint32_t;
        static Print PrintOf(std::uint64_t hash) { return static_cast<Print>(hash >> 32) | 1u; }

        // About how many children follow walked (see the .cpp).
        static inline std::size_t ExpectedAfter(const AXMLNode* parent, const AXMLNode* walked);

        // What entering a fingerprint found: room for it, the same print (a repeated name or a
        // rare collision), or a run of taken slots longer than names spread by a hash make.
        enum class Entry
        {
            Entered,
            Known,
            Crowded
        };
        static constexpr std::size_t LongestProbe = ZORVANE_XML_LONGEST_PROBE;

        // Enters the fingerprint of a passed child's name. The room is made first, so that a
        // table that cannot grow is left as it was. Anything but Entered ends the following.
        Entry Pass(const AXMLNode* child, std::uint64_t hash)
        {
            if (2 * (m_PassedCount + 1) > m_Passed.size() && !GrowPassed())
                return Entry::Crowded;
            const Entry entry = Enter(m_Passed, hash);
            if (entry == Entry::Entered)
            {
                ++m_PassedCount;
                m_pPassedLast = child;
            }
            return entry;
        }

        static Entry Enter(std::vector<Print>& table, std::uint64_t hash)
        {
            const std::size_t mask = table.size() - 1;
            const Print print = PrintOf(hash);
            std::size_t i = hash & mask;
            for (std::size_t probe = 0; table[i] != 0; i = (i + 1) & mask)
            {
                if (table[i] == print)
                    return Entry::Known;
                if (++probe == LongestProbe)
                    return Entry::Crowded;
            }
            table[i] = print;
            return Entry::Entered;
        }

        // Twice the room; false when it came out crowded. The prints do not tell their slots, so
        // the children passed are hashed again.
        bool GrowPassed()
        {
            std::vector<Print> grown(2 * m_Passed.size(), 0);
            if (m_pPassedLast && !EachChildElementUpTo(m_pPassedLast, [&](const AXMLNode* child) {
                    return Enter(grown, PassHash(child)) != Entry::Crowded;
                }))
                return false;
            grown.swap(m_Passed);
            return true;
        }

        // visit(child) for the child elements from the first up to last (a child, element or
        // not) while it returns true; false when it stopped. While the lookups follow the
        // document, the first unseen child is the parent's first.
        template <class Visit>
        bool EachChildElementUpTo(const AXMLNode* last, Visit visit) const
        {
            for (const AXMLNode* child = m_pUnseen;; child = child->next_sibling())
            {
                if (child->type() == rapidxml::node_element && !visit(child))
                    return false;
                if (child == last)
                    return true;
            }
        }

        // From now on the index answers; the fingerprints are let go.
        void StopFollowing()
        {
            m_Following = false;
            std::vector<Print>().swap(m_Passed);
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
                    if (node->name_size() == size &&
                        xml_detail::SameBytes(node->name(), name, size))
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
                        m_Seen.push_back(
                            Seen{child, Hash(child->name(), child->name_size()), false});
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
                    __builtin_prefetch(
                        &m_Slots[static_cast<std::uint32_t>(m_Seen[i + Ahead].hash) & Mask()]);
                Seen& seen = m_Seen[i];
                seen.first =
                    Lookup(seen.node->name(), seen.node->name_size(), seen.hash) == nullptr;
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

        AXMLNode* m_pUnseen;        // the first child not seen yet
        std::vector<Seen> m_Seen;   // the child elements seen, in document order
        std::vector<Slot> m_Slots;  // open addressing: the first seen child of each name
        std::size_t m_Cursor = 0;   // the child after the last one found
        // While lookups follow the document (until the index takes over): the fingerprints of
        // the names of every child up to the last one found, and the hashed children after it,
        // up to m_pLooked.
        struct Looked
        {
            AXMLNode* node;
            std::uint64_t hash;
        };
        static constexpr unsigned AheadSize = 16;
        bool m_Following = true;
        AXMLNode* m_pLooked;
        Looked m_Ahead[AheadSize] = {};
        unsigned m_AheadFirst = 0;
        unsigned m_AheadCount = 0;
        std::vector<Print> m_Passed;
        std::size_t m_PassedCount = 0;
        const AXMLNode* m_pPassedLast = nullptr;  // the last child entered in m_Passed
    };

    std::unordered_map<const AXMLNode*, Children> m_Index;
    // How many children the guesses of the elements indexed from now on may still claim.
    std::size_t m_GuessBudget = 0;
    // The element looked up last, which the next lookup most likely asks again.
    const AXMLNode* m_pLastParent = nullptr;
    Children* m_pLast = nullptr;
};

}  // namespace Zorvane
