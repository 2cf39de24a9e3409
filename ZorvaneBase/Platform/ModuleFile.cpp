// ELF files checked against their own headers.
#include "ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qor::platform
{

namespace
{

// Closes the descriptor when the check ends.
struct FileDescriptor
{
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int fd;
};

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

} // namespace

bool moduleFileIsCut(const std::string& fileName, std::string& why)
{
    if (fileName.find('/') == std::string::npos)
        return false;
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);

    unsigned char ident[EI_NIDENT] = {};
    const std::size_t identSize = fileSize < EI_NIDENT ? static_cast<std::size_t>(fileSize) : EI_NIDENT;
    if (!ReadAt(file.fd, ident, identSize, 0) || identSize < SELFMAG || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return false;  // no ELF file: the loader says so itself
    if (identSize == EI_NIDENT && ident[EI_CLASS] != ELFCLASS64)
        return false;

    Elf64_Ehdr header;
    if (fileSize < sizeof header || !ReadAt(file.fd, &header, sizeof header, 0))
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
    if (header.e_shoff != 0 && !Within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize))
    {
        why = "file ends before its section headers";
        return true;
    }
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!segments.empty() && !ReadAt(file.fd, segments.data(), segments.size() * sizeof(Elf64_Phdr), header.e_phoff))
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

}  // namespace qor::platform
