// AAutoEventHandle: an observer handle that disconnects its observer when it is destroyed.
//
// Copies share one AEventHandle, so destroying any copy disconnects the observer and leaves
// the other copies empty. Assigning another handle lets go of the one held before without
// disconnecting it.
//     AAutoEventHandle m_Hook = ALogEvent::RegisterObserver(observer, 0);
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/AEventHandle.h"

#include <memory>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AAutoEventHandle
{
public:
    // Empty.
    AAutoEventHandle();
    // Holds a new copy of handle, sharing its connection; handle is unchanged.
    AAutoEventHandle(const AEventHandle& handle);
    // Copies share the held AEventHandle.
    AAutoEventHandle(const AAutoEventHandle&) = default;
    // Neither assignment disconnects the observer held before.
    AAutoEventHandle& operator=(const AAutoEventHandle&) = default;
    AAutoEventHandle& operator=(const AEventHandle& handle);
    // Disconnects the held handle, even while other copies share it.
    ~AAutoEventHandle();

    void Disconnect();

private:
    std::shared_ptr<AEventHandle> m_pHandle;
};

}  // namespace Zorvane
