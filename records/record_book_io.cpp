/*
 * Connects the organizer's record book in memory with its file and shows a message when loading or
 * saving goes wrong.
 */
#include "records/record_book_io.h"

#include "shell/messages.h"

void LoadRecordBook(Organizer& app) {
    switch (ReadRecordBook(app.files, DataPath(app), app.recordBook)) {
        case RecordBookLoad::loaded: break;
        case RecordBookLoad::missing:
            ShowMessage(app.console, "*** NOTICE *** RECORDS.HXL Missing - Book Empty");
            break;
        case RecordBookLoad::malformed:
            ShowMessage(app.console, "*** NOTICE *** RECORDS.HXL Damaged - Book Empty");
            break;
    }
}

bool SaveRecordBook(Organizer& app) {
    bool written = true;
    CommitResult result = RunEdit(
        app.files, DataPath(app), [&] { written = WriteRecordBook(app.files, DataPath(app), app.recordBook); }, false);
    // A failed write inside the edit is reported here, before the commit result is looked at, so
    // ChangeSaved judges only edits whose write succeeded.
    if (!written) {
        ShowMessage(app.console, "*** ERROR *** RECORDS.HXL Could Not Be Written");
        return false;
    }
    return ChangeSaved(app.console, result);
}
