// Shared by the tests of code that must hold up when the file system changes under it: swapping
// two names in one step, and running a call that might wait on a FIFO so that a regression fails
// instead of hanging the suite.
//     zorvane_test::WhileSwapping(a, b, [&] { walker.Walk(a); });
//     EXPECT_TRUE(zorvane_test::ReturnsWithoutWaiting({fifo}, [&] { reader.Open(fifo); }));
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace zorvane_test
{

// Swaps the two names in one step: each names what the other named. False when the system
// cannot.
inline bool Exchange(const std::string& a, const std::string& b)
{
    return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Runs call while another thread swaps the names a and b over and over.
inline void WhileSwapping(const std::string& a, const std::string& b,
                          const std::function<void()>& call)
{
    struct Racer
    {
        std::atomic<bool> stop{false};
        std::thread thread;
        ~Racer()
        {
            stop = true;
            thread.join();
        }
    } racer;
    racer.thread = std::thread([&] {
        while (!racer.stop.load())
            Exchange(a, b);
    });
    call();
}

// A FIFO at path.
inline std::string MakeFifo(const std::string& path)
{
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    return path;
}

// Runs call on a thread of its own and rethrows what it throws. True when it returns by itself
// within a bound far beyond what it needs. Otherwise it waits on one of the FIFOs named, which
// are then opened for writing and closed again (a reader waiting to open one goes on and reads
// its end) until the call returns: false then. A call that still has not returned aborts the
// test program.
inline bool ReturnsWithoutWaiting(const std::vector<std::string>& fifos,
                                  const std::function<void()>& call)
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread runner([&] {
        try
        {
            call();
            finished.set_value();
        }
        catch (...)
        {
            finished.set_exception(std::current_exception());
        }
    });
    const bool waited = done.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
    for (int round = 0; waited && round < 2000 &&
                        done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;
         ++round)
        for (const std::string& fifo : fifos)
        {
            struct stat info;
            if (::lstat(fifo.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode))
                continue;
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    if (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    {
        std::fprintf(stderr, "the call still waits although its FIFOs were opened for writing\n");
        std::abort();
    }
    runner.join();
    done.get();
    return !waited;
}

// Runs call(round) for rounds rounds while the names a and b, a FIFO and a file, are swapped
// over and over: true when no round waited on the FIFO (see ReturnsWithoutWaiting).
inline bool ReturnsWhileSwapped(const std::string& a, const std::string& b, int rounds,
                                const std::function<void(int)>& call)
{
    bool returned = false;
    WhileSwapping(a, b, [&] {
        returned = ReturnsWithoutWaiting({a, b}, [&] {
            for (int round = 0; round < rounds; ++round)
                call(round);
        });
    });
    return returned;
}

}  // namespace zorvane_test
