/*
 * Drives a terminal program from outside by running the tmux command line through a shell and
 * reading back what tmux prints. StartSession writes the config file and launches a detached
 * server; afterwards Tmux carries keys in and brings screen text, cursor, pid and exit status out.
 * The wait functions poll those readers until a condition holds or the time is up. Nothing is
 * cached, so two reads in a row may see different screens.
 */
#include "e2e_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Names the session in new-session and serves as the -t target afterwards; one fixed name is
// enough because the sockets differ.
constexpr const char* windowTarget = "hxl";

// The socket selects the server, so a command without this prefix would reach another tmux. -u
// makes tmux use UTF-8, which ColumnText relies on.
std::string TmuxPrefix(const TmuxSession& session) {
    return "tmux -u -L " + ShellQuote(session.socket) + " -f " + ShellQuote(session.configFile.string()) + " ";
}

std::string TargetOption() { return std::string(" -t ") + windowTarget; }

}  // namespace

// The redirection binds to the last command of a compound line; earlier ones keep their own
// stderr.
CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
    std::FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), got);
    // The output is read to its end first, since closing the pipe early could break a command that
    // is still writing.
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // A single quote can't stand inside single quotes, so the text is closed, an escaped quote
        // added and the text reopened: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

bool TmuxAvailable() { return RunCommand("tmux -V").status == 0; }

TmuxSession::TmuxSession() {
    // The pid separates test processes, the counter the sessions within one: process 4711 gets
    // hxl-e2e-4711-0, then hxl-e2e-4711-1.
    static std::atomic<int> counter{0};
    socket = "hxl-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    configFile = std::filesystem::temp_directory_path() / (socket + ".conf");
}

TmuxSession::~TmuxSession() {
    if (started) RunCommand(TmuxPrefix(*this) + "kill-server");
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(configFile, ignored);
}

bool StartSession(TmuxSession& session, const SessionOptions& options) {
    {
        // The inner block closes the stream, so the settings are on disk before tmux reads them.
        std::ofstream config(session.configFile);
        config << "set -g remain-on-exit on\n"   // keeps the last screen and the exit status
               << "set -g status off\n"          // all rows belong to the program
               << "set -g history-limit 100\n";
    }
    std::string command = "env";
    for (const auto& [name, value] : options.environment) command += " " + ShellQuote(name + "=" + value);
    // Left unquoted so the shell splits it into words. In a compound command such as a; b, env
    // would set the variables for a alone.
    command += " " + options.command;
    std::string line = TmuxPrefix(session) + "new-session -d -s " + windowTarget +
                       " -x " + std::to_string(options.width) + " -y " + std::to_string(options.height) +
                       " -c " + ShellQuote(options.workDir.string()) + " " + ShellQuote(command);
    CommandResult result = RunCommand(line);
    // Success means the session exists, not that the program has drawn anything yet; callers wait
    // for text.
    session.started = result.status == 0;
    return session.started;
}

CommandResult Tmux(const TmuxSession& session, const std::string& arguments) {
    return RunCommand(TmuxPrefix(session) + arguments);
}

void SendKeys(const TmuxSession& session, const std::vector<std::string>& keys) {
    std::string line = "send-keys" + TargetOption();
    for (const std::string& key : keys) line += " " + ShellQuote(key);
    Tmux(session, line);
}

void SendText(const TmuxSession& session, std::string_view text) {
    // With -l the word Enter is typed as five letters instead of pressing the key.
    Tmux(session, "send-keys -l" + TargetOption() + " " + ShellQuote(text));
}

void ResizeWindow(const TmuxSession& session, int width, int height) {
    Tmux(session, "resize-window" + TargetOption() + " -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::vector<std::string> CapturePane(const TmuxSession& session) {
    // -J keeps trailing spaces, which fixed-width comparisons need, but joins wrapped lines into
    // one row, shifting the numbers of the rows below.
    CommandResult result = Tmux(session, "capture-pane -p -J" + TargetOption());
    std::vector<std::string> rows;
    std::istringstream lines(result.output);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
}

std::string PaneRow(const TmuxSession& session, int row) {
    std::vector<std::string> rows = CapturePane(session);
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    return rows[static_cast<std::size_t>(row - 1)];
}

CursorPosition PaneCursor(const TmuxSession& session) {
    CommandResult result = Tmux(session, "display-message -p" + TargetOption() + " '#{cursor_y} #{cursor_x}'");
    CursorPosition where;
    std::istringstream in(result.output);
    // tmux counts from 0, so "7 46" becomes row 8, column 47. Unreadable output leaves column 0,
    // which no real position has.
    if (in >> where.row >> where.col) {
        ++where.row;
        ++where.col;
    }
    return where;
}

int PanePid(const TmuxSession& session) {
    CommandResult result = Tmux(session, "display-message -p" + TargetOption() + " '#{pane_pid}'");
    try {
        return std::stoi(result.output);
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<int> PaneExitStatus(const TmuxSession& session) {
    CommandResult result = Tmux(session, "display-message -p" + TargetOption() + " '#{pane_dead} #{pane_dead_status}'");
    std::istringstream in(result.output);
    int dead = 0;
    int status = 0;
    // An error text from tmux fails the integer read too, and so looks like a program still
    // running.
    if (!(in >> dead) || dead != 1) return std::nullopt;
    // The pane reads as dead as soon as its terminal closes; the status follows once tmux has
    // reaped the process (and never comes for a process killed by a signal).
    if (!(in >> status)) return std::nullopt;
    return status;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the deadline, so the condition runs at least once even with a zero
        // timeout.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool WaitForText(const TmuxSession& session, std::string_view text, std::chrono::milliseconds timeout) {
    // The dump includes the history, so text that has scrolled off still matches; text spanning
    // two rows does not.
    return WaitUntil([&] { return ScreenDump(session).find(text) != std::string::npos; }, timeout);
}

bool WaitForCursor(const TmuxSession& session, CursorPosition where, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return PaneCursor(session) == where; }, timeout);
}

bool WaitForBell(const TmuxSession& session, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            CommandResult result = Tmux(session, "display-message -p" + TargetOption() + " '#{window_bell_flag}'");
            return result.output.starts_with("1");
        },
        timeout);
}

std::optional<int> WaitForExit(const TmuxSession& session, std::chrono::milliseconds timeout) {
    std::optional<int> status;
    // The last poll's result is kept, so a timeout returns nullopt.
    WaitUntil([&] { return (status = PaneExitStatus(session)).has_value(); }, timeout);
    return status;
}

// With the history: when a pane dies after its program used the alternate screen, tmux scrolls
// the top row of the restored screen into the history.
std::string ScreenDump(const TmuxSession& session) {
    return Tmux(session, "capture-pane -p -J -S -" + TargetOption()).output;
}

// A captured row holds one character per column; frame characters take several UTF-8 bytes.
std::string ColumnText(const std::string& row, int col, int length) {
    std::string text;
    int column = 1;
    for (std::size_t at = 0; at < row.size() && column < col + length;) {
        std::size_t size = 1;
        // Where char is signed, lead bytes would be negative and fail the comparisons below.
        unsigned char lead = static_cast<unsigned char>(row[at]);
        if (lead >= 0xF0) size = 4;
        else if (lead >= 0xE0) size = 3;
        else if (lead >= 0xC0) size = 2;
        // For a row of one 3-byte frame character, a space and "ab", col 3 and length 2 skip 4
        // bytes and return "ab". A row that ends early gives a shorter text, without padding.
        if (column >= col) text += row.substr(at, size);
        at += size;
        ++column;
    }
    return text;
}
