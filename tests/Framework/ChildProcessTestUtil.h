// Shared by the file tests: a call run in a child process, so that a call that would block
// forever fails the test instead of hanging it, and a file-size limit for that child, under
// which a write fails part-way as on a full disk.
//     EXPECT_EQ(RunInChild([&] { return Read(fifo) ? 1 : 0; }), 0);
//     RunInChild([&] { LimitFileSize(4096); return Write(path, big) ? 1 : 0; });
#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvane_test
{

// What RunInChild gives for a child that did not end by the deadline (it is killed).
constexpr int ChildDidNotEnd = -1;

// Runs body in a forked child and gives its exit code (body's result; 125 when it threw, 128 +
// the signal when a signal ended it), or ChildDidNotEnd when it still ran after the deadline.
inline int RunInChild(const std::function<int()>& body, int deadlineSeconds = 60)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -2;
    if (child == 0)
    {
        int code = 125;
        try
        {
            code = body();
        }
        catch (...)
        {
        }
        ::_exit(code);
    }
    // Asked every 10 ms; the deadline only bounds a call that never returns.
    for (long polls = 0; polls < deadlineSeconds * 100L; ++polls)
    {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return ChildDidNotEnd;
}

// In the calling (child) process: a write that would make a file longer than bytes writes what
// fits and then fails with EFBIG, instead of ending the process by SIGXFSZ.
inline void LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace zorvane_test
