// organizer: the interactive program. All the work is in the libraries; this only connects the
// real terminal, drives and printer and hands the terminal back on every way out.
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/terminal_backend.h"
#include "shell/command_line.h"
#include "shell/organizer.h"
#include "shell/startup.h"

namespace {

// Abort reports belong to the program's own screen output; file error reports are diagnostics.
void PrintReport(const ProgramEnd& end) {
    std::ostream& stream = end.status == exitAbort ? std::cout : std::cerr;
    for (const std::string& line : end.report) stream << line << '\n';
    stream.flush();
}

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<int> answered = AnswerCommandLine({argv + std::min(argc, 1), argv + argc}, std::cout, std::cerr)) {
        return *answered;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "organizer: must be run in a terminal (standard input and output)\n";
        return 1;
    }
    // A file-size limit must not kill the program in the middle of a write: ignored, the signal
    // leaves the write to fail (EFBIG) like one on a full disk, which the transaction survives.
    std::signal(SIGXFSZ, SIG_IGN);
    TerminalBackend terminal;
    try {
        std::filesystem::path startDir = std::filesystem::current_path();
        DosFiles files = DosFilesFromEnvironment(startDir);
        files.writes.program = "organizer";
        Printer printer = PrinterFromEnvironment(startDir);
        printer.pendingStopSignal = PendingStopSignal;
        StartTerminal(terminal);
        Console console{{}, terminal};
        Organizer app{console, files, printer};
        try {
            RunOrganizer(app);
        } catch (const ProgramEnd&) {
            // A report ended by a file error keeps what it printed up to there, as it would have
            // had the printer not held its page.
            while (!FlushPrinter(printer)) {
            }
            throw;
        }
        StopTerminal(terminal);
        return 0;
    } catch (const TerminalRefused& refused) {
        std::cerr << "organizer: " << refused.what() << '\n';
        return 1;
    } catch (const ProgramEnd& end) {
        StopTerminal(terminal);
        PrintReport(end);
        return end.status;
    } catch (const std::exception& error) {
        StopTerminal(terminal);
        std::cerr << "organizer: internal error: " << error.what() << '\n';
        return 3;
    }
}
