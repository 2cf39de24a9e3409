/*
 * Raises a loop event synchronously and hands back the exit code left in it.
 */
#include "ZorvaneBase/Framework/Event/AEventLoop.h"

namespace Zorvane
{

template class ASignalEvent<AEventLoop>;

AEventLoop::AEventLoop(long nLoopId)
    : m_nLoopId(static_cast<int32_t>(static_cast<uint32_t>(nLoopId)))
{
}

AEventLoop::AEventLoop(const AEventLoop&) = default;

AEventLoop& AEventLoop::operator=(const AEventLoop&) = default;

AEventLoop::~AEventLoop() = default;

int AEventLoop::Run()
{
    // Observers receive this very object, so the last SetExitCode wins.
    Raise();
    return m_nExitCode;
}

}  // namespace Zorvane
