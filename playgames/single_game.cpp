/*
 * Turns two team arguments into team records, simulates one game between them and writes its box
 * score to the output stream. The teams are checked before the simulation, and the simulated game
 * before anything is applied. Files are written only for an update or an export, in one
 * transaction covering the export, the statistics and the record book. The box score comes after
 * that transaction, so a run that fails in it prints none.
 */
#include "playgames/single_game.h"

#include "platform/file_append.h"
#include "platform/program_end.h"
#include "playgames/archive_reading.h"
#include "playgames/box_score.h"
#include "playgames/export_note.h"
#include "import/export_text.h"
#include "playgames/game_data.h"
#include "playgames/record_update.h"
#include "playgames/signal_hold.h"
#include "playgames/team_argument.h"

int RunSingleGame(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    DataFolderHold held(data, err);
    int visitorRecord = 0, homeRecord = 0;
    {
        LeagueNames names(data);
        // League 0 lets a name match a team of any league; that both teams share one league is
        // checked further down.
        visitorRecord = ResolveTeam(names, options.visitor, 0);
        homeRecord = ResolveTeam(names, options.home, 0);
    }
    if (visitorRecord == homeRecord) Fail("a team cannot play itself");
    GameTeam visitor = LoadGameTeam(data, visitorRecord);
    GameTeam home = LoadGameTeam(data, homeRecord);
    const int league = LeagueOfTeam(data, homeRecord);
    // The test for 0 is needed beside the comparison: two teams that are in no league would both
    // give 0 and pass as equal.
    if (league == 0 || LeagueOfTeam(data, visitorRecord) != league)
        Fail("team records " + std::to_string(visitorRecord) + " and " + std::to_string(homeRecord) +
             " are not teams of one league");
    for (const GameTeam* team : {&visitor, &home})
        if (PlayersAbleToPlay(*team) < playersOnFloor)
            Fail("team record " + std::to_string(team->teamRecord) + " has fewer than five players in its active roster slots");

    const std::uint64_t seed = ChooseSeed(options.seed, err);
    const std::string exportFile = options.exportName ? DataFileName(data, *options.exportName + ".EXP") : "";
    GameRandom random = GameStream(seed, 0);
    SimulatedGame game = SimulateGame(visitor, home, RulesOf(data.leagues.leagueTable[static_cast<std::size_t>(league)]), random);

    // The check's loads, the game's and its commit share one open of each record file.
    KeptRecordFiles kept(files, options.update);
    if (options.update) {
        GameRefusal refusal = CheckGame(data, game.record);
        if (refusal != GameRefusal::none) Fail("the game was not applied: " + RefusalText(refusal));
        CheckArchive(data, league);
    }
    if (options.update || options.exportName) {
        RecordBook book;
        // A missing file is accepted and starts from the empty book. A malformed one must stop the
        // run here, because the write below would replace it with a book holding little more than
        // this game.
        if (ReadRecordBook(files, data.dataPath, book) == RecordBookLoad::malformed)
            Fail(DataFileName(data, "RECORDS.HXL") + " is damaged; clear the records in the organizer first");
        SignalHold hold;
        // The export, the statistics and the record book: one transaction.
        try {
            RunTransaction(files, data.dataPath, [&] {
                if (options.exportName) {
                    std::string problem;
                    if (!AppendToDosFile(files, exportFile, ExportGameText(game.record), problem))
                        Fail(problem);
                }
                // An export without an update skips this step but still enters the game in the
                // record book.
                if (options.update) ApplyGame(data, game.record, {GameSourceKind::game, "-", 1, seed, 0, league});
                AddGameToRecordBook(book, game, visitor, home, "single game");
                if (!WriteRecordBook(files, data.dataPath, book)) Fail("cannot write " + DataFileName(data, "RECORDS.HXL"));
            });
            ArchivesCommitted(data.files, data.archives);
        } catch (ProgramEnd& end) {
            // The exception is caught by reference, so the line added here travels on with the
            // rethrow.
            end.report.push_back("  the game was not played");
            throw;
        }
    }
    for (const std::string& line : BoxScoreLines(game, visitor, home)) out << line << '\n';
    // The box score is what standard output is for; where the game went is said beside it.
    if (options.exportName) {
        // Flushed first so that the box score stands before the note when both streams go to the
        // same terminal.
        out.flush();
        err << "playgames: " << ExportNote(files, exportFile, 1) << '\n';
    }
    return 0;
}
