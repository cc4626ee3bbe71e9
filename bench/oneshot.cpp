// Wall time of whole-process runs, a program against a floor program, interleaved so that both
// meet the same load: ROUNDS times the floor, then the program. Standard output goes to /dev/null.
// Usage: oneshot ROUNDS FLOOR [ARGS...] -- PROGRAM [ARGS...]
// Prints: floor_ms=<median> program_ms=<median> ratio=<program / floor>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One run from fork to reaped exit, in milliseconds; negative when the program failed.
double RunOnce(char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int split = 0;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) split = i;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds <= 0 || split < 3 || split + 1 >= argc) {
        std::fprintf(stderr, "usage: oneshot ROUNDS FLOOR [ARGS...] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    argv[split] = nullptr;  // ends the floor's arguments
    char** floor = argv + 2;
    char** program = argv + split + 1;
    std::vector<double> floorMs, programMs;
    for (int i = 0; i < rounds; ++i) {
        const double f = RunOnce(floor), p = RunOnce(program);
        if (f < 0 || p < 0) {
            std::fprintf(stderr, "oneshot: %s failed\n", f < 0 ? floor[0] : program[0]);
            return 1;
        }
        floorMs.push_back(f);
        programMs.push_back(p);
    }
    const double f = Median(floorMs), p = Median(programMs);
    std::printf("floor_ms=%.3f program_ms=%.3f ratio=%.2f\n", f, p, p / f);
    return 0;
}
