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

void SaveRecordBook(Organizer& app) {
    if (!WriteRecordBook(app.files, DataPath(app), app.recordBook)) {
        ShowMessage(app.console, "*** ERROR *** RECORDS.HXL Could Not Be Written");
    }
}
