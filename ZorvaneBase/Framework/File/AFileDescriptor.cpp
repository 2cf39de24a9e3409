// AFileDescriptor and the safe reading of files on it.
#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorvane
{

namespace
{

// Reads are asked for in pieces of at least this size; a file's reported size only sets the
// first piece, and never beyond MaxFirstPiece.
constexpr std::size_t MinPiece = std::size_t(64) << 10;
constexpr std::size_t MaxFirstPiece = std::size_t(64) << 20;

}  // namespace

AFileDescriptor& AFileDescriptor::operator=(AFileDescriptor&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_Fd = other.Release();
    }
    return *this;
}

bool AFileDescriptor::Close() noexcept
{
    if (m_Fd < 0)
        return true;
    // The descriptor is released even when close reports EINTR: trying again could close one
    // that another thread has opened meanwhile.
    const int result = ::close(Release());
    return result == 0;
}

AFileDescriptor OpenRegularFile(const std::string& native)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer and a device may wait for a line;
    // with it the open returns at once, and what the descriptor is decides the rest.
    AFileDescriptor file(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return file;
    struct stat status;
    if (::fstat(file.Get(), &status) != 0)
        return AFileDescriptor();
    if (!S_ISREG(status.st_mode))
    {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        file.Close();
        errno = error;
        return file;
    }
    // A regular file never blocks, but later readers of the descriptor may expect the usual
    // blocking reads.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return AFileDescriptor();
    return file;
}

bool ReadToEnd(int fd, std::vector<char>& bytes)
{
    const std::size_t start = bytes.size();
    std::size_t piece = MinPiece;
    struct stat status;
    // One byte more than the reported size lets a file of that size end without a second piece.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        piece =
            std::clamp<std::uintmax_t>(std::uintmax_t(status.st_size) + 1, MinPiece, MaxFirstPiece);
    std::size_t used = start;
    try
    {
        for (;;)
        {
            if (used == bytes.size())
            {
                bytes.resize(used + piece);
                // Each later piece doubles what has been read, so the bytes are moved a bounded
                // number of times.
                piece = std::max(MinPiece, used + piece - start);
            }
            const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got == 0)
                break;
            if (got < 0)
            {
                if (errno == EINTR)
                    continue;
                const int error = errno;
                bytes.resize(start);
                errno = error;
                return false;
            }
            used += std::size_t(got);
        }
    }
    catch (...)
    {
        bytes.resize(start);
        throw;
    }
    bytes.resize(used);
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* from = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t put = ::write(fd, from, size);
        if (put < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0)
        {
            errno = EIO;
            return false;
        }
        from += put;
        size -= std::size_t(put);
    }
    return true;
}

}  // namespace Zorvane
