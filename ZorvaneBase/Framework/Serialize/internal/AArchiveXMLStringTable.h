// AArchiveXMLStringTable: the XML archive writer's pool of texts, each stored once.
//
// An open-addressing hash set over copies that the caller makes (the writer copies into the
// document's memory pool): Intern finds an equal text already pooled or pools a new copy. The
// entries sit in one flat array of 16 bytes each, so a lookup touches one cache line; the set
// only grows and is released with its owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace Zorvane
{

class AArchiveXMLStringTable
{
public:
    // The pooled text equal to text; copy(text) makes the pooled copy when there is none yet
    // (it must return stable storage of text.size() bytes).
    template <class Copy>
    std::string_view Intern(std::string_view text, Copy copy)
    {
        if (2 * (m_Count + 1) > m_Slots.size())
            Grow();
        const std::uint32_t hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        {
            Slot& slot = m_Slots[i];
            if (slot.data == nullptr)
            {
                slot.data = copy(text);
                slot.size = static_cast<std::uint32_t>(text.size());
                slot.hash = hash;
                ++m_Count;
                return std::string_view(slot.data, slot.size);
            }
            if (slot.hash == hash && slot.size == text.size() &&
                std::memcmp(slot.data, text.data(), text.size()) == 0)
                return std::string_view(slot.data, slot.size);
        }
    }

private:
    struct Slot
    {
        const char* data = nullptr;  // null marks a free slot
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
    };

    void Grow()
    {
        std::vector<Slot> old(m_Slots.empty() ? 256 : 2 * m_Slots.size());
        old.swap(m_Slots);
        const std::size_t mask = m_Slots.size() - 1;
        for (const Slot& slot : old)
        {
            if (slot.data == nullptr)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_Slots[i].data != nullptr)
                i = (i + 1) & mask;
            m_Slots[i] = slot;
        }
    }

    std::vector<Slot> m_Slots;
    std::size_t m_Count = 0;
};

}  // namespace Zorvane
