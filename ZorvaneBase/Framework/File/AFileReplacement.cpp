// AFileReplacement: a temporary file beside the target, renamed over it once complete.
#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorvane
{

namespace
{

// Names tried before giving up when every one is taken.
constexpr int NameAttempts = 100;
// How much of the target's name the temporary name keeps, so that the latter stays within
// the system's 255-byte limit.
constexpr std::size_t KeptNameBytes = 200;

// 64 random bits for a temporary name; when the system has no random bytes to give, the clock,
// the process and a counter still make names that are unlikely to be taken.
std::uint64_t RandomBits()
{
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == ssize_t(sizeof bits))
        return bits;
    static std::atomic<std::uint64_t> counter{0};
    bits = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    bits ^= std::uint64_t(::getpid()) << 40;
    bits += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    return bits;
}

// ".<name>.<16 hex digits>.tmp", the name cut at a character boundary when it is long.
std::string TemporaryName(const std::string& name)
{
    std::size_t kept = std::min(name.size(), KeptNameBytes);
    while (kept > 0 && kept < name.size() &&
           (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(RandomBits()));
    return "." + name.substr(0, kept) + suffix;
}

// Renames from over to unless to exists: atomically where the file system can, else by a link
// that fails on an existing name.
int RenameNoReplace(int dir, const char* from, const char* to)
{
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (::linkat(dir, from, dir, to, 0) != 0)
        return -1;
    ::unlinkat(dir, from, 0);
    return 0;
}

}  // namespace

AFileReplacement::AFileReplacement(const std::string& native, Mode mode) : m_Mode(mode)
{
    const std::size_t slash = native.rfind('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : native.substr(0, slash);
    m_Name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (native.empty())
    {
        errno = ENOENT;
        return;
    }
    if (m_Name.empty() || m_Name == "." || m_Name == "..")
    {
        errno = EISDIR;
        return;
    }
    // Every later step names files relative to this directory, so they all happen in the same
    // one even when a directory on the way is renamed meanwhile.
    m_Directory = AFileDescriptor(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!m_Directory.IsOpen())
        return;

    const int dir = m_Directory.Get();
    struct stat target;
    bool keepPermissions = false;
    if (::fstatat(dir, m_Name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (mode == CREATE_NEW)
        {
            errno = EEXIST;
            return;
        }
        if (S_ISDIR(target.st_mode))
        {
            errno = EISDIR;
            return;
        }
        if (S_ISREG(target.st_mode))
        {
            // The caller's own right to write the file, not the directory's, decides.
            if (::faccessat(dir, m_Name.c_str(), W_OK, AT_EACCESS) != 0)
                return;
            keepPermissions = true;
        }
        else if (!S_ISLNK(target.st_mode))
        {
            // A device or FIFO: written in place. Without a reader a FIFO refuses at once
            // (ENXIO) instead of blocking the open.
            m_File = AFileDescriptor(::openat(
                dir, m_Name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
            if (!m_File.IsOpen())
                return;
            struct stat opened;
            if (::fstat(m_File.Get(), &opened) != 0 || S_ISREG(opened.st_mode) ||
                S_ISDIR(opened.st_mode))
            {
                // Swapped for a file meanwhile: refused rather than written over in place.
                m_File.Close();
                errno = EAGAIN;
                return;
            }
            const int flags = ::fcntl(m_File.Get(), F_GETFL);
            if (flags < 0 || ::fcntl(m_File.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
                m_File.Close();
            return;
        }
    }
    else if (errno != ENOENT)
        return;

    for (int attempt = 0; attempt < NameAttempts && !m_File.IsOpen(); ++attempt)
    {
        std::string name = TemporaryName(m_Name);
        // 0666: the system takes the umask (and a default ACL) off, as for any new file.
        m_File = AFileDescriptor(::openat(
            dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (m_File.IsOpen())
            m_Temporary = std::move(name);
        else if (errno != EEXIST)
            return;
    }
    // The set-user and set-group bits are not carried over: a plain write clears them too.
    if (m_File.IsOpen() && keepPermissions && !SetPermissions(target.st_mode & 01777))
        Abandon();
}

AFileReplacement::~AFileReplacement()
{
    Abandon();
}

bool AFileReplacement::Write(const void* data, std::size_t size)
{
    if (!m_File.IsOpen() || m_Failed)
        return false;
    if (!WriteAll(m_File.Get(), data, size))
        m_Failed = true;
    return !m_Failed;
}

bool AFileReplacement::SetPermissions(unsigned permissions)
{
    if (!m_File.IsOpen())
        return false;
    if (m_Temporary.empty())
        return true;
    return ::fchmod(m_File.Get(), mode_t(permissions & 07777)) == 0;
}

bool AFileReplacement::Commit()
{
    if (!m_File.IsOpen() || m_Failed)
    {
        Abandon();
        return false;
    }
    if (m_Temporary.empty())
        return m_File.Close();
    // The content reaches the disk before its name does: after a crash the target holds either
    // the earlier content or the whole new one.
    const bool written = ::fsync(m_File.Get()) == 0;
    if (!m_File.Close() || !written)
    {
        Abandon();
        return false;
    }
    const int dir = m_Directory.Get();
    const int renamed = m_Mode == CREATE_NEW
                            ? RenameNoReplace(dir, m_Temporary.c_str(), m_Name.c_str())
                            : ::renameat(dir, m_Temporary.c_str(), dir, m_Name.c_str());
    if (renamed != 0)
    {
        const int error = errno;
        Abandon();
        errno = error;
        return false;
    }
    m_Temporary.clear();
    m_Directory.Close();
    return true;
}

void AFileReplacement::Abandon()
{
    const int error = errno;
    m_File.Close();
    if (!m_Temporary.empty())
        ::unlinkat(m_Directory.Get(), m_Temporary.c_str(), 0);
    m_Temporary.clear();
    m_Directory.Close();
    m_Failed = true;
    errno = error;
}

}  // namespace Zorvane
