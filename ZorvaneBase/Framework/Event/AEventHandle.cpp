#include "ZorvaneBase/Framework/Event/AEventHandle.h"

namespace Zorvane
{

AEventHandle::AEventHandle() = default;

AEventHandle::AEventHandle(const boost::signals2::connection& connection)
    : m_pConnection(std::make_shared<boost::signals2::connection>(connection))
{
}

AEventHandle::~AEventHandle() = default;

void AEventHandle::Connect(const boost::signals2::connection& connection)
{
    Disconnect();
    m_pConnection = std::make_shared<boost::signals2::connection>(connection);
}

void AEventHandle::Disconnect()
{
    if (!m_pConnection)
        return;
    // Takes the channel's lock; does nothing once the entry is disconnected or the channel
    // is gone.
    m_pConnection->disconnect();
    m_pConnection.reset();
}

}  // namespace Zorvane
