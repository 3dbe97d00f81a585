#pragma once
// Holds the signals that end a program from the keyboard or from outside (interrupt, quit,
// hangup, terminate) while a game's results are written, so that a run stopped that way stops
// between two games and never halfway through one. A signal that came meanwhile takes effect
// when the hold ends.
#include <signal.h>

struct SignalHold {
    sigset_t previous{};
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
};
