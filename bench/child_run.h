#pragma once
// A benchmark's measured run in a child process of its own (the benchmark program again, with a
// mode and a folder), so that the peak memory and CPU time taken are the run's alone. The child
// prints its own wall-clock figure in milliseconds on standard output.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace bench {

struct ChildResult {
    double ms = 0;         // as the child measured it
    long maxRssKb = 0;
    double userMs = 0;     // CPU time of the whole child, set-up included
    double systemMs = 0;
};

inline double TimevalMs(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// nullopt when the child fails or prints nothing.
inline std::optional<ChildResult> RunChild(const char* self, const char* mode, const std::filesystem::path& root) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, mode, root.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return std::nullopt;
    return ChildResult{std::atof(text.c_str()), usage.ru_maxrss, TimevalMs(usage.ru_utime), TimevalMs(usage.ru_stime)};
}

}  // namespace bench
