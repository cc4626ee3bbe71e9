// Ways to make a save fail as on a full disk, for the tests of every file the program writes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

// Runs action with files limited to `bytes`: a write past it fails (EFBIG), as on a full disk.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    action();
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);
}

// A device node of that type and number at `name` where one may be made (as root), otherwise the
// system's own (`system`, e.g. "/dev/full"), which this user cannot replace. The path to use.
inline const char* DeviceNode(const char* name, mode_t type, dev_t device, const char* system) {
    if (mknod(name, type | 0666, device) == 0) return name;
    // Where /dev could be written to, a faulty save could replace the system's device.
    return system != nullptr && access("/dev", W_OK) != 0 ? system : nullptr;
}

// A small tmpfs mounted on `folder` (as root), unmounted when this goes; Fill() takes the room
// left (again), Empty() gives it back; every save into a filled one fails as on a full disk. Where
// no tmpfs can be mounted, Mounted() is false and Why() says why, for the test to skip.
class FullTmpfs {
public:
    explicit FullTmpfs(std::string folder) : folder_(std::move(folder)) {
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~FullTmpfs() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    void Fill() const {
        const int fd = open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        char block[4096] = {};
        while (write(fd, block, sizeof block) == static_cast<ssize_t>(sizeof block)) {
        }
        close(fd);
    }
    // Gives the room back.
    void Empty() const { ASSERT_EQ(truncate((folder_ + "/filler").c_str(), 0), 0); }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};
