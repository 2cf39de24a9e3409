// File modes that bind the tests: a directory nobody may create files in, and a scope in which an
// administrator's test process is held to the file modes like any other user.
//     const auto readOnly = MakeReadOnlyDir(dir, "ro");
//     { WithoutAdminRights user; EXPECT_FALSE(Write(readOnly / "x")); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zorvane_test
{

// parent/name, made read-only; parent is left passable for every user.
inline std::filesystem::path MakeReadOnlyDir(const std::filesystem::path& parent,
                                             const std::string& name)
{
    const std::filesystem::path dir = parent / name;
    std::filesystem::create_directory(dir);
    EXPECT_EQ(::chmod(parent.c_str(), 0755), 0);
    EXPECT_EQ(::chmod(dir.c_str(), 0555), 0);
    return dir;
}

// While it lives, a process running as root runs with the rights of "nobody", which the file
// modes bind; other processes are left as they are.
class WithoutAdminRights
{
public:
    WithoutAdminRights() : m_wasAdmin(::geteuid() == 0)
    {
        if (m_wasAdmin)
        {
            EXPECT_EQ(::seteuid(65534), 0);
        }
    }
    ~WithoutAdminRights()
    {
        if (m_wasAdmin)
        {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    WithoutAdminRights(const WithoutAdminRights&) = delete;
    WithoutAdminRights& operator=(const WithoutAdminRights&) = delete;

private:
    bool m_wasAdmin;
};

}  // namespace zorvane_test
