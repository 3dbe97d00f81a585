#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/program_end.h"

namespace {

// How often a wait for the printer command looks for a signal that asks the program to end.
constexpr int waitSliceMs = 50;
// How long a command that has been passed such a signal gets to end before it is killed.
constexpr int commandGraceSlices = 20;

bool Fail(Printer& printer, const std::string& what, int err) {
    printer.lastError = what;
    if (err != 0) printer.lastError += std::string(": ") + std::strerror(err);
    return false;
}

std::string CommandOf(const Printer& printer) { return printer.target.substr(1); }

// A printer command that has gone away must not kill the program with SIGPIPE: while bytes go
// down the pipe the signal is held, and one it raised is taken back before it is let through.
struct PipeSignalGuard {
    sigset_t held{};
    sigset_t previous{};
    bool alreadyPending = false;
    PipeSignalGuard() {
        sigemptyset(&held);
        sigaddset(&held, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &held, &previous);
        sigset_t pending;
        sigemptyset(&pending);
        alreadyPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalGuard() {
        sigset_t pending;
        sigemptyset(&pending);
        if (!alreadyPending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            timespec none{0, 0};
            while (sigtimedwait(&held, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    PipeSignalGuard(const PipeSignalGuard&) = delete;
    PipeSignalGuard& operator=(const PipeSignalGuard&) = delete;
};

void Pause(int ms) {
    timespec slice{0, static_cast<long>(ms) * 1000000L};
    nanosleep(&slice, nullptr);
}

// The program is asked to end while it waits for the command: the command gets the same signal
// (and is killed if it will not end), then the program ends as the key reader would end it.
void EndIfAskedToStop(Printer& printer) {
    int signo = printer.pendingStopSignal ? printer.pendingStopSignal() : 0;
    if (signo == 0) return;
    if (printer.handle != nullptr) std::fclose(printer.handle);
    printer.handle = nullptr;
    if (printer.command > 0) {
        kill(-printer.command, signo);
        int status = 0;
        int slices = 0;
        while (waitpid(printer.command, &status, WNOHANG) == 0) {
            if (++slices == commandGraceSlices) kill(-printer.command, SIGKILL);
            Pause(waitSliceMs);
        }
        printer.command = -1;
    }
    throw ProgramEnd{128 + signo, {}};
}

// The command runs through the shell with the pipe as its input and the log as its output and
// error output, so nothing it says reaches the screen.
[[noreturn]] void RunCommandInChild(const Printer& printer, int readEnd, int writeEnd) {
    // A group of its own, so that a signal passed on reaches whatever the shell starts as well.
    setpgid(0, 0);
    ::close(writeEnd);
    if (readEnd != STDIN_FILENO) {
        dup2(readEnd, STDIN_FILENO);
        ::close(readEnd);
    }
    int log = printer.logPath.empty() ? -1 : ::open(printer.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (log < 0) log = ::open("/dev/null", O_WRONLY);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        if (log > STDERR_FILENO) ::close(log);
    }
    // The command starts with the signals as a shell would give them to it.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::string command = CommandOf(printer);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

bool StartCommand(Printer& printer) {
    std::string command = CommandOf(printer);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return Fail(printer, "cannot start printer command \"" + command + "\"", errno);
    pid_t pid = fork();
    if (pid < 0) {
        int err = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        return Fail(printer, "cannot start printer command \"" + command + "\"", err);
    }
    if (pid == 0) RunCommandInChild(printer, ends[0], ends[1]);
    setpgid(pid, pid);   // also here, so that the group exists whichever runs first
    ::close(ends[0]);
    // Written without blocking, so that a wait for a command that does not read can be left.
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    printer.command = pid;
    printer.handle = fdopen(ends[1], "w");
    if (printer.handle == nullptr) {
        int err = errno;
        ::close(ends[1]);
        return Fail(printer, "cannot start printer command \"" + command + "\"", err);
    }
    return true;
}

// Straight to the descriptor (the stream's buffer is never used); false with errno set.
bool WriteToCommand(Printer& printer, std::string_view bytes) {
    PipeSignalGuard guard;
    int fd = fileno(printer.handle);
    while (!bytes.empty()) {
        EndIfAskedToStop(printer);
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            pollfd wait{fd, POLLOUT, 0};
            poll(&wait, 1, waitSliceMs);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The command's end, waited for in slices so that a signal can still end the program.
std::optional<int> WaitForCommand(Printer& printer) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(printer.command, &status, WNOHANG);
        if (done == printer.command) {
            printer.command = -1;
            return status;
        }
        if (done < 0 && errno != EINTR) {
            printer.command = -1;
            return std::nullopt;
        }
        EndIfAskedToStop(printer);
        Pause(waitSliceMs);
    }
}

}  // namespace

Printer PrinterFromEnvironment(const std::filesystem::path& startDir) {
    Printer printer;
    const char* value = std::getenv("HXL_PRINTER");
    if (value == nullptr || *value == '\0') {
        printer.target = (startDir / "LPT1.TXT").string();
    } else if (*value == '|') {
        printer.target = value;
    } else {
        printer.target = (startDir / value).string();   // a relative file is in the start folder
    }
    printer.isPipe = !printer.target.empty() && printer.target.front() == '|';
    printer.logPath = (startDir / "PRINTER.LOG").string();
    return printer;
}

bool OpenPrinter(Printer& printer) {
    if (printer.handle != nullptr) return true;
    printer.isPipe = !printer.target.empty() && printer.target.front() == '|';
    if (printer.isPipe) {
        std::string command = CommandOf(printer);
        if (command.find_first_not_of(" \t") == std::string::npos) return Fail(printer, "no printer command after '|'", 0);
        return StartCommand(printer);
    }
    if (printer.target.empty()) return Fail(printer, "no printer file named", 0);
    printer.handle = std::fopen(printer.target.c_str(), "ab");
    if (printer.handle == nullptr) return Fail(printer, "cannot open printer file " + printer.target, errno);
    return true;
}

bool PrinterWrite(Printer& printer, std::string_view bytes) {
    if (printer.handle == nullptr) return Fail(printer, "printer is not open", 0);
    if (printer.isPipe) {
        if (!WriteToCommand(printer, bytes)) return Fail(printer, "cannot write to the printer " + printer.target, errno);
        return true;
    }
    // Flushed at once, so that the failure is reported by the write that meets it.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), printer.handle) != bytes.size() || std::fflush(printer.handle) != 0) {
        int err = errno;
        std::clearerr(printer.handle);
        return Fail(printer, "cannot write to the printer " + printer.target, err);
    }
    return true;
}

bool ClosePrinter(Printer& printer) {
    if (printer.handle == nullptr) return true;
    std::FILE* handle = printer.handle;
    printer.handle = nullptr;
    if (!printer.isPipe) {
        if (std::fclose(handle) != 0) return Fail(printer, "cannot close printer file " + printer.target, errno);
        return true;
    }
    std::fclose(handle);   // nothing is buffered in it: this only closes the pipe
    std::string command = CommandOf(printer);
    if (printer.command < 0) return Fail(printer, "printer command \"" + command + "\" was lost", 0);
    std::optional<int> status = WaitForCommand(printer);
    if (!status) return Fail(printer, "printer command \"" + command + "\" was lost", errno);
    if (WIFEXITED(*status) && WEXITSTATUS(*status) != 0) {
        return Fail(printer, "printer command \"" + command + "\" ended with status " + std::to_string(WEXITSTATUS(*status)), 0);
    }
    if (WIFSIGNALED(*status)) {
        return Fail(printer, "printer command \"" + command + "\" was stopped by signal " + std::to_string(WTERMSIG(*status)), 0);
    }
    return true;
}
