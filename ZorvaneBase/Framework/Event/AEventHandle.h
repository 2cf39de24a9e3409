// AEventHandle: a shared reference to an observer's connection in an event channel.
//
// RegisterObserver returns one. Copies share one connection object, and the connection is a
// weak reference to the observer's entry, so disconnecting through any handle disconnects the
// observer for all. A handle never disconnects by itself: dropping every copy leaves the
// observer connected for the life of its channel (AAutoEventHandle disconnects on destruction).
// A handle that outlives its channel is harmless; disconnecting it then does nothing.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <boost/signals2/connection.hpp>

#include <memory>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AEventHandle
{
public:
    // Empty.
    AEventHandle();
    // Holds a new connection object of its own, a copy of connection.
    AEventHandle(const boost::signals2::connection& connection);
    // Copies share the connection object; assignment lets go of the old one without
    // disconnecting it, and so does the destructor.
    AEventHandle(const AEventHandle&) = default;
    AEventHandle& operator=(const AEventHandle&) = default;
    ~AEventHandle();

    // Disconnects what the handle holds, then holds a copy of connection.
    void Connect(const boost::signals2::connection& connection);
    // Disconnects the held connection from its channel and empties this handle; other handles
    // sharing the connection keep it, now disconnected. Nothing for an empty handle.
    void Disconnect();

private:
    std::shared_ptr<boost::signals2::connection> m_pConnection;
};

}  // namespace Zorvane
