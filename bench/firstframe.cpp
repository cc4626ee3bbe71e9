// Starts a window program on the current X display and measures what a user waits for and pays:
// the time from spawning it until its first frame is on the screen (the pixel at X,Y changes from
// the root background), and its resident memory once it has sat idle for a while.
// Usage: firstframe X Y IDLE_MS PROGRAM [ARGS...]
// Prints: first_frame_ms=<ms> cpu_ms=<ms of CPU time used by then> rss_kib=<KiB>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

unsigned long PixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU time the whole process has used so far, in milliseconds, threads that have already ended
// included, from the scheduler's nanosecond count: unlike the wall time, hardly changed by other
// programs competing for the cores.
double CpuMs(pid_t pid) {
    clockid_t clock;
    timespec used;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: firstframe X Y IDLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), idleMs = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstframe: no X display\n");
        return 2;
    }
    const unsigned long background = PixelAt(display, x, y);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    double ms = -1, cpuMs = -1;
    while (ms < 0) {
        if (PixelAt(display, x, y) != background) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
            cpuMs = CpuMs(pid);
        } else if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "firstframe: %s ended before showing a frame\n", argv[4]);
            return 1;
        } else if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            std::fprintf(stderr, "firstframe: no frame within 30 s\n");
            kill(pid, SIGKILL);
            return 1;
        } else {
            // Polling flat out would keep one core and the X server busy answering, on a small
            // machine stealing time from the very program being measured; a quarter millisecond
            // between looks costs at most that much precision.
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    const long rss = ResidentKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("first_frame_ms=%.1f cpu_ms=%.1f rss_kib=%ld\n", ms, cpuMs, rss);
    return 0;
}
