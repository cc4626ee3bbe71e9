// The floor for qthcalc's throughput: the same engine call per target line as qthcalc makes (both
// texts resolved, the path both ways), with no text formatted or written. Prints only a checksum
// at the end.
#include <cstdio>
#include <string>

#include "engine/pathfigures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_loop HOME < targets\n");
        return 2;
    }
    const std::string home = argv[1];
    long double sum = 0;
    std::size_t lines = 0;
    char buf[256];
    while (std::fgets(buf, sizeof buf, stdin)) {
        std::string_view target(buf);
        while (!target.empty() && (target.back() == '\n' || target.back() == '\r')) {
            target.remove_suffix(1);
        }
        const qthber::PathFigures f =
            qthber::CalculatePathFigures(home, target, qthber::AcceptedForms::AnyLocatorLength);
        sum += f.Path.DistanceKm + f.Path.BearingDeg + f.Reverse.BearingDeg + f.Target.Lon +
               f.Target.Lat;
        ++lines;
    }
    std::printf("%zu targets, checksum %.6Lf\n", lines, sum);
    return 0;
}
