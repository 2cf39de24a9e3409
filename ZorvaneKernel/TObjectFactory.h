// TObjectFactory: a registry of creators by key that makes objects on request.
//
// Register() stores a creator pointer under a key (the factory never owns or deletes
// creators); CreateObject() asks the creator registered under a key for a new object,
// or returns an empty pointer for a key nobody registered. Registration and creation
// may come from any thread: the table is guarded by a mutex, and the creator runs
// outside the lock so that it may itself create objects.
#pragma once

#include <map>
#include <mutex>
#include <utility>

namespace Zorvane
{

template <class Key, class Creator>
class TObjectFactory
{
public:
    using ObjectPtr = decltype(std::declval<Creator&>().Create());

    TObjectFactory();
    ~TObjectFactory();
    TObjectFactory(const TObjectFactory&) = delete;
    TObjectFactory& operator=(const TObjectFactory&) = delete;

    // Registration: a later creator under the same key replaces the earlier one;
    // a null creator is ignored.
    void Register(const Key& key, Creator* creator);

    // Creation: a new object from the creator under key, or an empty pointer.
    ObjectPtr CreateObject(const Key& key) const;

private:
    mutable std::mutex m_Mutex;
    std::map<Key, Creator*> m_Creators;
};

template <class Key, class Creator>
TObjectFactory<Key, Creator>::TObjectFactory() = default;

template <class Key, class Creator>
TObjectFactory<Key, Creator>::~TObjectFactory() = default;

template <class Key, class Creator>
void TObjectFactory<Key, Creator>::Register(const Key& key, Creator* creator)
{
    if (creator == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Creators[key] = creator;
}

template <class Key, class Creator>
typename TObjectFactory<Key, Creator>::ObjectPtr TObjectFactory<Key, Creator>::CreateObject(
    const Key& key) const
{
    Creator* creator = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = m_Creators.find(key);
        if (it == m_Creators.end())
            return ObjectPtr();
        creator = it->second;
    }
    return creator->Create();
}

}  // namespace Zorvane
