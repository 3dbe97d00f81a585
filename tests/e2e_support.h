#pragma once
// A small driver for end-to-end runs of the real programs: each session is a detached tmux
// server of its own (own socket), so tests never see each other's panes or the user's tmux.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

struct CommandResult {
    int status = -1;   // exit status of the shell, -1 when it could not run
    std::string output;
};
CommandResult RunCommand(const std::string& commandLine);
std::string ShellQuote(std::string_view text);
bool TmuxAvailable();

struct SessionOptions {
    int width = 80;
    int height = 25;
    std::filesystem::path workDir;
    std::vector<std::pair<std::string, std::string>> environment;
    std::string command;   // a shell command line
};

struct CursorPosition {
    int row = 0;   // 1-based, as the program counts
    int col = 0;
    bool operator==(const CursorPosition&) const = default;
};

struct TmuxSession {
    std::string socket;
    std::filesystem::path configFile;
    bool started = false;
    TmuxSession();
    ~TmuxSession();   // kills the session's server
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
};

// The pane stays after its command has ended, so the last screen and the exit status remain.
bool StartSession(TmuxSession& session, const SessionOptions& options);
// A tmux command against the session's window, e.g. "resize-window -x 80 -y 25".
CommandResult Tmux(const TmuxSession& session, const std::string& arguments);

// Named keys as tmux spells them: "Enter", "Right", "BSpace", "Escape", "F1", "C-c" ...
void SendKeys(const TmuxSession& session, const std::vector<std::string>& keys);
void SendText(const TmuxSession& session, std::string_view text);   // typed literally
void ResizeWindow(const TmuxSession& session, int width, int height);

std::vector<std::string> CapturePane(const TmuxSession& session);   // one string per row
std::string PaneRow(const TmuxSession& session, int row);           // 1-based, "" past the end
CursorPosition PaneCursor(const TmuxSession& session);
int PanePid(const TmuxSession& session);
// nullopt while the pane's command still runs, when a signal killed it, or while tmux has not
// yet reaped it (tmux 3.3 can lag behind by seconds there).
std::optional<int> PaneExitStatus(const TmuxSession& session);

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
bool WaitForText(const TmuxSession& session, std::string_view text, std::chrono::milliseconds timeout = 5s);
bool WaitForCursor(const TmuxSession& session, CursorPosition where, std::chrono::milliseconds timeout = 5s);
// The window has rung its bell since the session started.
bool WaitForBell(const TmuxSession& session, std::chrono::milliseconds timeout = 5s);
std::optional<int> WaitForExit(const TmuxSession& session, std::chrono::milliseconds timeout = 5s);
// Columns col .. col+length-1 (1-based) of a captured row, whose text is UTF-8.
std::string ColumnText(const std::string& row, int col, int length);

// All rows and the history before them, joined by newlines: for text searches and failure messages.
std::string ScreenDump(const TmuxSession& session);
