/*
 * Ties an observer's connection to object lifetime: a handle taken in is copied into a shared
 * AEventHandle, which destruction disconnects.
 */
#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"

namespace Zorvane
{

AAutoEventHandle::AAutoEventHandle() = default;

AAutoEventHandle::AAutoEventHandle(const AEventHandle& handle)
    : m_pHandle(std::make_shared<AEventHandle>(handle))
{
}

AAutoEventHandle& AAutoEventHandle::operator=(const AEventHandle& handle)
{
    m_pHandle = std::make_shared<AEventHandle>(handle);
    return *this;
}

AAutoEventHandle::~AAutoEventHandle()
{
    Disconnect();
}

void AAutoEventHandle::Disconnect()
{
    // Null only in a default-constructed object or a copy of one.
    if (m_pHandle)
        m_pHandle->Disconnect();
}

}  // namespace Zorvane
