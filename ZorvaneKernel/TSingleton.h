// TSingleton: access to the one instance of T.
//
// Instance() returns a function-local static made on the first call (thread-safe
// one-time initialisation) and destroyed when its library unloads. Instance() is
// deliberately not inline: a library that owns a singleton explicitly instantiates
// and exports TSingleton<T> and declares it `extern template` in T's header, so every
// other library and the program call that one definition and share its instance.
#pragma once

namespace Zorvane
{

template <class T>
class TSingleton
{
public:
    static T& Instance();

protected:
    TSingleton() = default;
};

template <class T>
T& TSingleton<T>::Instance()
{
    static T s_Instance;
    return s_Instance;
}

}  // namespace Zorvane
