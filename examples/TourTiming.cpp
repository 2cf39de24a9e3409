// The tour's timing step: a few nested sections profiled over some frames, the profiler's
// report and the processor report written into a log in the output folder, then shown.
#include "TourStep.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "ZorvaneBase/Util/QorLogManager.h"
#include "ZorvaneBase/Util/QorPlatformInformation.h"
#include "ZorvaneBase/Util/QorProfiler.h"
#include "ZorvaneBase/Util/QorTimer.h"

using namespace qor;

// Some work to measure.
static double work(int n)
{
    volatile double sum = 0.0;
    for (int i = 1; i <= n; ++i)
        sum = sum + std::sqrt(double(i));
    return sum;
}

static void timing()
{
    const std::string path = tour::OutputDir() + "/timing.log";
    {
        LogManager manager;
        Log* log = manager.createLog(path, false, false, false);
        log->setTimeStampEnabled(false);

        Timer timer;
        {
            Profiler profiler;  // reports into the default log when it goes
            profiler.setTimer(&timer);
            profiler.setEnabled(true);  // applied when the first section ends
            for (int frame = 0; frame < 5; ++frame)
            {
                Profile whole("frame", 1);
                {
                    Profile update("update", 1);
                    work(20000);
                }
                {
                    Profile draw("draw", 1);
                    work(10000);
                    Profile shadows("shadows", 1);
                    work(30000);
                }
            }
        }
        std::cout << "five frames took " << timer.getMicroseconds() << " us by the timer, "
                  << timer.getMillisecondsCPU() << " ms of processor time\n";
        PlatformInformation::log(log);
    }
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        std::cout << line << "\n";
}

ZORVANE_TOUR_STEP(400, "profiled sections and the processor", timing);
