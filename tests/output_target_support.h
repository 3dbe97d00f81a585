#pragma once
// What the tests of the tools' output targets share: a FIFO read as a spooler reads it, a socket
// for a target that cannot be written, and a run in a child process under a file-size limit.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace outputtest {

namespace fs = std::filesystem;

// Reads a FIFO on a thread for as long as a tool keeps it open, as a spooler would. It is
// opened before the tool runs, so that the tool's open() for writing finds a reader at once; a tool
// that never writes to it (or renames something over it) is waited for only until Finish().
struct FifoReader {
    int fifo = -1;
    int stop[2] = {-1, -1};
    std::string received;
    std::thread thread;
    explicit FifoReader(const fs::path& path) {
        fifo = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fifo >= 0 && pipe(stop) == 0) thread = std::thread([this] { Drain(); });
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() { Finish(); }
    // Linux reports no hang-up on a FIFO opened this way until a writer has come and gone.
    void Drain() {
        for (;;) {
            pollfd watched[2] = {{fifo, POLLIN, 0}, {stop[0], POLLIN, 0}};
            if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
            if ((watched[0].revents & (POLLIN | POLLHUP)) != 0) {
                char buffer[4096];
                ssize_t got = read(fifo, buffer, sizeof buffer);
                if (got <= 0 && !(got < 0 && errno == EAGAIN)) return;
                if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
            } else if (watched[1].revents != 0) {
                return;
            }
        }
    }
    std::string Finish() {
        if (thread.joinable()) {
            if (write(stop[1], "x", 1) < 0) ADD_FAILURE() << "cannot stop the FIFO reader";
            thread.join();
        }
        for (int fd : {fifo, stop[0], stop[1]})
            if (fd >= 0) close(fd);
        fifo = stop[0] = stop[1] = -1;
        return received;
    }
};

inline void MakeSocket(const fs::path& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
}

// A node of the system's own (/dev/null, and a link to it), which a tool that went back to
// renaming a side file over its target would destroy: such a target is written only under a
// file-size limit of 0, which devices know nothing of but which keeps any side file empty. Nodes
// the tests make themselves (a FIFO read by a thread) are written in the test process, since a
// child forked beside a running thread can hang.
inline bool SystemNode(const fs::path& target) {
    std::error_code ignored;
    return fs::weakly_canonical(target, ignored).string().rfind("/dev/", 0) == 0;
}

struct ChildRun {
    int status = -1;
    std::string err;
};

// run in a child under a file-size limit of bytes, SIGXFSZ ignored as the tools' main() ignores
// it; what it says comes back through a pipe, which the limit does not reach.
inline ChildRun UnderFileSizeLimit(rlim_t bytes, const std::function<ChildRun()>& run) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        ChildRun ran = run();
        for (std::size_t sent = 0; sent < ran.err.size();) {
            ssize_t wrote = write(channel[1], ran.err.data() + sent, ran.err.size() - sent);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        _exit(ran.status);
    }
    close(channel[1]);
    ChildRun ran;
    char buffer[4096];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) ran.err.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

}  // namespace outputtest
