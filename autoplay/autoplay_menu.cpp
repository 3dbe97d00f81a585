#include "autoplay/autoplay_menu.h"

#include "autoplay/schedule_editor.h"
#include "config/config_file.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/menu_tables.h"
#include "shell/messages.h"

namespace {

// A schedule file that cannot be read gives free slots. On a machine whose program and data
// diskettes share drive A: that means the data diskette is not in the drive, and the program ends
// as it does when the parameter file is missing there.
void ReportScheduleLoad(Organizer& app, const ScheduleLoad& load) {
    bool missing = load.games == ScheduleFileState::missing || load.names == ScheduleFileState::missing;
    if (missing && SharedDisketteDrive(app)) {
        AbortWithMessage(app.console, "*** ABORT *** You did not switch disks when prompted to...");
    }
    for (const std::string& notice : ScheduleNotices(load)) ShowMessage(app.console, notice);
}

// Both files are one change: replaced together, or neither, and never over a schedule that
// another program (playgames auto) changed since the menu read it.
void WriteSchedule(Organizer& app, const AutoPlaySchedule& schedule) {
    ScheduleSave save = ScheduleSave::saved;
    CommitResult result = RunEdit(app.files, DataPath(app), [&] { save = SaveSchedule(app.files, DataPath(app), schedule); }, false);
    if (save == ScheduleSave::saved) {
        ChangeSaved(app.console, result);
        return;
    }
    switch (save) {
        case ScheduleSave::saved: break;
        case ScheduleSave::gamesNotWritten:
            ShowMessage(app.console, "*** ERROR *** AUTO.SKD Could Not Be Written");
            break;
        case ScheduleSave::namesNotWritten:
            ShowMessage(app.console, "*** ERROR *** AUTO.NMS Could Not Be Written");
            break;
    }
}

}  // namespace

void RunAutoPlayMenu(Organizer& app) {
    if (!CurrentLeagueHasTeams(app)) return;
    AutoPlaySchedule schedule;
    ReportScheduleLoad(app, LoadSchedule(app.files, DataPath(app), schedule));
    for (;;) {
        int choice = MenuBar(app.console, app.config, autoPlayMenu);
        switch (choice) {
            case 1:
                ShowSchedule(app, schedule);
                PressReturnClear(app.console);
                break;
            case 2: EraseSchedule(app, schedule); break;
            case 3: AddScheduledGame(app, schedule); break;
            case 4: DeleteScheduledGame(app, schedule); break;
            default: WriteSchedule(app, schedule); return;
        }
        if (choice != 2) RedrawMainScreen(app);
    }
}
