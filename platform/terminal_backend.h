#pragma once
// The real terminal under the program: curses mirrors the 80 x 25 buffer, decodes the keyboard
// into PC keys and rings the bell. Only platform/terminal_*.cpp see curses itself.
#include <cstdio>
#include <memory>
#include <optional>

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
};

// Takes over the terminal. Throws std::runtime_error when curses cannot drive it.
void StartTerminal(TerminalBackend& terminal, const TerminalOptions& options = {});
// Gives the terminal back as it was found; does nothing when it is not started.
void StopTerminal(TerminalBackend& terminal);
// The signal (SIGINT, SIGTERM, SIGHUP) that has asked the program to end, 0 while none has: for
// the waits outside the key reader, such as the one for a printer command.
int PendingStopSignal();
