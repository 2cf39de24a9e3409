#include "ZorvaneBase/Framework/Serialize/internal/AXMLChildIndex.h"

#include <algorithm>
#include <cstddef>

namespace Zorvane
{

// Building an entry

AXMLNode* AXMLChildIndex::FindIndexing(AXMLNode* parent, AXMLNode* walked, const std::string& name)
{
    return m_Index.emplace(parent, Children(parent, walked, m_GuessBudget))
        .first->second.Find(name);
}

inline AXMLChildIndex::Children::Children(AXMLNode* parent, AXMLNode* walked, std::size_t& budget)
    : m_pUnseen(parent->first_node()), m_pLooked(walked)
{
    const std::size_t expected = std::min(ExpectedAfter(parent, walked), budget);
    std::size_t size = 64;
    while (size < 2 * (ShortWalk + expected))
        size *= 2;
    m_Passed.assign(size, 0);
    budget -= expected;
    // A repeated name among the walked children is known already; a crowded table leaves the
    // lookups to the index from the first.
    if (!EachChildElementUpTo(walked, [this](const AXMLNode* child) {
            return Pass(child, PassHash(child)) != Entry::Crowded;
        }))
        StopFollowing();
}

// About how many children follow walked, judged from the bytes the walked ones take in the
// document, so that the fingerprints rarely need a larger table (growing one hashes every name
// passed again); never more than the smallest elements ("<a/>") could fit in, and 0 when the
// names do not tell. Only a guess: the table grows when the children are more. The bytes after
// walked hold the children's own descendants too, which every enclosing element counts again: so
// that a deep document cannot make the guesses add up to its size times its depth, all the
// guesses of one document together claim no more children than the whole document could hold
// (the budget): the first tables of a document take at most about four times its bytes.
inline std::size_t AXMLChildIndex::Children::ExpectedAfter(const AXMLNode* parent,
                                                           const AXMLNode* walked)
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

}  // namespace Zorvane
