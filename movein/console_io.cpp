#include "movein/console_io.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>

#include "platform/program_end.h"

namespace {

constexpr std::array<int, 3> caughtSignals{SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing else, so this one flag is the process's.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signo) { pendingSignal = signo; }

// Takes one key with the terminal in single-key, no-echo mode. A signal while waiting restores
// the terminal before the program ends, so the shell gets its line editing back.
void WaitForKey() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios single = saved;
    single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    single.c_cc[VMIN] = 1;
    single.c_cc[VTIME] = 0;

    std::array<struct sigaction, caughtSignals.size()> previous{};
    struct sigaction action{};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: the waiting read returns at once
    pendingSignal = 0;
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) sigaction(caughtSignals[i], &action, &previous[i]);
    tcsetattr(STDIN_FILENO, TCSANOW, &single);

    // An extended key arrives as several bytes at once; one read takes them all as one key.
    std::array<char, 32> bytes{};
    while (pendingSignal == 0) {
        ssize_t got = ::read(STDIN_FILENO, bytes.data(), bytes.size());
        if (got >= 0 || errno != EINTR) break;
    }

    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) sigaction(caughtSignals[i], &previous[i], nullptr);
    if (int signo = pendingSignal; signo != 0) {
        std::cout << '\n';
        EndProgram(128 + signo, {"movein: stopped by signal " + std::to_string(signo)});
    }
}

void WaitForLine() {
    std::string line;
    std::getline(std::cin, line);
}

}  // namespace

InstallerIo ConsoleInstallerIo() {
    const bool screenIsTerminal = isatty(STDOUT_FILENO) != 0;
    const bool keyboardIsTerminal = isatty(STDIN_FILENO) != 0;
    InstallerIo io;
    io.clearScreen = [screenIsTerminal] {
        if (screenIsTerminal) std::cout << "\x1b[H\x1b[2J" << std::flush;
    };
    io.showAt = [screenIsTerminal](int row, const std::string& text) {
        if (screenIsTerminal) std::cout << "\x1b[" << row << ";1H";
        std::cout << text << '\n' << std::flush;
    };
    io.show = [](const std::string& text) { std::cout << text << '\n' << std::flush; };
    io.pause = [keyboardIsTerminal] {
        std::cout << pausePrompt << std::flush;
        if (keyboardIsTerminal) {
            WaitForKey();
        } else {
            WaitForLine();
        }
        std::cout << '\n' << std::flush;
    };
    return io;
}
