#include "import/import_menu.h"

#include <string>
#include <vector>

#include "import/game_archive.h"
#include "import/game_check.h"
#include "platform/program_end.h"
#include "import/statistics_update.h"
#include "platform/ascii_case.h"
#include "shell/edit_field.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr std::string_view fileDoesNotExist = "*** ERROR *** File Does Not Exist";

// The directory listing: five names of sixteen columns to a row, 24 rows to a page.
constexpr int listingColumns = 5;
constexpr int listingColumnWidth = 16;
constexpr int listingRows = 24;

// The typed name as the file is opened: upper-cased, with ".EXP". An empty name names no file.
std::string ExportFileName(const std::string& typed) { return UpperAscii(typed) + ".EXP"; }

std::string GameText(int gameNumber) { return "*** ERROR *** Game " + std::to_string(gameNumber); }

}  // namespace

std::string BrokenGameMessage(ExportRead status, int gameNumber) {
    switch (status) {
        case ExportRead::endsInsideGame: return GameText(gameNumber) + ": File Ends Inside Game";
        case ExportRead::textInNumber: return GameText(gameNumber) + ": Text Instead Of Number";
        default: return GameText(gameNumber) + ": Number Out Of Range";
    }
}

std::string RefusalMessage(GameRefusal refusal, int gameNumber) {
    switch (refusal) {
        case GameRefusal::badTeamNumber: return GameText(gameNumber) + " Skipped: Bad Team No.";
        case GameRefusal::badPlayerNumber: return GameText(gameNumber) + " Skipped: Bad Player No.";
        case GameRefusal::impossibleFigure: return GameText(gameNumber) + " Skipped: Impossible No.";
        default: return GameText(gameNumber) + " Skipped: Figure Too Big";
    }
}

namespace {

const std::string& CityName(const Organizer& app) { return app.team.teamText[teamText::cityName]; }

void UpdatePlayers(Organizer& app, const PlayerGameRows& rows) {
    for (int row = 1; row <= playerRowsPerTeam; ++row) {
        long recordNo = RowPlayerRecord(rows[static_cast<std::size_t>(row)]);
        if (recordNo <= 0) continue;
        int record = static_cast<int>(recordNo);
        LoadPlayer(app.files, DataPath(app), app.playerBuffer, record);
        AddGameToPlayer(app.playerBuffer.values, rows, row);
        SavePlayer(app.files, DataPath(app), app.playerBuffer, record);
    }
}

// A game the archive holds already: when, and where it came from.
std::string ImportedBeforeText(const ArchiveNote& note) {
    std::string when = note.when.substr(0, 16);
    if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
    std::string text;
    switch (note.source.kind) {
        case GameSourceKind::import:
            text = "*** NOTICE *** Imported Before, " + when + ", From " + note.source.file + " Game " +
                   std::to_string(note.source.game);
            break;
        case GameSourceKind::season:
            text = "*** NOTICE *** Applied Before, " + when + ", By playgames Day " + std::to_string(note.source.day);
            break;
        case GameSourceKind::game: text = "*** NOTICE *** Applied Before, " + when + ", By playgames Single Game"; break;
        case GameSourceKind::autoPlay:
            text = "*** NOTICE *** Applied Before, " + when + ", By AutoPlay Game " + std::to_string(note.source.game);
            break;
    }
    return text.substr(0, 80);
}

std::string LeafName(std::string_view dosName) {
    std::size_t cut = dosName.find_last_of("\\:");
    return std::string(cut == std::string_view::npos ? dosName : dosName.substr(cut + 1));
}

// The archive would not take the game: it is not applied either.
struct ArchiveRefused {
    ArchiveRefusal refusal;
};

std::string GameFailureLine(std::string_view exportName, int gameNumber, bool asItWas) {
    std::string file = exportName.empty() ? std::string("the export file") : std::string(exportName);
    std::string game = "  game " + std::to_string(gameNumber) + " of " + file;
    return asItWas ? game + " was not applied: its teams and players hold what they held before it"
                   : game + " is not applied once the next start has put the journal back";
}

}  // namespace

