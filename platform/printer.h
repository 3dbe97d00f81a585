#pragma once
// LPT1: on a host. HXL_PRINTER names a file that each report is appended to (a relative name is
// in the start folder), or "|command" to pipe each report to that command (e.g. "|lp"): the
// command starts at OpenPrinter and must end with status 0 at ClosePrinter, or the printer has
// failed. Its output and error output are appended to PRINTER.LOG in the start folder, never
// to the screen. Unset or empty, reports are appended to LPT1.TXT in the start folder. A file
// name that ends in ".pdf" (any case) is a PDF printer: each report is piped to the lpt2pdf
// converter, which writes the next free one of NAME-001.pdf, NAME-002.pdf, ... beside it (NAME
// is the name without ".pdf"), in a folder that is made when it is missing; a numbered file
// that exists is never written over. A plain printer file's folder is not made: a name that
// cannot be opened is a printer that is off. A print job runs from OpenPrinter to ClosePrinter;
// one that failed anywhere adds one line to PRINTER.LOG at its end: the time, the target and
// the cause (for a command or the converter its exit status, which says more than the write
// that met its closed pipe). The screen only ever learns that a step failed. Bytes go out
// as given (CR LF and the control codes are the caller's), a page at a time: what is written is
// held and sent in one go by the write that holds a form feed, by one that takes the held bytes
// past heldByteLimit (or their count of writes past heldWriteLimit), by FlushPrinter and by
// ClosePrinter. A send that fails loses one write, the one whose bytes it was sending (the bytes
// before the failure are gone to the printer, the rest of that write is dropped); the writes held
// after it stay held for the next send, so that a printer that comes back takes them and one that
// stays off fails each of them in turn, as it would have failed each unheld write. A command that
// stops reading fails the send instead of ending the program. While the program waits for a command (a full pipe, or its end), a signal that asks
// the program to end (see pendingStopSignal) is passed on to the command and ends the program.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/file_faults.h"

// Held bytes are sent once they pass either bound, so that a long report keeps little in memory.
inline constexpr std::size_t heldByteLimit = 64 * 1024;
inline constexpr std::size_t heldWriteLimit = 1024;

struct Printer {
    std::string target;          // file path, "|command", or NAME.pdf
    std::FILE* handle = nullptr; // the file, or the write end of the command's pipe
    bool isPipe = false;         // the open job goes down a pipe (a command, or the converter)
    pid_t command = -1;          // the running printer command
    std::string logPath;         // where the command's output goes; empty: nowhere
    std::string lastError;       // why the last open, write or close failed
    std::string jobFailure;      // why the print job under way failed first; empty: it has not
    // The signal that asks the program to end, 0 while none has arrived; nullptr: never asked.
    int (*pendingStopSignal)() = nullptr;
    std::string pdfConverter;    // for NAME.pdf: the lpt2pdf program to run
    std::string pdfFile;         // for NAME.pdf: the numbered file of the open (or last) job
    std::string pdfMessages;     // the converter's standard error, kept off the program's screen
    // Called before the printer is opened, written or closed, any of which may wait on a slow
    // printer or command: the organizer brings the terminal up to date here, so that "Printing..."
    // is shown meanwhile. Empty: nothing.
    std::function<void()> beforeOutput;
    std::string held;                    // bytes written and not yet sent
    std::vector<std::size_t> heldEnds;   // where each held write ends in held
    FileFaults* faults = nullptr;        // a test's planned failures of sends; none in the program
};

// True for a target that is a file name ending in ".pdf".
bool IsPdfPrinter(const Printer& printer);
// The numbered name that comes after every NAME-NNN.pdf that exists beside NAME.pdf, NNN of at
// least three digits, counted from 001.
std::filesystem::path NextPdfName(const std::filesystem::path& pdfTarget);

// The PDF converter is the lpt2pdf beside the running program, or the one on PATH.
Printer PrinterFromEnvironment(const std::filesystem::path& startDir);
// Each returns false and sets lastError on failure; nothing is swallowed. PrinterWrite and
// FlushPrinter return false when the send they made lost a write (this one or one held before
// it): one write each time, so that a caller that counts its writes can count the lost ones by
// calling FlushPrinter again until it succeeds. ClosePrinter sends all that is held (losing what
// the printer will not take), ends the print job, also one whose printer never opened, and logs
// its failure; a log that cannot be written is passed over.
bool OpenPrinter(Printer& printer);
bool PrinterWrite(Printer& printer, std::string_view bytes);
bool FlushPrinter(Printer& printer);
bool ClosePrinter(Printer& printer);
