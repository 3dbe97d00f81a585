#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/program_end.h"

namespace {

// How often a wait for the printer command looks for a signal that asks the program to end.
constexpr int waitSliceMs = 50;
// How long a command that has been passed such a signal gets to end before it is killed.
constexpr int commandGraceSlices = 20;

bool Fail(Printer& printer, const std::string& what, int err) {
    printer.lastError = what;
    if (err != 0) printer.lastError += std::string(": ") + std::strerror(err);
    if (printer.jobFailure.empty()) printer.jobFailure = printer.lastError;
    return false;
}

// How a command or the converter ended is why its job failed, even when a write met its closed
// pipe first.
bool FailAtEnd(Printer& printer, const std::string& what, int err = 0) {
    Fail(printer, what, err);
    printer.jobFailure = printer.lastError;
    return false;
}

// One line for the job that ended, in one append so that it stays whole beside what a printer
// command writes to the same log. The log is a help, not a printer: a log that cannot be
// written changes nothing.
void LogFailedJob(Printer& printer) {
    if (printer.jobFailure.empty()) return;
    std::string cause;
    cause.swap(printer.jobFailure);
    if (printer.logPath.empty()) return;
    std::replace(cause.begin(), cause.end(), '\n', ' ');
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string(stamp) + " print job to " + printer.target + " failed: " + cause + "\n";
    int log = ::open(printer.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (log < 0) return;
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t put = ::write(log, rest.data(), rest.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(put));
    }
    ::close(log);
}

constexpr std::size_t pdfSuffixLength = 4;   // ".pdf"

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// NAME.pdf split into the folder, NAME and the suffix as the target spells it.
struct PdfName {
    std::filesystem::path folder;
    std::string stem;
    std::string suffix;
};

PdfName SplitPdfName(const std::filesystem::path& target) {
    std::string file = target.filename().string();
    PdfName name;
    name.folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    name.stem = file.substr(0, file.size() - std::min(file.size(), pdfSuffixLength));
    name.suffix = file.substr(name.stem.size());
    return name;
}

std::filesystem::path NumberedPdf(const PdfName& name, long number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%03ld", number);
    return name.folder / (name.stem + "-" + digits + name.suffix);
}

// The number of a file named NAME-NNN.pdf, or 0 for any other name.
long PdfNumberOf(const PdfName& name, const std::string& file) {
    std::string prefix = name.stem + "-";
    if (file.size() < prefix.size() + 3 + name.suffix.size()) return 0;
    if (file.compare(0, prefix.size(), prefix) != 0) return 0;
    if (file.compare(file.size() - name.suffix.size(), name.suffix.size(), name.suffix) != 0) return 0;
    std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - name.suffix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    return std::stol(digits);
}

// The command line of the job that is open, as messages name it: the printer command, or the
// converter.
std::string CommandOf(const Printer& printer) {
    if (IsPdfPrinter(printer)) return printer.pdfConverter + " -o " + printer.pdfFile;
    return printer.target.substr(1);
}

// What the shell runs: the converter's own messages go to a file of their own, to be reported
// with a failed job.
std::string ShellCommandOf(const Printer& printer) {
    if (!IsPdfPrinter(printer)) return printer.target.substr(1);
    return ShellQuoted(printer.pdfConverter) + " -o " + ShellQuoted(printer.pdfFile) + " 2>" +
           ShellQuoted(printer.pdfMessages);
}

// The converter's messages of the job that ended, its first line kept for lastError.
std::string TakePdfMessages(Printer& printer) {
    std::string first;
    if (printer.pdfMessages.empty() || printer.pdfMessages == "/dev/null") return first;
    if (std::FILE* in = std::fopen(printer.pdfMessages.c_str(), "r")) {
        char line[512];
        if (std::fgets(line, sizeof line, in) != nullptr) first = line;
        std::fclose(in);
    }
    std::error_code ignored;
    std::filesystem::remove(printer.pdfMessages, ignored);
    printer.pdfMessages.clear();
    if (!first.empty() && first.back() == '\n') first.pop_back();
    return first;
}

// A job whose converter failed leaves no empty numbered file behind.
void RemoveUnwrittenPdf(const Printer& printer) {
    std::error_code ignored;
    if (std::filesystem::file_size(printer.pdfFile, ignored) == 0 && !ignored) std::filesystem::remove(printer.pdfFile, ignored);
}

// lpt2pdf lies beside the programs that print; elsewhere it is looked for on PATH.
std::string DefaultPdfConverter() {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        std::filesystem::path beside = self.parent_path() / "lpt2pdf";
        if (std::filesystem::exists(beside, failed)) return beside.string();
    }
    return "lpt2pdf";
}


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

