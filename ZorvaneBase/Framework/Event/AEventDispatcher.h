// AEventDispatcher<T>: the channel of event class T, a plain Boost.Signals2 signal.
//
// Observers are called lowest group first, then in connection order within a group. The lock
// is re-entrant, so an observer may connect, disconnect and raise (of this class or another)
// from inside a raise on the same thread; it is not held while an observer runs.
#pragma once

#include <boost/function.hpp>
#include <boost/signals2/optional_last_value.hpp>
#include <boost/signals2/signal.hpp>

#include <functional>
#include <mutex>

namespace Zorvane
{

template <class T>
using AEventDispatcher =
    boost::signals2::signal<void(T&), boost::signals2::optional_last_value<void>, int,
                            std::less<int>, boost::function<void(T&)>,
                            boost::function<void(const boost::signals2::connection&, T&)>,
                            std::recursive_mutex>;

}  // namespace Zorvane
