// AElementId: the framework's integer identifier of elements.
//
// A plain value type holding one signed 32-bit integer; 0 is the invalid id.
// Archives store an id as its integer. It allocates nothing and throws nothing.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <climits>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AElementId
{
public:
    // Construction
    constexpr AElementId() noexcept : m_Id(0) {}
    constexpr AElementId(int id) noexcept : m_Id(id) {}

    constexpr AElementId(const AElementId&) noexcept = default;
    constexpr AElementId(AElementId&&) noexcept = default;
    constexpr AElementId& operator=(const AElementId&) noexcept = default;
    constexpr AElementId& operator=(AElementId&&) noexcept = default;

    // Access
    constexpr int AsInt() const noexcept { return m_Id; }
    // True when the value differs from InvalidId.
    constexpr bool IsValid() const noexcept;

    // Comparison: signed integer order of the values
    constexpr bool operator==(const AElementId& rhs) const noexcept { return m_Id == rhs.m_Id; }
    constexpr bool operator!=(const AElementId& rhs) const noexcept { return m_Id != rhs.m_Id; }
    constexpr bool operator<(const AElementId& rhs) const noexcept { return m_Id < rhs.m_Id; }
    constexpr bool operator<=(const AElementId& rhs) const noexcept { return m_Id <= rhs.m_Id; }
    constexpr bool operator>(const AElementId& rhs) const noexcept { return m_Id > rhs.m_Id; }
    constexpr bool operator>=(const AElementId& rhs) const noexcept { return m_Id >= rhs.m_Id; }

    // Increment: the next id. INT_MAX steps to INT_MIN (two's-complement wrap,
    // written out so no signed overflow happens).
    constexpr AElementId& operator++() noexcept
    {
        m_Id = (m_Id == INT_MAX) ? INT_MIN : m_Id + 1;
        return *this;
    }

    // Constants
    static const AElementId InvalidId;

private:
    int m_Id;
};

inline constexpr AElementId AElementId::InvalidId{0};

constexpr bool AElementId::IsValid() const noexcept
{
    return m_Id != InvalidId.m_Id;
}

}  // namespace Zorvane
