// Module files opened without blocking, checked on their descriptor and handed to the loader by
// that descriptor.
#include "ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qor::platform
{

namespace
{

// Whether count entries of size bytes from offset lie within a file of fileSize bytes, without
// overflow.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize)
{
    if (offset > fileSize)
        return false;
    return size == 0 || count <= (fileSize - offset) / size;
}

bool ReadAt(int fd, void* out, std::size_t size, std::uint64_t offset)
{
    return ::pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// True when the open file of fileSize bytes is a 64-bit ELF file whose headers name bytes beyond
// its end; why then says what is missing. A file that is no 64-bit ELF is left to the loader's
// own checks: false.
bool fileIsCut(int fd, std::uint64_t fileSize, std::string& why)
{
    unsigned char ident[EI_NIDENT] = {};
    const std::size_t identSize =
        fileSize < EI_NIDENT ? static_cast<std::size_t>(fileSize) : EI_NIDENT;
    if (!ReadAt(fd, ident, identSize, 0) || identSize < SELFMAG ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return false;  // no ELF file: the loader says so itself
    if (identSize == EI_NIDENT && ident[EI_CLASS] != ELFCLASS64)
        return false;

    Elf64_Ehdr header;
    if (fileSize < sizeof header || !ReadAt(fd, &header, sizeof header, 0))
    {
        why = "file ends inside its ELF header";
        return true;
    }
    if (header.e_phentsize != sizeof(Elf64_Phdr))
        return false;  // not loadable here; the loader says why
    if (!Within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), fileSize))
    {
        why = "file ends before its program headers";
        return true;
    }
    if (header.e_shoff != 0 &&
        !Within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize))
    {
        why = "file ends before its section headers";
        return true;
    }
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!segments.empty() &&
        !ReadAt(fd, segments.data(), segments.size() * sizeof(Elf64_Phdr), header.e_phoff))
    {
        why = "program headers cannot be read";
        return true;
    }
    for (const Elf64_Phdr& segment : segments)
        if (!Within(segment.p_offset, 1, segment.p_filesz, fileSize))
        {
            why = "file ends inside a segment";
            return true;
        }
    return false;
}

// Appends value to a path as components that change nothing where the path leads: its number of
// bits as that many empty components, then a "." component, then its bits from the highest, a
// "." component for a one and an empty one for a zero. No two values give the same text.
void appendInvisibly(std::string& path, std::uint64_t value)
{
    int bits = 0;
    while (bits < 64 && (value >> bits) != 0)
        ++bits;
    path.append(static_cast<std::size_t>(bits), '/');
    path += "/.";
    for (int bit = bits - 1; bit >= 0; --bit)
        path += ((value >> bit) & 1) ? "/." : "/";
}

// The name under which the loader reopens the open file fd: the descriptor's entry of
// /proc/self/fd, with the file's device and inode written into it as components that change
// nothing. The loader reuses a loaded library whose name is the one it is given; a descriptor
// number is used again once closed, but a device and inode pair belongs to no other file while the
// library holding it stays mapped.
std::string descriptorName(int fd, const struct stat& info)
{
    std::string name = "/proc/self/fd";
    appendInvisibly(name, static_cast<std::uint64_t>(info.st_dev));
    appendInvisibly(name, static_cast<std::uint64_t>(info.st_ino));
    return name + "/" + std::to_string(fd);
}

}  // namespace

ModuleFile::ModuleFile(const std::string& fileName)
    : mFileName(fileName), mLoaderName(fileName), mFd(-1)
{
    if (fileName.find('\0') != std::string::npos)
    {
        mRefusal = "file name holds a zero byte";
        return;
    }
    if (fileName.find('/') == std::string::npos)
        return;  // searched for by the loader
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the check below refuses it.
    mFd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (mFd < 0)
        mRefusal = std::string("cannot open shared object file: ") + std::strerror(errno);
    else if (::fstat(mFd, &info) != 0)
        mRefusal = std::string("cannot stat shared object: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        mRefusal = "not a regular file";
    else if (!fileIsCut(mFd, static_cast<std::uint64_t>(info.st_size), mRefusal))
        mLoaderName = descriptorName(mFd, info);
}

ModuleFile::~ModuleFile()
{
    if (mFd >= 0)
        ::close(mFd);
}

std::string ModuleFile::callerText(const std::string& text) const
{
    if (mLoaderName == mFileName)
        return text;
    std::string result;
    std::string::size_type from = 0;
    for (std::string::size_type at; (at = text.find(mLoaderName, from)) != std::string::npos;
         from = at + mLoaderName.size())
        result.append(text, from, at - from).append(mFileName);
    return result.append(text, from, std::string::npos);
}

}  // namespace qor::platform
