// APath: the Windows path grammar, the building operations and the file-system operations.
//
// The text is checked as UTF-8 before it is parsed. Every character the grammar looks at
// (separators, ":", ".", "?", drive letters) is ASCII, and in well-formed UTF-8 no byte of a
// longer sequence equals an ASCII byte, so the grammar runs on the bytes directly: each cut falls
// on a character boundary and the result is again the same well-formed text.
#include "ZorvaneBase/Framework/File/APath.h"

#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"
#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Zorvane
{

namespace
{

inline bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}
inline bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Length of the root name: a drive "C:", a device prefix "\\?", "\\." or "\??" (followed by
// exactly one separator), or a server "\\server"; 0 when there is none.
std::size_t RootNameLength(const std::string& s)
{
    const std::size_t n = s.size();
    if (n < 2)
        return 0;
    if (IsAsciiLetter(s[0]) && s[1] == ':')
        return 2;
    if (!IsSeparator(s[0]))
        return 0;
    if (n >= 4 && IsSeparator(s[3]) && (n == 4 || !IsSeparator(s[4])) &&
        ((IsSeparator(s[1]) && (s[2] == '?' || s[2] == '.')) || (s[1] == '?' && s[2] == '?')))
        return 3;
    if (n >= 3 && IsSeparator(s[1]) && !IsSeparator(s[2]))
    {
        for (std::size_t i = 3; i < n; ++i)
            if (IsSeparator(s[i]))
                return i;
        return n;
    }
    return 0;
}

// Where the pieces of a path text begin: the relative part after root name and root directory,
// and the file name (the end of the text when the name is empty).
struct PathParts
{
    std::size_t relative;
    std::size_t fileName;
};

PathParts Parse(const std::string& s)
{
    std::size_t relative = RootNameLength(s);
    while (relative < s.size() && IsSeparator(s[relative]))
        ++relative;
    std::size_t fileName = s.size();
    while (fileName > relative && !IsSeparator(s[fileName - 1]))
        --fileName;
    return {relative, fileName};
}

// The extension of a file name, as the range [begin, end) of name including its dot; begin ==
// end when there is none. What follows the first ":" is a stream name and is not looked at.
struct ExtensionRange
{
    std::size_t begin;
    std::size_t end;
};

ExtensionRange FindExtension(const std::string& name)
{
    std::size_t end = name.find(':');
    if (end == std::string::npos)
        end = name.size();
    if (end <= 1)
        return {end, end};
    if (name[end - 1] == '.')
    {
        if (end == 2 && name[0] == '.')  // ".."
            return {end, end};
        return {end - 1, end};
    }
    const std::size_t dot = name.rfind('.', end - 1);
    if (dot == std::string::npos || dot == 0)
        return {end, end};
    return {dot, end};
}

void ToGeneric(std::string& s)
{
    for (char& c : s)
        if (c == '\\')
            c = '/';
}

std::string Generic(std::string s)
{
    ToGeneric(s);
    return s;
}

// name appended to base with one "/" unless name already begins with a separator.
std::string Join(const std::string& base, const std::string& name)
{
    CheckPathText(base);
    CheckPathText(name);
    std::string joined;
    joined.reserve(base.size() + name.size() + 1);
    joined += base;
    if (name.empty() || !IsSeparator(name[0]))
        joined += '/';
    joined += name;
    ToGeneric(joined);
    return joined;
}

std::string WithExtension(const std::string& s, const std::string& ext)
{
    CheckPathText(s);
    CheckPathText(ext);
    const PathParts parts = Parse(s);
    const ExtensionRange range = FindExtension(s.substr(parts.fileName));
    std::string result = s.substr(0, parts.fileName + range.begin);
    if (!ext.empty() && ext[0] != '.')
        result += '.';
    result += ext;
    ToGeneric(result);
    return result;
}

bool IsNotFound(const std::error_code& ec)
{
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Vanished(int error)
{
    return error == ENOENT;
}

// One folder of the tree walk: who it is, the folders below it still to visit, and its
// descriptor while it is held open.
struct WalkLevel
{
    struct stat info;
    std::vector<std::string> folders;
    AFileDescriptor fd;
};

// How many folders of the walk are held open at most; the ones above are opened again through
// ".." on the way back up, and checked to be the folder that was left.
constexpr std::size_t kOpenLevels = 32;

// Whether the link `name` in the folder leads to a folder. A link whose target is missing or that
// loops leads nowhere: false. Throws std::system_error when the system cannot tell.
bool LinkLeadsToFolder(int folder, const char* name)
{
    struct stat target;
    if (::fstatat(folder, name, &target, 0) == 0)
        return S_ISDIR(target.st_mode);
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
        return false;
    throw std::system_error(errno, std::generic_category(), "stat");
}

// Removes every entry of the folder that is no folder and no link to one, and notes the folders
// below it in level.folders; false at the first failure.
bool ClearFolder(WalkLevel& level)
{
    const int listing = ::fcntl(level.fd.Get(), F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return false;
    DIR* entries = ::fdopendir(listing);
    if (!entries)
    {
        ::close(listing);
        return false;
    }
    bool cleared = true;
    try
    {
        while (true)
        {
            errno = 0;
            const dirent* entry = ::readdir(entries);
            if (!entry)
            {
                cleared = errno == 0;
                break;
            }
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN)
            {
                struct stat info;
                if (::fstatat(level.fd.Get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                {
                    if (!Vanished(errno))
                        throw std::system_error(errno, std::generic_category(), "stat");
                    continue;
                }
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
            }
            if (type == DT_DIR)
                level.folders.emplace_back(name);
            else if (type != DT_LNK || !LinkLeadsToFolder(level.fd.Get(), name))
            {
                // Removes the entry itself, a link as a link; an entry that has become a folder
                // meanwhile is refused by the system.
                if (::unlinkat(level.fd.Get(), name, 0) != 0 && !Vanished(errno))
                    throw std::system_error(errno, std::generic_category(), "unlink");
            }
        }
    }
    catch (const std::system_error&)
    {
        cleared = false;
    }
    ::closedir(entries);
    return cleared;
}

// Removes every file of the tree below the open folder top, walking by descriptor: each folder is
// opened from its parent's descriptor without following links, so a folder swapped for a link
// while the walk runs is refused rather than walked. The walk keeps its own stack, so the depth
// of the tree is bounded by memory only, and at most kOpenLevels descriptors stay open. False at
// the first failure.
bool RemoveFilesBelow(AFileDescriptor top)
{
    std::vector<WalkLevel> stack(1);
    stack[0].fd = std::move(top);
    if (::fstat(stack[0].fd.Get(), &stack[0].info) != 0 || !ClearFolder(stack[0]))
        return false;
    std::size_t firstOpen = 0;  // the levels above it have given their descriptors back
    while (true)
    {
        WalkLevel& level = stack.back();
        if (level.folders.empty())
        {
            if (stack.size() == 1)
                return true;
            const std::size_t parent = stack.size() - 2;
            if (parent < firstOpen)
            {
                AFileDescriptor up(::openat(level.fd.Get(), "..",
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                struct stat info;
                if (!up.IsOpen() || ::fstat(up.Get(), &info) != 0 ||
                    !SameFile(info, stack[parent].info))
                    return false;  // the folder was moved away from the tree
                stack[parent].fd = std::move(up);
                firstOpen = parent;
            }
            stack.pop_back();
            continue;
        }
        const std::string name = std::move(level.folders.back());
        level.folders.pop_back();
        AFileDescriptor below(::openat(level.fd.Get(), name.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!below.IsOpen())
        {
            if (Vanished(errno))
                continue;
            return false;
        }
        WalkLevel next;
        if (::fstat(below.Get(), &next.info) != 0)
            return false;
        next.fd = std::move(below);
        stack.push_back(std::move(next));
        if (stack.size() - firstOpen > kOpenLevels)
            stack[firstOpen++].fd.Close();
        if (!ClearFolder(stack.back()))
            return false;
    }
}

}  // namespace

// Comparison

bool APath::operator==(const APath& other) const
{
    return AStringUtil::CompareNoCase(m_Path, other.m_Path) == 0;
}

// Building

APath APath::Append(const APath& other) const
{
    CheckPathText(m_Path);
    CheckPathText(other.m_Path);
    return APath(Generic(m_Path + other.m_Path));
}

APath APath::AppendFileName(const std::string& name) const
{
    if (name.empty())
        return *this;
    return APath(Join(m_Path, name));
}

std::string APath::CombinePath(const std::string& first, const std::string& second)
{
    return Join(first, second);
}

// Queries

const std::string APath::GetDirectory() const
{
    CheckPathText(m_Path);
    const PathParts parts = Parse(m_Path);
    if (parts.relative == m_Path.size())
        return m_Path;
    std::size_t end = parts.fileName;
    while (end > parts.relative && IsSeparator(m_Path[end - 1]))
        --end;
    return m_Path.substr(0, end);
}

const std::string APath::GetFileName() const
{
    CheckPathText(m_Path);
    return m_Path.substr(Parse(m_Path).fileName);
}

const std::string APath::GetExtension() const
{
    CheckPathText(m_Path);
    const std::string name = m_Path.substr(Parse(m_Path).fileName);
    const ExtensionRange range = FindExtension(name);
    if (range.begin == range.end)
        return std::string();
    return name.substr(range.begin + 1, range.end - range.begin - 1);
}

// Editing

void APath::ReplaceExtenstion(const std::string& ext)
{
    m_Path = WithExtension(m_Path, ext);
}

APath APath::ReplaceExtenstion(const std::string& ext) const
{
    return APath(WithExtension(m_Path, ext));
}

void APath::Normalize()
{
    CheckPathText(m_Path);
    ToGeneric(m_Path);
    if (!m_Path.empty() && m_Path.back() == '.')
        m_Path.pop_back();
}

bool APath::IsFullPath() const
{
    return m_Path.find(':') != std::string::npos || (!m_Path.empty() && IsSeparator(m_Path[0]));
}

// The file system

bool APath::IsExist() const
{
    const fs::path native(ToNativePath(m_Path));
    std::error_code ec;
    const fs::file_status status = fs::status(native, ec);
    if (ec)
    {
        if (IsNotFound(ec))
            return false;
        throw fs::filesystem_error("exists", native, ec);
    }
    return status.type() != fs::file_type::not_found;
}

bool APath::CreatePath()
{
    const fs::path native(ToNativePath(m_Path));
    std::error_code ec;
    const bool created = fs::create_directory(native, ec);
    if (ec)
        throw fs::filesystem_error("create_directory", native, ec);
    return created;
}

void APath::EnsurePath(const APath& path)
{
    if (path.IsExist())
        return;
    const fs::path native(ToNativePath(path.m_Path));
    std::error_code ec;
    fs::create_directories(native, ec);
    if (ec)
        throw fs::filesystem_error("create_directories", native, ec);
}

void APath::RemovePath(const APath& path)
{
    try
    {
        if (!path.IsExist())
            return;
        const std::string native = ToNativePath(path.m_Path);
        // The top is named by its parent folder and its last name, so that a link named as the
        // top (with or without a separator after it) is not followed either.
        std::string::size_type end = native.find_last_not_of('/');
        if (end == std::string::npos)  // the root folder itself
        {
            AFileDescriptor top(::open("/", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (top.IsOpen())
                RemoveFilesBelow(std::move(top));
            return;
        }
        const std::string trimmed = native.substr(0, end + 1);
        const std::string::size_type slash = trimmed.rfind('/');
        const std::string parentName = slash == std::string::npos ? "."
                                       : slash == 0               ? "/"
                                                                  : trimmed.substr(0, slash);
        const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
        const AFileDescriptor parent(
            ::open(parentName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.IsOpen())
            return;
        AFileDescriptor top(
            ::openat(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat topInfo;
        if (!top.IsOpen() || ::fstat(top.Get(), &topInfo) != 0 || !RemoveFilesBelow(std::move(top)))
            return;
        // Only an empty folder goes, and only the one that was walked.
        struct stat now;
        if (name != "." && name != ".." &&
            ::fstatat(parent.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(now, topInfo))
            ::unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR);
    }
    catch (...)
    {
    }
}

bool APath::copyFile(const APath& from, const APath& to)
{
    std::string source, target;
    if (!TryNativePath(from.m_Path, source) || !TryNativePath(to.m_Path, target))
        return false;
    // Read until the source ends, whatever size it reports (files under /proc report 0); the
    // copy appears under its name only once complete, and never over an existing file.
    AFileDescriptor input = OpenRegularFile(source);
    struct stat status;
    if (!input.IsOpen() || ::fstat(input.Get(), &status) != 0)
        return false;
    AFileReplacement output(target, AFileReplacement::CREATE_NEW);
    if (!output.IsOpen() || !output.SetPermissions(status.st_mode & 0777))
        return false;
    std::vector<char> piece;
    try
    {
        piece.resize(std::size_t(64) << 10);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (;;)
    {
        const ssize_t got = ::read(input.Get(), piece.data(), piece.size());
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !output.Write(piece.data(), std::size_t(got)))
            return false;
    }
    return output.Commit();
}

// Encodings

const std::string APath::ToUtf8() const
{
    CheckPathText(m_Path);
    return m_Path.substr(0, m_Path.find('\0'));
}

const std::string APath::ToANSI() const
{
    if (AStringUtil::IsTextUTF8(m_Path))
        return AStringUtil::Utf8ToANSI(m_Path);
    return m_Path;
}

}  // namespace Zorvane
