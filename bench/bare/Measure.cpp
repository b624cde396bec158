// Runs a program and says what it cost: `zelvoria_bench_measure PROGRAM ARGS...` starts PROGRAM, waits
// for it and writes "WALL_SECONDS CPU_SECONDS PEAK_KIB" on standard error, exiting with its status.
//
// The start-up benchmark starts every measured run through it. Linux counts a child's peak resident
// memory from the memory of the process it was forked from (the copy it started as, before its exec),
// so a program forked straight from the benchmark, which holds a whole game scene by then, would be
// charged the benchmark's memory; forked from this small program it is charged its own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvoria_bench_measure PROGRAM ARGS...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("zelvoria_bench_measure: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("zelvoria_bench_measure: wait4");
        return 2;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    std::fprintf(stderr, "%.6f %.6f %ld\n", wall, seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
