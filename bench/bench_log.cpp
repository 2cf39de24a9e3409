// Writing one line to a log file: Log::logMessage against fprintf followed by fflush, both
// flushing every line to the operating system. With time stamps the peer takes the local time
// and prints the same "hh:mm:ss: " prefix; without them it prints the bare line.
//
// What the log adds on top of the peer: the level check, the (empty) listener walk, std::ostream
// insertion through a std::ofstream instead of stdio, and the console check.
#include "ZorvaneBase/Util/QorLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

const std::string kMessage = "Loading library plugins/RenderSystem_Default.so";

// A file path in the temporary folder, removed when the benchmark is done with it.
struct ScratchFile
{
    explicit ScratchFile(const char* tag)
        : path((std::filesystem::temp_directory_path() /
                ("zorvane-bench-" + std::string(tag) + "-" + std::to_string(::getpid()) + ".log"))
                   .string())
    {
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    std::string path;
};

void logOurs(benchmark::State& state, bool timeStamp)
{
    ScratchFile file("ours");
    {
        qor::Log log(file.path, false, false);
        log.setTimeStampEnabled(timeStamp);
        for (auto _ : state)
            log.logMessage(kMessage, qor::MESSAGE_NORMAL, false);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void logStdio(benchmark::State& state, bool timeStamp)
{
    ScratchFile file("stdio");
    std::FILE* f = std::fopen(file.path.c_str(), "w");
    if (!f)
    {
        state.SkipWithError("cannot open the file");
        return;
    }
    for (auto _ : state)
    {
        if (timeStamp)
        {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            std::fprintf(f, "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min, local.tm_sec,
                         kMessage.c_str());
        }
        else
        {
            std::fprintf(f, "%s\n", kMessage.c_str());
        }
        std::fflush(f);
    }
    std::fclose(f);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_LogStampedOurs(benchmark::State& state)
{
    logOurs(state, true);
}
void BM_LogStampedStdio(benchmark::State& state)
{
    logStdio(state, true);
}
void BM_LogPlainOurs(benchmark::State& state)
{
    logOurs(state, false);
}
void BM_LogPlainStdio(benchmark::State& state)
{
    logStdio(state, false);
}

}  // namespace

BENCHMARK(BM_LogStampedOurs)->Name("log_line_stamped:zorvane");
BENCHMARK(BM_LogStampedStdio)->Name("log_line_stamped:fprintf_fflush");
BENCHMARK(BM_LogPlainOurs)->Name("log_line_plain:zorvane");
BENCHMARK(BM_LogPlainStdio)->Name("log_line_plain:fprintf_fflush");

BENCHMARK_MAIN();
