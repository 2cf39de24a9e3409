// The tour's event steps: observers on a channel in groups, the event switch, and the framework
// log fed by log events, a progress report and a failed assertion.
#include "TourStep.h"

#include <fstream>
#include <iostream>
#include <string>

#include "ZorvaneBase/Framework/Event/AAutoEventHandle.h"
#include "ZorvaneBase/Framework/Event/AEventLoop.h"
#include "ZorvaneBase/Framework/Event/AEventSetter.h"
#include "ZorvaneBase/Framework/Event/ALogEvent.h"
#include "ZorvaneBase/Framework/File/APath.h"
#include "ZorvaneBase/Framework/Log/AAssert.h"
#include "ZorvaneBase/Framework/Log/ADebugProgressIndicator.h"
#include "ZorvaneBase/Framework/Log/ALog.h"

using namespace Zorvane;

static void channels()
{
    // Group 1 runs after group 0 whatever the order of registration; the handles disconnect
    // their observers at the end of the step.
    AAutoEventHandle late = AEventLoop::RegisterObserver(
        [](AEventLoop& loop) {
            std::cout << "group 1 sees exit code " << loop.GetExitCode() << "\n";
        },
        1);
    AAutoEventHandle early = AEventLoop::RegisterObserver(
        [](AEventLoop& loop) {
            std::cout << "group 0 handles loop " << loop.GetLoopId() << "\n";
            loop.SetExitCode(7);
        },
        0);
    const int code = AEventLoop(42).Run();
    std::cout << "Run() returned " << code << "\n";
    AEventSetter quiet(false);
    const int quietCode = AEventLoop(43).Run();
    std::cout << "with the switch off, Run() returned " << quietCode << "\n";
}

static void frameworkLog()
{
    const std::string file = tour::OutputDir() + "/framework.log";
    ALog& log = ALog::Instance();
    std::cout << "Initialize: " << log.Initialize(APath(file)) << "\n";
    ALogEvent(LOG_INFO, "scene loaded").Raise();
    ALogEvent(LOG_WARNING, "texture missing, using a grey one").Raise();
    ALogEvent(LOG_ERROR, "shader failed to compile").Raise();
    ADebugProgressIndicator().OnProgress(50, "Importing");
    const bool ok = AAssert::Assert(1 + 1 == 3, "arithmetic is broken", "TourEvents.cpp", __LINE__);
    std::cout << "the assertion returned " << ok << " and the program carries on\n";
    std::cout << "a second Initialize: " << log.Initialize(APath(file + ".2"))
              << ", still writing to " << log.GetFileName().GetString() << "\n";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        std::cout << "  | " << line << "\n";
}

ZORVANE_TOUR_STEP(500, "event channels and the event switch", channels);
ZORVANE_TOUR_STEP(510, "the framework log", frameworkLog);