void DropHeld(Printer& printer) {
    printer.held.clear();
    printer.heldEnds.clear();
}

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
    DropHeld(printer);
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
    std::string command = ShellCommandOf(printer);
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

// Claims this job's numbered file by creating it empty (never over one that exists, even one
// that another program made a moment ago), then starts the converter that writes it.
bool OpenPdfJob(Printer& printer) {
    PdfName name = SplitPdfName(printer.target);
    // HXL_PRINTER=reports/standings.pdf is meant to work in a start folder without reports/ yet.
    std::error_code notMade;
    std::filesystem::create_directories(name.folder, notMade);
    if (notMade) return Fail(printer, "cannot make the folder " + name.folder.string(), notMade.value());
    long number = PdfNumberOf(name, NextPdfName(printer.target).filename().string());
    for (;; ++number) {
        std::filesystem::path file = NumberedPdf(name, number);
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            printer.pdfFile = file.string();
            break;
        }
        if (errno != EEXIST) return Fail(printer, "cannot create the PDF " + file.string(), errno);
    }
    std::string messages = (std::filesystem::temp_directory_path() / "hxl-lpt2pdf-XXXXXX").string();
    int messagesFd = mkstemp(messages.data());
    printer.pdfMessages = messagesFd >= 0 ? messages : "/dev/null";
    if (messagesFd >= 0) close(messagesFd);
    printer.isPipe = true;
    if (StartCommand(printer)) return true;
    std::error_code ignored;
    std::filesystem::remove(printer.pdfFile, ignored);
    TakePdfMessages(printer);
    return false;
}

// Straight to the descriptor (the stream's buffer is never used): a file's bytes go down at
// once, a pipe's as fast as the command reads them. False with errno set; sent counts the bytes
// that went out.
bool SendBytes(Printer& printer, std::string_view bytes, std::size_t& sent) {
    int fd = fileno(printer.handle);
    sent = 0;
    while (sent < bytes.size()) {
        if (printer.isPipe) EndIfAskedToStop(printer);
        std::string_view rest = bytes.substr(sent);
        if (FaultDue(printer.faults, FileStep::write)) {
            int err = errno;
            std::size_t part = BytesBeforeFault(printer.faults, rest.size());
            ssize_t put = part > 0 ? ::write(fd, rest.data(), part) : 0;
            if (put > 0) sent += static_cast<std::size_t>(put);
            errno = err;
            return false;
        }
        ssize_t put = ::write(fd, rest.data(), rest.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            pollfd wait{fd, POLLOUT, 0};
            poll(&wait, 1, waitSliceMs);
            continue;
        }
        if (put == 0) {
            errno = EIO;
            return false;
        }
        sent += static_cast<std::size_t>(put);
    }
    return true;
}

// One send of all that is held. A failure loses the write whose bytes it was sending and keeps
// the writes after it, each to be tried on its own terms by the next send.
bool SendHeld(Printer& printer) {
    if (printer.handle == nullptr || printer.held.empty()) return true;
    if (printer.beforeOutput) printer.beforeOutput();
    std::optional<PipeSignalGuard> guard;
    if (printer.isPipe) guard.emplace();
    std::size_t sent = 0;
    if (SendBytes(printer, printer.held, sent)) {
        DropHeld(printer);
        return true;
    }
    int err = errno;
    auto lost = std::upper_bound(printer.heldEnds.begin(), printer.heldEnds.end(), sent);
    std::size_t cut = lost == printer.heldEnds.end() ? printer.held.size() : *lost;
    printer.held.erase(0, cut);
    printer.heldEnds.erase(printer.heldEnds.begin(), lost == printer.heldEnds.end() ? lost : lost + 1);
    for (std::size_t& end : printer.heldEnds) end -= cut;
    return Fail(printer, "cannot write to the printer " + printer.target, err);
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
    printer.pdfConverter = DefaultPdfConverter();
    return printer;
}

