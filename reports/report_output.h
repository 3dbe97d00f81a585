#pragma once
// What every report shares: the Screen/Printer choice, the "Printing..." status line, and the
// print job through which every printed line and printer control code goes.
//
// A printed report is one print job:
//
//   ShowPrintingStatus(app);
//   PrintJob job = ArmPrinterErrors(app);      // opens the printer
//   PrintLine(job, " ");
//   ...
//   FormFeed(job);
//   DisarmPrinterErrors(job);                  // closes it
//
// Each PrintLine and each control code is one output step. A step that the printer does not take
// (switched off, out of paper, a printer file that cannot be opened or written) shows
// "*** ERROR *** No Power To Printer" on row 25, waits for Return, puts "Printing..." back and
// is skipped; the report goes on with its next step, so it always runs to its end and shows the
// message once for every step that failed. A printer that could not be opened is tried again at
// every step, so one that comes back takes the rest of the report. The printer sends a page at a
// time (see platform/printer.h): a step that is lost is told of when its page is sent, and the
// messages come in a row there, one for each lost step, where unheld steps would have shown them
// one at a time.
#include <string>
#include <string_view>

#include "shell/organizer.h"

inline constexpr int reportScreen = 1;
inline constexpr int reportPrinter = 2;

inline constexpr int normalLineWidth = 80;
inline constexpr int wideLineWidth = 136;

// The Screen/Printer menu bar; 1 = screen, 2 = printer. There is no way to cancel it.
int ChooseDevice(Organizer& app);
// Row 25 blanked from column 1, then "Printing..." at its start; it stays while printing goes on.
void ShowPrintingStatus(Organizer& app);

struct PrintJob {
    Organizer& app;
    int lineWidth = normalLineWidth;   // the printer's line width, 80 or 136
    int failedSteps = 0;               // output steps the printer did not take
    std::string lineBytes;             // the bytes of the line being printed
};

PrintJob ArmPrinterErrors(Organizer& app);
// Closes the printer; a printer that fails to take the end of the job counts as one more failed
// step.
void DisarmPrinterErrors(PrintJob& job);

// The text and CR LF, wrapped to the line width as the printer port does it: a text longer than
// the width goes out with CR LF after every lineWidth characters, so 100 characters at width 80
// leave as 80, CR LF, 20, CR LF. A text of exactly the width gets no extra line end. Only
// characters from code 32 up take a column. Reports set the width before they print long lines.
void PrintLine(PrintJob& job, std::string_view text);
// Width 136 and condensed print (character 15, then a line end).
void SetWidePrint(PrintJob& job);
// Width 80 and condensed print off (character 18, then a line end).
void SetNormalPrint(PrintJob& job);
// Character 12, then a line end.
void FormFeed(PrintJob& job);

// The bytes PrintLine sends for a text at a line width; Append... adds them to bytes.
std::string PrinterLineBytes(std::string_view text, int lineWidth);
void AppendPrinterLineBytes(std::string& bytes, std::string_view text, int lineWidth);
