/*
 * Runs an edit as one transaction and, when it was not saved, brings the league tables in memory
 * back in step with the files.
 */
#include "shell/one_change.h"

#include "data/league_file.h"
#include "shell/messages.h"

bool SaveAsOneChange(Organizer& app, const std::function<void()>& change) {
    CommitResult result = RunEdit(app.files, DataPath(app), change);
    ShowRecoveryNotices(app.console, app.files.writes.notices);
    // Cleared so that the next save does not show them again.
    app.files.writes.notices.clear();
    if (ChangeSaved(app.console, result)) return true;
    LoadLeagues(app.files, DataPath(app), app.leagues);
    if (app.leagues.leagueCount > 0) LoadDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    app.menu.leagueDataDirty = false;
    app.menu.screenDirty = true;
    return false;
}
