#include "playgames/season_run.h"

#include "platform/file_append.h"
#include "platform/program_end.h"
#include "import/export_text.h"
#include "playgames/export_note.h"
#include "playgames/game_data.h"
#include "playgames/record_update.h"
#include "playgames/season_progress.h"
#include "playgames/season_schedule.h"
#include "playgames/signal_hold.h"

namespace {

// Each league's season has an export file of its own, so that two leagues never share one; the
// name fits the import's six letters.
std::string DefaultSeasonExport(int league) { return "SEASN" + std::to_string(league); }

// What the last run left, or a new season when there is none.
SeasonProgress StartOrContinue(GameData& data, const RunOptions& options, const LeagueRecord& league,
                               const std::vector<int>& teams, const std::string& progressFile, bool& continuing,
                               std::ostream& err) {
    SeasonProgress progress;
    // An empty progress file is a season not begun: what a new season leaves.
    auto items = ReadTextItems(data.files, progressFile);
    continuing = items.has_value() && !items->empty();
    if (continuing) {
        std::string problem;
        if (!ParseSeasonProgress(*items, progress, problem)) Fail(progressFile + ": " + problem);
        if (progress.leagueName != league.leagueName || progress.seasonLength != league.seasonLength ||
            progress.teamRecords != teams)
            Fail("league " + std::to_string(options.league) + " has changed since its season began (" + progressFile +
                 "); delete " + progressFile + " to begin a new season");
        if (options.seed && *options.seed != progress.seed)
            Fail("this season was begun with --seed " + std::to_string(progress.seed));
        if (options.update && !progress.update) Fail("this season is being exported to " + progress.exportName + ".EXP, not applied");
        if (options.exportName && (progress.update || *options.exportName != progress.exportName))
            Fail(progress.update ? "this season is being applied (--update), not exported"
                                 : "this season is being exported to " + progress.exportName + ".EXP");
        return progress;
    }
    progress.leagueName = league.leagueName;
    progress.seasonLength = league.seasonLength;
    progress.teamRecords = teams;
    progress.update = options.update;
    progress.exportName = options.update ? "" : options.exportName.value_or(DefaultSeasonExport(options.league));
    progress.seed = ChooseSeed(options.seed, err);
    return progress;
}

// A day's games and the progress that counts them are one transaction, so the export file holds
// at least the games the progress counts. More is another program's (a single game exported to
// the same name): it is kept, never cut. A file that is gone was imported and deleted; the next
// days start a new one.
void MatchExportFile(GameData& data, SeasonProgress& progress, bool continuing) {
    const std::string name = DataFileName(data, progress.exportName + ".EXP");
    std::optional<std::uintmax_t> found = DosFileSize(data.files, name);
    std::uintmax_t size = found.value_or(0);
    if (!continuing || !found) {
        progress.exportBytes = size;
        return;
    }
    if (size < progress.exportBytes)
        Fail(name + " is shorter than this season's games written to it; it was changed since the last run");
    progress.exportBytes = size;
}

struct DayResult {
    std::string exportText;
    int games = 0;
    GameRefusal refusal = GameRefusal::none;
};

// Plays the day's games from game `first` on; stops at a game the import's checks refuse.
DayResult PlayDay(GameData& data, const SeasonDay& day, std::size_t first, SeasonProgress& progress,
                  std::map<int, GameTeam>& teams, const GameRules& rules, RecordBook& book) {
    DayResult result;
    const std::string occasion = "day " + std::to_string(progress.daysPlayed + 1);
    for (std::size_t g = first; g < day.size(); ++g) {
        GameTeam& visitor = teams.at(day[g].visitor);
        GameTeam& home = teams.at(day[g].home);
        for (GameTeam* team : {&visitor, &home})
            for (GamePlayer& player : team->players) player.injuryGames = progress.injuries[player.playerRecord];
        GameRandom random = GameStream(progress.seed, static_cast<std::uint64_t>(progress.gamesPlayed));
        SimulatedGame game = SimulateGame(visitor, home, rules, random);
        if (progress.update) {
            result.refusal = CheckGame(data, game.record);
            if (result.refusal != GameRefusal::none) return result;
            GameSource source{GameSourceKind::season, "-", static_cast<int>(g) + 1, progress.seed, progress.daysPlayed + 1,
                              LeagueOfTeam(data, day[g].home)};
            ApplyGame(data, game.record, source);
        } else {
            result.exportText += ExportGameText(game.record);
        }
        AddGameToRecordBook(book, game, visitor, home, occasion);
        for (auto [team, rows] : {std::pair{&visitor, &game.record.visitorPlayerRows}, std::pair{&home, &game.record.homePlayerRows}})
            for (const GamePlayer& player : team->players)
                progress.injuries[player.playerRecord] =
                    static_cast<int>((*rows)[static_cast<std::size_t>(player.slot)][playerLine::injuryGames]);
        ++progress.gamesPlayed;
        ++result.games;
    }
    return result;
}

void ForgetHealed(SeasonProgress& progress) {
    std::erase_if(progress.injuries, [](const auto& entry) { return entry.second <= 0; });
}

const LeagueRecord& SeasonLeague(const GameData& data, int slot) {
    if (slot < 1 || slot > data.leagues.leagueCount)
        Fail("there is no league " + std::to_string(slot) + " (the data path holds " +
             std::to_string(data.leagues.leagueCount) + ")");
    const LeagueRecord& league = data.leagues.leagueTable[static_cast<std::size_t>(slot)];
    if (league.teamCount < 2) Fail("league " + std::to_string(slot) + " has fewer than two teams");
    if (league.seasonLength < 1) Fail("league " + std::to_string(slot) + " has a season of no games");
    return league;
}

std::map<int, GameTeam> SeasonTeams(GameData& data, const std::vector<int>& teamRecords) {
    std::map<int, GameTeam> teams;
    for (int record : teamRecords) {
        GameTeam team = LoadGameTeam(data, record);
        if (PlayersAbleToPlay(team) < playersOnFloor)
            Fail("team record " + std::to_string(record) + " has fewer than five players in its active roster slots");
        teams[record] = std::move(team);
    }
    return teams;
}

// A season being played: what it works on and where it has got to.
struct SeasonState {
    GameData& data;
    SeasonProgress progress;
    std::string progressFile;
    std::string exportFile;
    std::map<int, GameTeam> teams;
    GameRules rules;
    RecordBook book;
};

// What a day left, its games, the record book and the progress: inside the day's transaction.
void SaveDay(SeasonState& s, const DayResult& day) {
    ForgetHealed(s.progress);
    std::string problem;
    if (!s.progress.update && !day.exportText.empty()) {
        if (!AppendToDosFile(s.data.files, s.exportFile, day.exportText, problem)) Fail(problem);
        s.progress.exportBytes += day.exportText.size();
    }
    if (!WriteRecordBook(s.data.files, s.data.dataPath, s.book)) Fail("cannot write " + DataFileName(s.data, "RECORDS.HXL"));
    if (!WriteTextLines(s.data.files, s.progressFile, SeasonProgressLines(s.progress))) Fail("cannot write " + s.progressFile);
}

// Plays on from where the progress stands, at most `days` whole days; returns the games played.
int PlayDays(SeasonState& s, const std::vector<SeasonDay>& schedule, std::optional<int> days) {
    // Where the last run stopped: the first game of the day it had not finished.
    std::size_t done = 0, dayIndex = 0;
    const auto played = static_cast<std::size_t>(s.progress.gamesPlayed);
    while (dayIndex < schedule.size() && done + schedule[dayIndex].size() <= played) done += schedule[dayIndex++].size();
    int daysThisRun = 0, gamesThisRun = 0;
    for (; dayIndex < schedule.size() && (!days || daysThisRun < *days); ++dayIndex) {
        const std::size_t first = static_cast<std::size_t>(s.progress.gamesPlayed) - done;
        // A day is one transaction: a run stopped in it leaves the day unplayed, and the next run
        // plays it again from the same seed, so no game is counted twice or lost.
        SignalHold hold;
        // The day's loads, its checks and its commit share one open of each record file.
        KeptRecordFiles kept(s.data.files, s.progress.update);
        DayResult day;
        const int dayNumber = s.progress.daysPlayed + 1;
        try {
            RunTransaction(s.data.files, s.data.dataPath, [&] {
                day = PlayDay(s.data, schedule[dayIndex], first, s.progress, s.teams, s.rules, s.book);
                if (day.refusal == GameRefusal::none) ++s.progress.daysPlayed;
                SaveDay(s, day);
            });
            ArchivesCommitted(s.data.files, s.data.archives);
        } catch (ProgramEnd& end) {
            end.report.push_back("  day " + std::to_string(dayNumber) +
                                 " was not played: the days before it are kept, and the next run plays it");
            throw;
        }
        done += schedule[dayIndex].size();
        gamesThisRun += day.games;
        if (day.refusal == GameRefusal::none) ++daysThisRun;
        if (day.refusal != GameRefusal::none)
            Fail("day " + std::to_string(s.progress.daysPlayed + 1) + ", game " +
                 std::to_string(first + static_cast<std::size_t>(day.games) + 1) + " was not applied: " +
                 RefusalText(day.refusal) + "; the games before it are kept");
    }
    return gamesThisRun;
}

}  // namespace

