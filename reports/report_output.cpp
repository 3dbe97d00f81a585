#include "reports/report_output.h"

#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr std::string_view printingStatus = "Printing...";
constexpr std::string_view noPowerToPrinter = "*** ERROR *** No Power To Printer";
constexpr std::string_view lineEnd = "\r\n";

// The failed step is skipped: the user hears of it, and the status line is put back for the
// steps that follow.
void ReportFailedStep(PrintJob& job) {
    Console& console = job.app.console;
    ++job.failedSteps;
    ClearRows(console, 25, 25);
    ShowMessage(console, noPowerToPrinter);
    PromptOnRow25(console, printingStatus);
}

// The printer holds each step and sends a page at a time, so that a failure is met by the step
// that sends, not by the step whose bytes were lost. Each failed send loses one step: the message
// is shown for it, and the steps held after it are sent again only then, as they would have gone
// out one by one after the message. The same messages appear, one for each step the printer did
// not take, in the same order; only later, at the page's end.
void SendHeldSteps(PrintJob& job, bool sent) {
    while (!sent) {
        ReportFailedStep(job);
        sent = FlushPrinter(job.app.printer);
    }
}

void SendStep(PrintJob& job, std::string_view bytes) {
    Printer& printer = job.app.printer;
    // A printer that did not open fails the step at once: nothing is held for it.
    if (printer.handle == nullptr && !OpenPrinter(printer)) {
        ReportFailedStep(job);
        return;
    }
    SendHeldSteps(job, PrinterWrite(printer, bytes));
}

void SendControl(PrintJob& job, char code) {
    std::string bytes(1, code);
    bytes += lineEnd;
    SendStep(job, bytes);
}

}  // namespace

int ChooseDevice(Organizer& app) { return MenuBar(app.console, app.config, deviceMenu); }

void ShowPrintingStatus(Organizer& app) {
    PromptOnRow25(app.console, printingStatus);
}

PrintJob ArmPrinterErrors(Organizer& app) {
    PrintJob job{app, normalLineWidth, 0, {}};
    // The status line reaches the terminal through the printer's hook (see Organizer) before the
    // program may have to wait for the printer. A printer that does not open is not reported
    // here: the first output step meets it.
    OpenPrinter(app.printer);
    return job;
}

void DisarmPrinterErrors(PrintJob& job) {
    // A printer command may take its time to end: meanwhile row 25 says that printing goes on
    // (the printer's hook has put it on the terminal). The last page's steps are sent first, so
    // that each step it loses is told apart from the end of the job.
    SendHeldSteps(job, FlushPrinter(job.app.printer));
    if (!ClosePrinter(job.app.printer)) ReportFailedStep(job);
}

void AppendPrinterLineBytes(std::string& bytes, std::string_view text, int lineWidth) {
    if (lineWidth < 1) lineWidth = normalLineWidth;
    // A text no longer than the width cannot reach the edge, whatever control codes it holds:
    // the usual case, and the one long listings meet line after line.
    if (text.size() <= static_cast<std::size_t>(lineWidth)) {
        bytes += text;
        bytes += lineEnd;
        return;
    }
    bytes.reserve(bytes.size() + text.size() + lineEnd.size() * (2 + text.size() / static_cast<std::size_t>(lineWidth)));
    int column = 0;
    for (char c : text) {
        bool takesColumn = static_cast<unsigned char>(c) >= 32;
        if (takesColumn && column == lineWidth) {
            bytes += lineEnd;
            column = 0;
        }
        bytes += c;
        if (takesColumn) ++column;
    }
    bytes += lineEnd;
}

std::string PrinterLineBytes(std::string_view text, int lineWidth) {
    std::string bytes;
    AppendPrinterLineBytes(bytes, text, lineWidth);
    return bytes;
}

// The job's one buffer for a line's bytes, so that a long listing makes no string a line.
void PrintLine(PrintJob& job, std::string_view text) {
    job.lineBytes.clear();
    AppendPrinterLineBytes(job.lineBytes, text, job.lineWidth);
    SendStep(job, job.lineBytes);
}

void SetWidePrint(PrintJob& job) {
    job.lineWidth = wideLineWidth;
    SendControl(job, '\x0F');
}

void SetNormalPrint(PrintJob& job) {
    job.lineWidth = normalLineWidth;
    SendControl(job, '\x12');
}

void FormFeed(PrintJob& job) { SendControl(job, '\x0C'); }
