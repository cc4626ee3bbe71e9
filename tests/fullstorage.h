// Ways to make a save fail as on a full disk, for the tests of every file the program writes.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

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
