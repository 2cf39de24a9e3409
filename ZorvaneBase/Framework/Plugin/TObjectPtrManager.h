// TObjectPtrManager: a table of shared objects keyed by each object's name.
//
// TPtr is a shared pointer to a class with GetName(); names compare exactly (case-sensitive).
// Removing an entry only lets go of the pointer. Iteration follows the hash table's own order,
// not the order of adding. The second argument tells instances apart and changes nothing else.
#pragma once

#include <string>
#include <unordered_map>

namespace Zorvane
{

template <class TPtr, int Kind>
class TObjectPtrManager
{
public:
    using ObjectMap = std::unordered_map<std::string, TPtr>;
    using const_iterator = typename ObjectMap::const_iterator;

    // Adds the object under its name: false (and nothing stored) for an empty pointer or a name
    // already present.
    bool AddObject(const TPtr& object)
    {
        return object && m_Objects.emplace(object->GetName(), object).second;
    }

    // The object of that name, or an empty pointer.
    TPtr FindObject(const std::string& name) const
    {
        auto it = m_Objects.find(name);
        return it == m_Objects.end() ? TPtr() : it->second;
    }

    void RemoveObject(const std::string& name) { m_Objects.erase(name); }
    void Clear() { m_Objects.clear(); }
    int size() const { return static_cast<int>(m_Objects.size()); }

    const_iterator begin() const { return m_Objects.begin(); }
    const_iterator end() const { return m_Objects.end(); }

private:
    ObjectMap m_Objects;
};

}  // namespace Zorvane
