#include "platform/printer.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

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
    return printer;
}

bool OpenPrinter(Printer& printer) {
    if (printer.handle != nullptr) return true;
    printer.isPipe = !printer.target.empty() && printer.target.front() == '|';
    if (printer.isPipe) {
        std::string command = CommandOf(printer);
        if (command.find_first_not_of(" \t") == std::string::npos) return Fail(printer, "no printer command after '|'", 0);
        errno = 0;
        printer.handle = popen(command.c_str(), "w");
        if (printer.handle == nullptr) return Fail(printer, "cannot start printer command \"" + command + "\"", errno);
        return true;
    }
    if (printer.target.empty()) return Fail(printer, "no printer file named", 0);
    printer.handle = std::fopen(printer.target.c_str(), "ab");
    if (printer.handle == nullptr) return Fail(printer, "cannot open printer file " + printer.target, errno);
    return true;
}

bool PrinterWrite(Printer& printer, std::string_view bytes) {
    if (printer.handle == nullptr) return Fail(printer, "printer is not open", 0);
    std::optional<PipeSignalGuard> guard;
    if (printer.isPipe) guard.emplace();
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
    int status;
    {
        PipeSignalGuard guard;
        status = pclose(handle);
    }
    std::string command = CommandOf(printer);
    if (status == -1) return Fail(printer, "printer command \"" + command + "\" was lost", errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return Fail(printer, "printer command \"" + command + "\" ended with status " + std::to_string(WEXITSTATUS(status)), 0);
    }
    if (WIFSIGNALED(status)) {
        return Fail(printer, "printer command \"" + command + "\" was stopped by signal " + std::to_string(WTERMSIG(status)), 0);
    }
    return true;
}
