// The tour's log step: a log manager with a default log in the output folder, a note, a minor
// message the default detail drops, and an error that an exception records on its own.
#include "TourStep.h"

#include <fstream>
#include <iostream>
#include <string>

#include "ZorvaneBase/Util/QorException.h"
#include "ZorvaneBase/Util/QorLogManager.h"

using namespace qor;

static void logs()
{
    const std::string path = tour::OutputDir() + "/tour.log";
    {
        LogManager manager;
        Log* log = manager.createLog(path, false, false, false);  // the first log is the default
        manager.logMessage("tour started", MESSAGE_NORMAL, false);
        manager.logMessage("a minor detail, dropped at the default detail", MESSAGE_MINOR, false);
        log->stream() << "three values: " << 1 << ", " << 2.5 << ", "
                      << "three" << Log::Stream::Flush();
        try
        {
            manager.getLog("no such log");
        }
        catch (const Exception& e)
        {
            std::cout << "caught: " << e.getDescription() << "(" << e.getSource() << ")\n";
        }
    }
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    std::cout << "wrote " << lines
              << " time-stamped lines to tour.log, the last one the exception\n";
}

ZORVANE_TOUR_STEP(250, "a log file through the log manager", logs);