int RunSeason(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    DataFolderHold held(data, err);
    const LeagueRecord& league = SeasonLeague(data, options.league);
    std::vector<int> teamRecords(league.teamRecord.begin() + 1, league.teamRecord.begin() + 1 + league.teamCount);
    SeasonState s{data, {}, DataFileName(data, SeasonProgressFile(options.league)), "", SeasonTeams(data, teamRecords),
                  RulesOf(league), {}};

    bool continuing = false;
    s.progress = StartOrContinue(data, options, league, teamRecords, s.progressFile, continuing, err);
    if (!continuing)
        for (auto& [record, team] : s.teams)
            for (const GamePlayer& player : team.players) s.progress.injuries[player.playerRecord] = player.injuryGames;

    const std::vector<SeasonDay> schedule = BalancedSchedule(teamRecords, league.seasonLength, s.progress.seed);
    std::size_t scheduled = 0;
    for (const SeasonDay& day : schedule) scheduled += day.size();
    if (s.progress.gamesPlayed >= static_cast<int>(scheduled)) {
        out << "The season of league " << options.league << " is complete: " << scheduled << " games in "
            << schedule.size() << " days.\n";
        return 0;
    }
    if (ReadRecordBook(files, data.dataPath, s.book) == RecordBookLoad::malformed)
        Fail(DataFileName(data, "RECORDS.HXL") + " is damaged; clear the records in the organizer first");
    if (s.progress.update) CheckArchive(data, options.league);
    if (!s.progress.update) MatchExportFile(data, s.progress, continuing);
    s.exportFile = DataFileName(data, s.progress.exportName + ".EXP");

    const int firstDay = s.progress.daysPlayed + 1;
    const int games = PlayDays(s, schedule, options.days);
    out << "League " << options.league << ": days " << firstDay << " to " << s.progress.daysPlayed << " of "
        << schedule.size() << " played (" << games << " games)";
    if (s.progress.update) out << ", applied to TEAM.DAT and PLAYERS.DAT.\n";
    else out << ", written to " << ExportFileText(files, s.exportFile) << ".\n";
    if (s.progress.daysPlayed >= static_cast<int>(schedule.size())) out << "The season is complete.\n";
    return 0;
}