void RunImportMenu(Organizer& app) {
    if (!CurrentLeagueHasTeams(app)) return;
    for (;;) {
        int importChoice = MenuBar(app.console, app.config, importMenu);
        switch (importChoice) {
            case 1: ShowImportDirectory(app); break;
            case 2: ImportFile(app); break;
            case 3: DeleteImportFile(app); break;
            default: return;
        }
        if (importChoice == 1 || importChoice == 2) RedrawMainScreen(app);
    }
}

void ShowImportDirectory(Organizer& app) {
    ClearScreen(app.console);
    std::vector<std::string> names = ListFiles(app.files, DataPath(app) + "*.EXP");
    if (names.empty()) {
        PrintAt(app.console, "No Files Found!", 7, 32);
        PressReturnClear(app.console);
        return;
    }
    constexpr std::size_t perPage = listingColumns * listingRows;
    for (std::size_t first = 0; first < names.size(); first += perPage) {
        for (std::size_t i = first; i < names.size() && i < first + perPage; ++i) {
            int slot = static_cast<int>(i - first);
            PrintAt(app.console, names[i], 1 + slot / listingColumns, 1 + (slot % listingColumns) * listingColumnWidth);
        }
        PressReturnClear(app.console);
    }
}

void ImportFile(Organizer& app) {
    PromptOnRow25(app.console, "Enter import filename:  ");
    PrintAt(app.console, "[", 25, 25);
    PrintAt(app.console, "]", 25, 32);
    std::string typed = EditField(app.console, FieldMode::textAndDigits, 6, 25, 26);

    ExportFile file;
    bool importOpenFailed = typed.empty() || !OpenExportFile(app.files, DataFileName(app, ExportFileName(typed)), file);
    if (importOpenFailed) {
        CloseExportFile(file);
        ShowMessage(app.console, fileDoesNotExist);
        return;
    }

    ClearScreen(app.console);
    PrintAt(app.console, "PROCESSING IMPORT FILE...", 7, 27);
    // The games before a broken one stay applied: each was written as soon as it was added. The
    // data folder's lock, journal and archive stay open from game to game.
    KeptFolderFiles keptFolder(app.files);
    GameExportRecord game;
    for (;;) {
        ExportReadResult read = ReadExportGame(file, game);
        if (read.status == ExportRead::endOfFile) break;
        if (read.status != ExportRead::game) {
            ShowMessage(app.console, BrokenGameMessage(read.status, read.game));
            break;
        }
        if (!ProcessImportedGame(app, game, read.game, file.dosName)) break;
    }
    CloseExportFile(file);
}

