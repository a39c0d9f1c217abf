#pragma once
// A small file system of a test's own: a tmpfs of a given size mounted on a
// fresh folder when the process may mount one (root), else a fresh folder on
// the disk of the temporary folder (Mounted() tells which). It is unmounted
// and removed when the object goes, also after a failed test.
//
// ThreadsWithoutFileRights: the threads started while it lives (and the
// threads those start) meet file permissions as an ordinary user does, also
// in a process running as root, so that a test can give a server a folder
// it may not write. The test's own thread keeps its rights.
#include "support/TempDir.h"

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

class SmallFileSystem
{
public:
    explicit SmallFileSystem(std::size_t bytes = std::size_t{1} << 20, const std::string& prefix = "smallfs")
        : m_Dir(prefix), m_Root(m_Dir / "fs")
    {
        std::filesystem::create_directory(m_Root);
        // Other users may reach it (a test may act as one).
        std::filesystem::permissions(m_Dir.Path(), std::filesystem::perms(0755));
        std::filesystem::permissions(m_Root, std::filesystem::perms(0755));
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        m_bMounted = ::mount("tmpfs", m_Root.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_bMounted)
            ::umount2(m_Root.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::filesystem::path& Path() const { return m_Root; }
    std::filesystem::path operator/(const std::string& name) const { return m_Root / name; }
    bool Mounted() const { return m_bMounted; }

private:
    TempDir m_Dir;
    std::filesystem::path m_Root;
    bool m_bMounted = false;
};

class ThreadsWithoutFileRights
{
public:
    static constexpr unsigned kNobody = 65534;

    ThreadsWithoutFileRights()
    {
        if (::geteuid() != 0)
            return;  // an ordinary user already
        // Per thread, inherited by the threads it starts; leaving root's file
        // user also drops its right to pass over file permissions.
        m_Gid = ::setfsgid(kNobody);
        m_Uid = ::setfsuid(kNobody);
        m_bSet = true;
    }
    ~ThreadsWithoutFileRights()
    {
        if (!m_bSet)
            return;
        ::setfsuid(static_cast<uid_t>(m_Uid));
        ::setfsgid(static_cast<gid_t>(m_Gid));
    }
    ThreadsWithoutFileRights(const ThreadsWithoutFileRights&) = delete;
    ThreadsWithoutFileRights& operator=(const ThreadsWithoutFileRights&) = delete;

private:
    bool m_bSet = false;
    int m_Uid = 0;
    int m_Gid = 0;
};
