#include "platform/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>

#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/program_end.h"
#include "platform/terminal_state.h"
// After curses itself; it defines a macro for every terminfo capability, so it comes last.
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace {

// A waiting read wakes this often to see whether a signal has asked the program to end.
constexpr int keyWaitMs = 100;
// An empty poll waits this long, so that a loop polling for keys does not spin the processor.
constexpr int pollWaitMs = 10;
// A lone Escape is a key of its own; waiting longer for a sequence behind it would stall input.
constexpr int escapeDelayMs = 25;

TerminalState& Started(TerminalBackend& terminal) {
    if (!terminal.state) throw std::logic_error("terminal used before StartTerminal");
    set_term(terminal.state->screen);
    return *terminal.state;
}

void EndIfSignalled() {
    if (int signo = PendingSignal()) throw ProgramEnd{128 + signo, {}};
}

// A terminal that has gone away answers every read at once; the program ends as on SIGHUP
// instead of spinning on it (the hangup signal itself may have gone to a parent shell).
void EndIfHungUp(const TerminalState& state) {
    pollfd fd{state.inputFd, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw ProgramEnd{128 + SIGHUP, {}};
    }
}

// One read from curses: nullopt when nothing arrived in time, or when what arrived was no key
// (a resize repaints the screen and is not passed on, nor is a key typed while the terminal is
// too small).
std::optional<Key> ReadOnce(TerminalState& state, const ScreenBuffer& screen, int waitMs, bool& gotInput) {
    EndIfSignalled();
    wtimeout(stdscr, waitMs);
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    gotInput = kind != ERR;
    if (kind == ERR) {
        EndIfHungUp(state);
        return std::nullopt;
    }
    if (kind == KEY_CODE_YES && ch == static_cast<wint_t>(KEY_RESIZE)) {
        NoteResize(state);
        PaintScreen(state, screen);
        return std::nullopt;
    }
    // While the notice stands in for the screen the user cannot see what a key would act on,
    // so keys are dropped; ^C and the signals still end the program.
    if (state.tooSmall) return std::nullopt;
    return DecodeKey(kind, ch, state.utf8);
}

constexpr const char* workingTypes =
    "run it in a terminal such as TERM=xterm-256color, screen-256color (tmux) or linux (the console)";

// Asks terminfo about the type before curses takes the terminal, so that a type curses cannot
// drive is refused with a sentence instead of a broken screen or curses' own exit.
void CheckTerminalType(const char* type, int outFd) {
    if (type == nullptr || *type == '\0') throw TerminalRefused(std::string("TERM is not set; ") + workingTypes);
    const std::string quoted = std::string("\"") + type + "\"";
    TERMINAL* previous = cur_term;
    int result = 0;
    if (setupterm(type, outFd, &result) != OK) {
        set_curterm(previous);
        if (result == 1) throw TerminalRefused("the terminal " + quoted + " is a hardcopy terminal; " + workingTypes);
        throw TerminalRefused("the terminal type " + quoted + " is not known here (no terminfo entry); " +
                              workingTypes);
    }
    char* cup = tigetstr(const_cast<char*>("cup"));
    bool placesCursor = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    set_curterm(previous);
    if (!placesCursor) throw TerminalRefused("the terminal " + quoted + " cannot place the cursor; " + workingTypes);
}

bool NoColorWanted(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TerminalBackend::TerminalBackend() = default;
TerminalBackend::~TerminalBackend() { StopTerminal(*this); }

void StartTerminal(TerminalBackend& terminal, const TerminalOptions& options) {
    if (terminal.state) return;
    const char* type = options.terminalType ? options.terminalType : std::getenv("TERM");
    CheckTerminalType(type, fileno(options.out));
    auto state = std::make_unique<TerminalState>();
    state->noColor = NoColorWanted(options.noColor ? options.noColor : std::getenv("NO_COLOR"));
    // Only the character type: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    state->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Installed before curses starts, so that curses leaves these signals to us.
    if (options.catchSignals) CatchSignals(*state);
    state->inputFd = fileno(options.in);
    state->screen = newterm(type, options.out, options.in);
    if (state->screen == nullptr) {
        ReleaseSignals(*state);
        throw TerminalRefused(std::string("cannot drive the terminal \"") + type + "\"; " + workingTypes);
    }
    set_term(state->screen);
    set_escdelay(escapeDelayMs);
    cbreak();   // not raw: ^C still raises SIGINT
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    curs_set(1);
    StartColors(*state);
    NoteResize(*state);
    terminal.state = std::move(state);
}

void StopTerminal(TerminalBackend& terminal) {
    if (!terminal.state) return;
    TerminalState& state = *terminal.state;
    set_term(state.screen);
    endwin();
    delscreen(state.screen);
    ReleaseSignals(state);
    terminal.state.reset();
    for (const std::string& line : terminal.linesAfterEnd) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    terminal.linesAfterEnd.clear();
}

Key TerminalBackend::WaitKey(const ScreenBuffer& screen) {
    TerminalState& s = Started(*this);
    PaintScreen(s, screen);
    for (;;) {
        bool gotInput = false;
        if (auto key = ReadOnce(s, screen, keyWaitMs, gotInput)) return *key;
    }
}

std::optional<Key> TerminalBackend::PollKey(const ScreenBuffer& screen) {
    TerminalState& s = Started(*this);
    PaintScreen(s, screen);
    int waitMs = pollWaitMs;
    for (;;) {
        bool gotInput = false;
        if (auto key = ReadOnce(s, screen, waitMs, gotInput)) return key;
        if (!gotInput) return std::nullopt;
        waitMs = 0;   // something arrived that was no key; look once more for one behind it
    }
}

void TerminalBackend::DiscardTypeAhead() {
    Started(*this);
    flushinp();
}

void TerminalBackend::Beep() {
    Started(*this);
    beep();
}

void TerminalBackend::Present(const ScreenBuffer& screen) { PaintScreen(Started(*this), screen); }
