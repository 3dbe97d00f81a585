/*
 * Runs the records choice of the menu: showing the book, printing it, or clearing it. Showing and
 * printing walk ready-made page lists and only place the texts, reading the book in memory and not
 * the file. Clearing is the one path that writes, and it keeps the book in memory in line with
 * what the file holds.
 */
#include "records/record_book_menu.h"

#include "records/record_book_io.h"
#include "records/record_book_lines.h"
#include "reports/report_output.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// The value line below a title, in the normal colours.
void ShowRecordLine(Organizer& app, RecordRef ref, int row) {
    RecordValueLine line = ScreenRecordLine(app.recordBook, ref);
    if (line.none) {
        // The flag is tested first because the value and holder are not filled in for an empty
        // entry.
        PrintAt(app.console, "None", row, 3);
        return;
    }
    PrintAt(app.console, line.value, row, 1);
    PrintAt(app.console, line.holder, row, line.holderColumn);
}

// The entry's line, then the empty line that follows each one.
void PrintRecordLine(PrintJob& job, const RecordBook& book, RecordRef ref) {
    PrintLine(job, PrintedRecordLine(book, ref));
    PrintLine(job, "");
}

void PrintPageHeading(PrintJob& job, std::string_view heading) {
    PrintLine(job, "");
    PrintLine(job, "");
    PrintLine(job, heading);
    PrintLine(job, "");
}

}  // namespace

void ShowRecordBook(Organizer& app) {
    Console& console = app.console;
    for (const RecordPage& page : RecordScreenPages()) {
        ClearScreen(console);
        if (!page.heading.empty()) {
            SetBoldColors(console, app.config);
            PrintAt(console, page.heading, 1, 1);
        }
        for (const RecordPageEntry& e : page.entries) {
            // Set again for each title, since the value line of the entry before switched to the
            // normal colours.
            SetBoldColors(console, app.config);
            PrintAt(console, RecordTitle(e.ref), e.titleRow, 1);
            SetNormalColors(console, app.config);
            ShowRecordLine(app, e.ref, e.titleRow + 1);
        }
        SetNormalColors(console, app.config);
        PressReturnClear(console);
    }
}

void PrintRecordBook(Organizer& app) {
    PrintJob job = ArmPrinterErrors(app);
    bool first = true;
    for (const RecordPage& page : RecordPrintedPages()) {
        // The feed goes before each page but the first, and one more after the loop sends out the
        // last page.
        if (!first) FormFeed(job);
        first = false;
        PrintPageHeading(job, page.heading);
        for (const RecordPageEntry& e : page.entries) {
            PrintLine(job, RecordTitle(e.ref));
            PrintRecordLine(job, app.recordBook, e.ref);
        }
    }
    FormFeed(job);
    DisarmPrinterErrors(job);
}

void RunRecordsMenu(Organizer& app) {
    int recordsChoice = MenuBar(app.console, app.config, recordBookMenu);
    switch (recordsChoice) {
        case 1:
            ShowRecordBook(app);
            RedrawMainScreen(app);
            break;
        case 2:
            ShowPrintingStatus(app);
            PrintRecordBook(app);
            break;
        case 3: {
            // Clearing needs a second answer, and a choice other than 1 leaves both the book and
            // the file alone.
            int clearChoice = MenuBar(app.console, app.config, clearRecordsConfirmation);
            if (clearChoice == 1) {
                // The book on the screen stays the book in the file: emptied only once saved.
                RecordBook kept = app.recordBook;
                // SaveRecordBook writes the book in memory, so it has to be emptied before the
                // save; the copy above makes that step reversible.
                ResetRecordBook(app.recordBook);
                if (!SaveRecordBook(app)) {
                    // Not cleared: what the file holds now (another program's newer book), or
                    // what was shown, when the file cannot be read.
                    RecordBook onDisk;
                    // A missing or damaged file leaves onDisk empty, and showing that would look
                    // like a successful clear, so only a fully loaded book is taken.
                    const bool read = ReadRecordBook(app.files, DataPath(app), onDisk) == RecordBookLoad::loaded;
                    app.recordBook = read ? onDisk : kept;
                }
            }
            break;
        }
        default: break;
    }
}
