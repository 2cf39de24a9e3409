// Singleton<T>: one host-owned instance of T, reachable from anywhere.
//
// The host creates and destroys the object; its constructor stores the address in msSingleton
// and its destructor clears it. A second instance simply takes over the pointer, and destroying
// any instance clears it. getSingletonPtr is null while no instance exists; a caller of
// getSingleton must know that one does.
//
//     class Profiler : public Singleton<Profiler> { ... };
//
// msSingleton must be one variable per process, so the generic template leaves it undefined: the
// library that owns T declares the specialisation exported in T's header,
//     template <> ZORVANEBASE_EXPORT Profiler* Singleton<Profiler>::msSingleton;
// and defines it, null, in T's source file.
#pragma once

namespace qor
{

template <typename T>
class Singleton
{
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Runs before T's own construction, so the address is converted without the sanitizer's
    // dynamic-type check (T's virtual table is not in place yet).
#if defined(__GNUC__)
    __attribute__((no_sanitize("vptr")))
#endif
    Singleton()
    {
        msSingleton = static_cast<T*>(this);
    }
    ~Singleton()
    {
        msSingleton = nullptr;
    }

    static T& getSingleton()
    {
        return *msSingleton;
    }
    static T* getSingletonPtr()
    {
        return msSingleton;
    }

protected:
    static T* msSingleton;
};

}  // namespace qor
