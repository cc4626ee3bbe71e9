/* The least a one-shot path needs beyond an empty program: glibc's libm loaded and one sincosl,
 * one atanl and one write made (bench/oneshot_bench.sh). */
#define _GNU_SOURCE
#include <math.h>
#include <unistd.h>

int main(int argc, char** argv) {
    (void)argv;
    long double s, c;
    sincosl(argc * 0.3L, &s, &c);
    const char text[2] = {(char)('0' + (atanl(s) > c)), '\n'};
    return write(STDOUT_FILENO, text, sizeof text) == sizeof text ? 0 : 1;
}
