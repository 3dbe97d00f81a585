#pragma once
// The real terminal under the program: curses mirrors the 80 x 25 buffer, decodes the keyboard
// into PC keys and rings the bell. Only platform/terminal_*.cpp see curses itself.
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/console.h"

struct TerminalState;   // curses screen, shadow copy of the buffer, colour pairs

struct TerminalBackend : ConsoleBackend {
    std::unique_ptr<TerminalState> state;   // empty while the terminal is not started

    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    Key WaitKey(const ScreenBuffer& screen) override;
    std::optional<Key> PollKey(const ScreenBuffer& screen) override;
    void DiscardTypeAhead() override;
    void Beep() override;
    void Present(const ScreenBuffer& screen) override;
};

struct TerminalOptions {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    const char* terminalType = nullptr;   // nullptr: $TERM
    bool catchSignals = true;             // SIGINT, SIGTERM and SIGHUP end the program cleanly
    const char* noColor = nullptr;        // nullptr: $NO_COLOR; any value but "" draws monochrome
};

// A terminal the program cannot run on: TERM unset, a type without a terminfo entry, or one that
// cannot place the cursor. what() is the sentence for the user, with a type that works.
struct TerminalRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes over the terminal. Throws TerminalRefused, before anything is sent to the terminal,
// when curses cannot drive it.
void StartTerminal(TerminalBackend& terminal, const TerminalOptions& options = {});
// Gives the terminal back as it was found, then prints linesAfterEnd on standard error; does
// nothing when it is not started.
void StopTerminal(TerminalBackend& terminal);
// The signal (SIGINT, SIGTERM, SIGHUP) that has asked the program to end, 0 while none has: for
// the waits outside the key reader, such as the one for a printer command.
int PendingStopSignal();
