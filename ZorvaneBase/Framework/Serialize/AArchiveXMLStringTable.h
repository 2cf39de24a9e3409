// AArchiveXMLStringTable: an open-addressing hash table from text to a value, for the XML
// archive's hot lookups (the writer's pool of names and texts, the reader's first child of each
// name). Entries sit in one flat array, so building and probing touch few cache lines; the
// table only grows until it is cleared. Keys are views: the caller keeps their bytes alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorvane
{

template <class Value>
class AArchiveXMLStringTable
{
public:
    struct Entry
    {
        std::size_t hash = 0;
        std::string_view key;  // a null data pointer marks a free slot
        Value value{};
    };

    // The entry of key, or null.
    const Entry* Find(std::string_view key) const
    {
        if (m_Slots.empty())
            return nullptr;
        const std::size_t hash = Hash(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask())
        {
            const Entry& slot = m_Slots[i];
            if (slot.key.data() == nullptr)
                return nullptr;
            if (slot.hash == hash && slot.key == key)
                return &slot;
        }
    }

    // The entry of key, added with value when absent (second: whether it was added). The entry
    // stays where it is until the table grows; the caller may point its key at an equal copy.
    std::pair<Entry*, bool> Insert(std::string_view key, const Value& value)
    {
        if (2 * (m_Count + 1) > m_Slots.size())
            Grow();
        const std::size_t hash = Hash(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask())
        {
            Entry& slot = m_Slots[i];
            if (slot.key.data() == nullptr)
            {
                slot.hash = hash;
                slot.key = key.data() ? key : std::string_view("", 0);
                slot.value = value;
                ++m_Count;
                return {&slot, true};
            }
            if (slot.hash == hash && slot.key == key)
                return {&slot, false};
        }
    }

    void Clear()
    {
        m_Slots.clear();
        m_Count = 0;
    }

private:
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
    std::size_t Mask() const { return m_Slots.size() - 1; }

    void Grow()
    {
        std::vector<Entry> old(m_Slots.empty() ? 16 : 2 * m_Slots.size());
        old.swap(m_Slots);
        for (const Entry& entry : old)
        {
            if (entry.key.data() == nullptr)
                continue;
            std::size_t i = entry.hash & Mask();
            while (m_Slots[i].key.data() != nullptr)
                i = (i + 1) & Mask();
            m_Slots[i] = entry;
        }
    }

    std::vector<Entry> m_Slots;
    std::size_t m_Count = 0;
};

} // namespace Zorvane
