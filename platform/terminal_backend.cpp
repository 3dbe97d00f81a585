#include "platform/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>

#include <clocale>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/program_end.h"
#include "platform/terminal_state.h"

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

}  // namespace

TerminalBackend::TerminalBackend() = default;
TerminalBackend::~TerminalBackend() { StopTerminal(*this); }

void StartTerminal(TerminalBackend& terminal, const TerminalOptions& options) {
    if (terminal.state) return;
    auto state = std::make_unique<TerminalState>();
    // Only the character type: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    state->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Installed before curses starts, so that curses leaves these signals to us.
    if (options.catchSignals) CatchSignals(*state);
    state->inputFd = fileno(options.in);
    state->screen = newterm(options.terminalType, options.out, options.in);
    if (state->screen == nullptr) {
        ReleaseSignals(*state);
        const char* type = options.terminalType ? options.terminalType : std::getenv("TERM");
        throw std::runtime_error(std::string("cannot drive a terminal of type \"") + (type ? type : "") + "\"");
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