bool ProcessImportedGame(Organizer& app, const GameExportRecord& game, int gameNumber, std::string_view exportName) {
    Console& console = app.console;
    // From the check's loads to the commit, each record file of the game is opened once, to
    // write: the game is about to be applied.
    KeptRecordFiles kept(app.files, true);
    // The two loads that show the teams serve the check too: a game that cannot be applied
    // whole is refused before it is shown.
    GameRefusal refusal = CheckRecordNumbers(game, app.setup.playerRecordCount);
    if (refusal == GameRefusal::none) refusal = CheckGameFigures(game);
    TeamArrays visitor;
    if (refusal == GameRefusal::none) {
        LoadTeam(app.files, DataPath(app), app.team, game.visitorTeamRecord);
        visitor = app.team;
        LoadTeam(app.files, DataPath(app), app.team, game.homeTeamRecord);
        refusal = CheckGameFits(app.files, DataPath(app), visitor, app.team, game);
    }
    if (refusal != GameRefusal::none) {
        ClearRows(console, 23, 25);   // the teams of an earlier game must not stand beside it
        ShowMessage(console, RefusalMessage(refusal, gameNumber));
        return true;
    }

    const int league = ArchiveLeagueOf(app.leagues, game);
    ArchiveIndex& archive = IndexOfLeague(app.archives, DataPath(app), league);
    std::optional<ArchiveNote> before = FindGameOfLeague(app.files, app.archives, DataPath(app), league, game);

    ClearRows(console, 24, 25);
    PrintAt(console, "Next game to be processed:  ", 23, 1);
    PrintAt(console, visitor.teamText[teamText::cityName] + "  VS.  ", 23, 29);
    PrintAt(console, CityName(app), 23, 48);
    // A game applied before is offered with No first: Return alone does not count it twice.
    if (before) PromptOnRow24(console, ImportedBeforeText(*before));
    int gameChoice = MenuBar(console, app.config, gameUpdateConfirmation, before ? 2 : 1);
    if (gameChoice != 1) return true;

    ClearRows(console, 24, 25);
    PrintAt(console, "Updating Game:  ", 25, 1);
    // The game is one transaction: its teams and players are read again once the data folder is
    // held, and reach the disk whole or not at all.
    CommitResult result;
    GameSource source;
    source.file = LeafName(exportName.empty() ? std::string_view("-") : exportName);
    source.game = gameNumber;
    source.league = league;
    try {
        result = RunTransaction(app.files, DataPath(app), [&] {
            // Applied and archived, or neither.
            if (std::optional<ArchiveRefusal> refused = ArchiveGame(app.files, DataPath(app), archive, game, source))
                throw ArchiveRefused{*refused};
            LoadTeam(app.files, DataPath(app), app.team, game.visitorTeamRecord);
            PrintAt(console, CityName(app) + "  VS.  ", 25, 17);
            AddGameToTeam(app.team.teamValues, game.visitorTeamLine, game.homeTeamLine, visitorSide);
            SaveTeam(app.files, DataPath(app), app.team, game.visitorTeamRecord);

            LoadTeam(app.files, DataPath(app), app.team, game.homeTeamRecord);
            PrintAt(console, CityName(app), 25, 36);
            AddGameToTeam(app.team.teamValues, game.homeTeamLine, game.visitorTeamLine, homeSide);
            SaveTeam(app.files, DataPath(app), app.team, game.homeTeamRecord);

            UpdatePlayers(app, game.visitorPlayerRows);
            UpdatePlayers(app, game.homePlayerRows);
        });
    } catch (ArchiveRefused& refused) {
        ClearRows(console, 23, 25);
        PrintAt(console, refused.refusal.text.substr(0, 80), 24, 1);
        ShowMessage(console, "*** ERROR *** Game Archive Damaged - Not Saved");
        ClearRows(console, 24, 24);
        return false;
    } catch (ProgramEnd& end) {
        bool asItWas = false;
        for (const std::string& line : end.report) asItWas = asItWas || line.find("not applied:") != std::string::npos;
        end.report.push_back(GameFailureLine(exportName, gameNumber, asItWas));
        throw;
    }
    if (result.outcome == CommitOutcome::committed) ArchiveCommitted(app.files, archive);
    // A game another program keeps from being applied ends the import here: the games after it
    // would otherwise be counted without it.
    return ChangeSaved(console, result);
}

void DeleteImportFile(Organizer& app) {
    PromptOnRow25(app.console, "Enter import filename to be deleted:  ");
    PrintAt(app.console, "[", 25, 39);
    PrintAt(app.console, "]", 25, 46);
    std::string typed = EditField(app.console, FieldMode::textAndDigits, 6, 25, 40);
    bool importKillFailed = false;
    if (MenuBar(app.console, app.config, importEraseConfirmation) == 1) {
        importKillFailed = typed.empty() || !DeleteDosFile(app.files, DataFileName(app, ExportFileName(typed)));
        if (importKillFailed) ShowMessage(app.console, fileDoesNotExist);
    }
    ClearRows(app.console, 25, 25);
}
