// AFileDescriptor: one open descriptor of the system, closed exactly once; and reading a file
// that may be hostile: opened without blocking, checked on the descriptor, read to its end.
//
//     AFileDescriptor file = OpenRegularFile(native);    // native from ToNativePath
//     std::vector<char> bytes;
//     if (file.IsOpen() && ReadToEnd(file.Get(), bytes)) { ... }
// OpenRegularFile never blocks, whatever the path names: a FIFO, a device or a directory (or
// one swapped in for the file between two calls) gives a closed descriptor. The size the system
// reports for a file is never trusted: files under /proc report 0 and hold more, a file may
// grow or shrink while it is read; reading goes on until the system reports the end.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AFileDescriptor
{
public:
    AFileDescriptor() noexcept = default;
    // Takes ownership of fd (a negative fd: none).
    explicit AFileDescriptor(int fd) noexcept : m_Fd(fd) {}
    ~AFileDescriptor() { Close(); }
    AFileDescriptor(AFileDescriptor&& other) noexcept : m_Fd(other.Release()) {}
    AFileDescriptor& operator=(AFileDescriptor&& other) noexcept;
    AFileDescriptor(const AFileDescriptor&) = delete;
    AFileDescriptor& operator=(const AFileDescriptor&) = delete;

    bool IsOpen() const { return m_Fd >= 0; }
    int Get() const { return m_Fd; }
    // Gives up ownership: the caller closes the descriptor returned.
    int Release() noexcept
    {
        const int fd = m_Fd;
        m_Fd = -1;
        return fd;
    }
    // Closes the descriptor (none is held afterwards, whatever the result): false when the
    // system reports an error, which for a file written through it means data may be lost.
    bool Close() noexcept;

private:
    int m_Fd = -1;
};

// The native path opened for reading (following links, close-on-exec), or a closed descriptor
// with errno set: ENOENT and the like from the system, EISDIR for a directory, EINVAL for
// anything else that is no regular file (FIFO, device, socket).
ZORVANEBASE_EXPORT AFileDescriptor OpenRegularFile(const std::string& native);

// Appends every byte from the descriptor's position to its end; false (errno set) on a read
// error, with bytes as they were before the call. std::bad_alloc when the bytes do not fit.
ZORVANEBASE_EXPORT bool ReadToEnd(int fd, std::vector<char>& bytes);

// Writes all size bytes, resuming after short writes and interruptions; false (errno set) when
// the system refuses a write (a full disk, a file-size limit).
ZORVANEBASE_EXPORT bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace Zorvane
