// SIGINT, SIGTERM and SIGHUP end the program through the same road as an abort report, so the
// terminal is always given back. The handler only notes the signal; the key reader acts on it.
#include "platform/terminal_backend.h"
#include "platform/terminal_state.h"

namespace {

constexpr std::array<int, 3> caughtSignals{SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing else, so this one flag is the process's.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signo) { pendingSignal = signo; }

}  // namespace

void CatchSignals(TerminalState& state) {
    struct sigaction action{};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: a waiting read returns at once
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
        sigaction(caughtSignals[i], &action, &state.previousActions[i]);
    }
    state.signalsCaught = true;
}

void ReleaseSignals(TerminalState& state) {
    if (!state.signalsCaught) return;
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
        sigaction(caughtSignals[i], &state.previousActions[i], nullptr);
    }
    state.signalsCaught = false;
}

int PendingSignal() { return pendingSignal; }

int PendingStopSignal() { return PendingSignal(); }
