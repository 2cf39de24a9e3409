// The one temporary folder of the tests: a fresh, empty folder under the system's temporary
// folder, removed with everything in it when the object goes.
//     zorvane_test::ScratchDir dir;
//     WriteFileText(dir / "a.txt", "text");          // dir / name: the path of a file in it
//     std::filesystem::create_directory(dir.Path() / "sub");
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace zorvane_test
{

class ScratchDir
{
public:
    ScratchDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorvane-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        m_Path = pattern;
    }
    ~ScratchDir() { Remove(m_Path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The path of the entry `name` inside the folder.
    std::string operator/(const std::string& name) const { return (m_Path / name).string(); }
    const std::filesystem::path& Path() const { return m_Path; }

    // Removes the tree at path without following a link out of it (a link is removed, not what
    // it names). A folder a test left without write or search rights is opened up first, so
    // that its entries can go too.
    static void Remove(const std::filesystem::path& path)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::remove_all(path, ec) != static_cast<std::uintmax_t>(-1) && !ec)
            return;
        std::error_code ignored;
        if (fs::symlink_status(path, ignored).type() == fs::file_type::directory)
        {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
            // The iterator opens a folder only when it steps into it, after the folder's own
            // entry is opened up here; links to folders are not entered.
            ec.clear();
            for (auto it = fs::recursive_directory_iterator(
                     path, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->symlink_status(ignored).type() == fs::file_type::directory)
                    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                                    ignored);
        }
        fs::remove_all(path, ignored);
    }

private:
    std::filesystem::path m_Path;
};

}  // namespace zorvane_test
