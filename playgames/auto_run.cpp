/*
 * Plays the scheduled games in order and keeps the schedule file in step with what has been
 * played. RunAutoPlay holds the data folder, loads the schedule and checks each entry before the
 * first game, then calls PlayFirstGame until no game is left. PlayFirstGame takes entry 1,
 * simulates it and commits its export, statistics, shortened schedule and records as one
 * transaction. The AutoRun carries the remaining schedule, the record book and the export count
 * from game to game. Result lines and printouts come after the commit, so a printer fault cannot
 * undo a game.
 */
#include "playgames/auto_run.h"

#include "autoplay/schedule_file.h"
#include "platform/file_append.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "playgames/box_score.h"
#include "import/export_text.h"
#include "playgames/export_note.h"
#include "playgames/game_data.h"
#include "playgames/record_update.h"
#include "playgames/signal_hold.h"

namespace {

constexpr const char* defaultAutoExport = "AUTO";

// Takes spaces and zero bytes off the end but only spaces off the front. A field of nothing but
// padding becomes empty, which is how CheckScheduledGame knows a name that is not to be checked.
std::string Trim(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string GameName(int g) { return "AUTO.SKD game " + std::to_string(g); }

// The team of a scheduled game with its listed players kept out.
GameTeam TeamWithOuts(GameData& data, int teamRecord, const std::array<int, maxPlayersOut + 1>& outSlots) {
    // Marks players in this loaded copy only. A listed slot that matches no player is passed over
    // without a word here; CheckScheduledGame is the one that reports it.
    GameTeam team = LoadGameTeam(data, teamRecord);
    for (int k = 1; k <= maxPlayersOut; ++k)
        for (GamePlayer& player : team.players)
            if (player.slot == outSlots[static_cast<std::size_t>(k)]) player.keptOut = true;
    return team;
}

// Everything a game needs, checked for the whole schedule before the first game is played.
void CheckScheduledGame(GameData& data, const ScheduledGame& s, int g) {
    const std::string name = GameName(g);
    if (s.visitorTeamRecord == s.homeTeamRecord) Fail(name + ": a team cannot play itself");
    // The schedule comes as the file holds it, so a record outside the team file and a stats
    // mode outside the menu's are caught here.
    if (s.statsMode < statsNothing || s.statsMode > statsBoth)
        Fail(name + ": the statistics mode is " + std::to_string(s.statsMode) + ", not 0 to 3");
    // The range is tested before LoadTeam, so a bad number from the file is never used as a record
    // position.
    for (int record : {s.visitorTeamRecord, s.homeTeamRecord}) {
        if (record < 1 || record > teamRecordPool) Fail(name + ": team record " + std::to_string(record) + " is not 1 to 150");
        TeamArrays team;
        LoadTeam(data.files, data.dataPath, team, record);
        if (team.teamValues[teamValue::inUse] != 1.0f) Fail(name + ": team record " + std::to_string(record) + " is not in use");
    }
    const int league = LeagueOfTeam(data, s.homeTeamRecord);
    // League 0 means the team is in no league. It needs its own test, since two teams without a
    // league would otherwise count as being in the same one.
    if (league == 0 || LeagueOfTeam(data, s.visitorTeamRecord) != league)
        Fail(name + ": team records " + std::to_string(s.visitorTeamRecord) + " and " + std::to_string(s.homeTeamRecord) +
             " are not teams of one league");
    if (s.hardcopy != 0 && s.hardcopy != 1) Fail(name + ": the printout flag is " + std::to_string(s.hardcopy) + ", not 0 or 1");
    // A roster changed since the game was scheduled would keep the wrong player out: the name
    // AUTO.NMS gives must still be the slot's (a blank name is not checked).
    auto side = [&](int record, const std::array<int, maxPlayersOut + 1>& slots,
                    const std::array<std::string, maxPlayersOut + 1>& names, const char* which) {
        GameTeam team = TeamWithOuts(data, record, slots);
        for (int k = 1; k <= maxPlayersOut; ++k) {
            const int slot = slots[static_cast<std::size_t>(k)];
            // Slot 0 marks an unused place in the list of players kept out.
            if (slot == 0) continue;
            auto player = std::find_if(team.players.begin(), team.players.end(), [&](const GamePlayer& p) { return p.slot == slot; });
            const std::string where = name + ": the " + which + " player kept out in roster slot " + std::to_string(slot);
            if (player == team.players.end()) Fail(where + " is not there (the slot is empty)");
            // Both names are trimmed before the comparison, so different padding in AUTO.NMS and
            // the roster does not count as a changed player.
            const std::string listed = Trim(names[static_cast<std::size_t>(k)]);
            if (!listed.empty() && listed != Trim(player->lastName))
                Fail(where + " is " + Trim(player->lastName) + " now, not " + listed + " as AUTO.NMS says; schedule the game again");
        }
        // Comes after the loop and works on the team with its listed players already marked, so
        // they are taken into account.
        if (PlayersAbleToPlay(team) < playersOnFloor)
            Fail(name + ": the " + which + " side has fewer than five players left to play");
    };
    side(s.visitorTeamRecord, s.visitorOutSlots, s.visitorOutNames, "visitors'");
    side(s.homeTeamRecord, s.homeOutSlots, s.homeOutNames, "home team's");
}

// Entries run from 1, so entry 2 moves to 1, entry 3 to 2, and so on. The last entry is then
// blanked, as the shift would leave it twice in a full schedule. The schedule must hold at least
// one game, or the count would fall below zero.
void RemoveFirstGame(AutoPlaySchedule& schedule) {
    for (int s = 1; s < maxScheduledGames; ++s)
        schedule.scheduledGames[static_cast<std::size_t>(s)] = schedule.scheduledGames[static_cast<std::size_t>(s + 1)];
    schedule.scheduledGames[maxScheduledGames] = ScheduledGame{};
    --schedule.scheduledGameCount;
}

// Sends the whole box score as one text, with a form feed to end the page. The printer is closed
// even if opening or writing failed, and a failed close also counts as a failed printout. The
// problem text is taken after the close for that reason.
bool PrintBoxScore(DosFiles& files, const std::vector<std::string>& lines, std::string& problem) {
    Printer printer = PrinterFromEnvironment(files.startDir);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    text += "\f";
    bool ok = OpenPrinter(printer) && PrinterWrite(printer, text);
    if (!ClosePrinter(printer)) ok = false;
    if (!ok) problem = printer.lastError;
    return ok;
}

// With statsBoth both notes are added, as in "Game 2: Springfield 98, at Shelbyville 101; applied;
// exported to" and the file's full name.
std::string ResultLine(int g, const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home, const ScheduledGame& s,
                       const std::string& exportFile) {
    std::string line = "Game " + std::to_string(g) + ": " + Trim(visitor.cityName) + " " +
                       std::to_string(static_cast<int>(game.record.visitorTeamLine[teamLine::points])) + ", at " +
                       Trim(home.cityName) + " " + std::to_string(static_cast<int>(game.record.homeTeamLine[teamLine::points]));
    if (s.statsMode == statsUpdate || s.statsMode == statsBoth) line += "; applied";
    if (s.statsMode == statsExport || s.statsMode == statsBoth) line += "; exported to " + exportFile;
    if (s.statsMode == statsNothing) line += "; statistics not kept";
    return line;
}

// A run of the schedule: what it works on.
struct AutoRun {
    // Refers to the GameData of RunAutoPlay, which must outlive the run. The fields are filled by
    // position there, so their order matters.
    GameData& data;
    // The games still to be played: it is replaced by a shorter one as each game is recorded.
    AutoPlaySchedule schedule;
    RecordBook book;
    std::uint64_t seed = 0;
    std::string exportFile;
    int exportedGames = 0;
};

// Plays the first game of the schedule, the g-th of the run, and takes it out of the schedule;
// false when its box score was asked for and could not be printed.
bool PlayFirstGame(AutoRun& run, int g, std::ostream& out, std::ostream& err) {
    GameData& data = run.data;
    // A copy, not a reference: run.schedule is replaced inside the transaction, and the result
    // line and the printout flag are still read from this entry afterwards.
    const ScheduledGame s = run.schedule.scheduledGames[1];
    GameTeam visitor = TeamWithOuts(data, s.visitorTeamRecord, s.visitorOutSlots);
    GameTeam home = TeamWithOuts(data, s.homeTeamRecord, s.homeOutSlots);
    const LeagueRecord& league = data.leagues.leagueTable[static_cast<std::size_t>(LeagueOfTeam(data, s.homeTeamRecord))];
    // The stream number counts from 0 and follows the game's place in this run: game 3 of the run
    // takes stream 2 of the seed.
    GameRandom random = GameStream(run.seed, static_cast<std::uint64_t>(g - 1));
    SimulatedGame game = SimulateGame(visitor, home, RulesOf(league), random);
    const bool apply = s.statsMode == statsUpdate || s.statsMode == statsBoth;
    const bool exported = s.statsMode == statsExport || s.statsMode == statsBoth;
    // The check's loads, the game's and its commit share one open of each record file.
    KeptRecordFiles kept(data.files, apply);
    if (apply) {
        // Stands outside the try block, so this message says for itself that the game stays first,
        // and the catch does not add the same note again.
        GameRefusal refusal = CheckGame(data, game.record);
        if (refusal != GameRefusal::none)
            Fail("game " + std::to_string(g) + " was not applied: " + RefusalText(refusal) + "; it stays first in AUTO.SKD");
    }
    // The export, the statistics, the schedule without the game and the record book: one
    // transaction, so a game is never played twice nor lost.
    try {
        SignalHold hold;
        RunTransaction(data.files, data.dataPath, [&] {
            std::string problem;
            if (exported && !AppendToDosFile(data.files, run.exportFile, ExportGameText(game.record), problem)) Fail(problem);
            if (apply) {
                // The archive source names the export file without its folder: "C:\DATA\AUTO.EXP"
                // gives "AUTO.EXP". Without a backslash, npos + 1 wraps to 0 and the whole name is
                // kept. A game that is not exported has "-" here.
                std::string file = exported ? run.exportFile.substr(run.exportFile.find_last_of('\\') + 1) : "-";
                ApplyGame(data, game.record, {GameSourceKind::autoPlay, file, g, run.seed, 0, LeagueOfTeam(data, s.homeTeamRecord)});
            }
            // The first game is removed from a copy, so run.schedule still holds it if saving the
            // schedule or the record book fails.
            AutoPlaySchedule rest = run.schedule;
            RemoveFirstGame(rest);
            if (SaveSchedule(data.files, data.dataPath, rest) != ScheduleSave::saved)
                Fail("game " + std::to_string(g) + " was not played: AUTO.SKD could not be rewritten without it");
            // An exported game enters the record book even if it is not applied; only statsNothing
            // keeps it out. The book is also changed as a copy and taken over once it is written.
            if (s.statsMode != statsNothing) {
                RecordBook book = run.book;
                AddGameToRecordBook(book, game, visitor, home, "AutoPlay game " + std::to_string(g));
                if (!WriteRecordBook(data.files, data.dataPath, book)) Fail("cannot write " + DataFileName(data, "RECORDS.HXL"));
                run.book = std::move(book);
            }
            run.schedule = std::move(rest);
        });
        ArchivesCommitted(data.files, data.archives);
    } catch (ProgramEnd& end) {
        // Adds to the report of the failure and passes the same one on, so the first cause is
        // still what the user reads first.
        end.report.push_back("  game " + std::to_string(g) + " was not played: it stays first in AUTO.SKD");
        throw;
    }
    // Counted after the transaction, so the closing note does not include an export that failed
    // with its game.
    if (exported) ++run.exportedGames;
    out << ResultLine(g, game, visitor, home, s, run.exportFile) << '\n';
    std::string problem;
    // A game without a printout counts as a success, and the || chain then never touches the
    // printer.
    if (s.hardcopy != 1 || PrintBoxScore(data.files, BoxScoreLines(game, visitor, home), problem)) return true;
    err << "playgames: the box score of game " << g << " was not printed: " << problem << '\n';
    return false;
}

}  // namespace

int RunAutoPlay(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    // Held to the end of the run, so the schedule checked below is not changed by another program
    // between two games.
    DataFolderHold held(data, err);
    AutoRun run{data, {}, {}, 0, "", 0};
    ScheduleLoad load = LoadSchedule(files, data.dataPath, run.schedule);
    if (load.games == ScheduleFileState::missing) Fail("no " + DataFileName(data, "AUTO.SKD") + ": nothing is scheduled");
    if (load.names == ScheduleFileState::missing)
        Fail("no " + DataFileName(data, "AUTO.NMS") + " beside AUTO.SKD: the players kept out are not known; nothing was played");
    // Missing files were turned away above with their own messages, so load.problem describes a
    // file that is there but could not be used.
    if (load.games == ScheduleFileState::damaged || load.names != ScheduleFileState::loaded)
        Fail("the schedule is damaged (" + load.problem + "); nothing was played");
    if (run.schedule.scheduledGameCount == 0) {
        out << "No games are scheduled in " << DataFileName(data, "AUTO.SKD") << ".\n";
        return 0;
    }
    // One bad entry stops the run before game 1, not halfway through. The archive is examined only
    // for entries that apply statistics, as an exported game does not enter it.
    for (int g = 1; g <= run.schedule.scheduledGameCount; ++g) {
        const ScheduledGame& s = run.schedule.scheduledGames[static_cast<std::size_t>(g)];
        CheckScheduledGame(data, s, g);
        if (s.statsMode == statsUpdate || s.statsMode == statsBoth) CheckArchive(data, LeagueOfTeam(data, s.homeTeamRecord));
    }
    if (ReadRecordBook(files, data.dataPath, run.book) == RecordBookLoad::malformed)
        Fail(DataFileName(data, "RECORDS.HXL") + " is damaged; clear the records in the organizer first");

    run.seed = ChooseSeed(options.seed, err);
    run.exportFile = DataFileName(data, options.exportName.value_or(defaultAutoExport) + ".EXP");
    int failedPrintouts = 0;
    try {
        // Ends by the schedule getting shorter, not by g: three scheduled games give g 1, 2 and 3
        // as the count falls to 0. A failed printout does not keep a game in the schedule, so the
        // loop still moves on.
        for (int g = 1; run.schedule.scheduledGameCount > 0; ++g)
            if (!PlayFirstGame(run, g, out, err)) ++failedPrintouts;
    } catch (ProgramEnd& end) {
        // Games exported before the failure are already committed, so the report must tell the
        // user about them too.
        if (run.exportedGames > 0) end.report.push_back("  before it, " + ExportNote(files, run.exportFile, run.exportedGames));
        throw;
    }
    if (run.exportedGames > 0) out << ExportNote(files, run.exportFile, run.exportedGames) << ".\n";
    return failedPrintouts > 0 ? exitFailed : 0;
}