bool IsPdfPrinter(const Printer& printer) {
    const std::string& t = printer.target;
    if (t.empty() || t.front() == '|' || t.size() < pdfSuffixLength) return false;
    std::string suffix = t.substr(t.size() - pdfSuffixLength);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    return suffix == ".pdf";
}

std::filesystem::path NextPdfName(const std::filesystem::path& pdfTarget) {
    PdfName name = SplitPdfName(pdfTarget);
    long highest = 0;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(name.folder, failed), end; !failed && it != end; it.increment(failed))
        highest = std::max(highest, PdfNumberOf(name, it->path().filename().string()));
    return NumberedPdf(name, highest + 1);
}

bool OpenPrinter(Printer& printer) {
    if (printer.handle != nullptr) return true;
    DropHeld(printer);
    if (printer.beforeOutput) printer.beforeOutput();
    if (IsPdfPrinter(printer)) return OpenPdfJob(printer);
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
    printer.held += bytes;
    printer.heldEnds.push_back(printer.held.size());
    bool pageDone = bytes.find('\f') != std::string_view::npos;
    if (!pageDone && printer.held.size() < heldByteLimit && printer.heldEnds.size() < heldWriteLimit) return true;
    return SendHeld(printer);
}

bool FlushPrinter(Printer& printer) { return SendHeld(printer); }

namespace {

// The file closed or the command's end waited for.
bool EndOpenJob(Printer& printer) {
    if (printer.beforeOutput) printer.beforeOutput();
    std::FILE* handle = printer.handle;
    printer.handle = nullptr;
    // Nothing is buffered in the stream: this only closes the file or the pipe.
    if (!printer.isPipe) {
        if (std::fclose(handle) != 0) return Fail(printer, "cannot close printer file " + printer.target, errno);
        return true;
    }
    std::fclose(handle);
    std::string command = CommandOf(printer);
    if (printer.command < 0) return Fail(printer, "printer command \"" + command + "\" was lost", 0);
    std::optional<int> status = WaitForCommand(printer);
    int waitError = errno;
    bool succeeded = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    // What the converter said about a failure goes with it.
    std::string said;
    if (IsPdfPrinter(printer)) {
        std::string messages = TakePdfMessages(printer);
        if (!messages.empty()) said = " (" + messages + ")";
        if (!succeeded) RemoveUnwrittenPdf(printer);
    }
    if (!status) return FailAtEnd(printer, "printer command \"" + command + "\" was lost", waitError);
    if (WIFEXITED(*status) && WEXITSTATUS(*status) != 0) {
        return FailAtEnd(printer, "printer command \"" + command + "\" ended with status " +
                                      std::to_string(WEXITSTATUS(*status)) + said);
    }
    if (WIFSIGNALED(*status)) {
        return FailAtEnd(printer, "printer command \"" + command + "\" was stopped by signal " +
                                      std::to_string(WTERMSIG(*status)) + said);
    }
    return true;
}

// The end of the job, as ClosePrinter gives it: the held writes go first, what the printer
// will not take of them lost one by one.
bool EndJob(Printer& printer) {
    if (printer.handle == nullptr) return true;
    bool allSent = true;
    while (!SendHeld(printer)) allSent = false;
    bool ended = EndOpenJob(printer);
    return ended && allSent;
}

}  // namespace

bool ClosePrinter(Printer& printer) {
    bool ended = EndJob(printer);
    LogFailedJob(printer);
    return ended;
}
