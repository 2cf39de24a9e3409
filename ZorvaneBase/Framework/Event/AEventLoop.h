// AEventLoop: a hook for the host's message loops; the library neither raises nor observes it.
//
// Run() raises the event and returns the exit code an observer left in it:
//     const int code = AEventLoop(nLoopId).Run();
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Event/ASignalEvent.h"

#include <cstdint>

namespace Zorvane
{

class AEventLoop;
// One channel for the process, defined in the library.
extern template class ZORVANEBASE_EXPORT ASignalEvent<AEventLoop>;

class ZORVANEBASE_EXPORT AEventLoop : public ASignalEvent<AEventLoop>
{
public:
    // The loop id is a 32-bit value; a wider long keeps its low 32 bits.
    AEventLoop(long nLoopId);
    AEventLoop(const AEventLoop&);
    AEventLoop& operator=(const AEventLoop&);
    ~AEventLoop() override;

    int GetExitCode() const { return m_nExitCode; }
    void SetExitCode(int nExitCode) { m_nExitCode = nExitCode; }
    long GetLoopId() const { return m_nLoopId; }

    // Raises the event, then returns its exit code (0 unless an observer set one).
    int Run();

private:
    int32_t m_nExitCode = 0;
    int32_t m_nLoopId;
};

}  // namespace Zorvane
