#include "playgames/season_run.h"

#include <random>

#include "platform/file_append.h"
#include "playgames/export_text.h"
#include "playgames/game_data.h"
#include "playgames/record_update.h"
#include "playgames/season_progress.h"
#include "playgames/season_schedule.h"
#include "playgames/signal_hold.h"

namespace {

constexpr const char* defaultSeasonExport = "SEASON";

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// What the last run left, or a new season when there is none.
SeasonProgress StartOrContinue(GameData& data, const RunOptions& options, const LeagueRecord& league,
                               const std::vector<int>& teams, const std::string& progressFile, bool& continuing,
                               std::ostream& err) {
    SeasonProgress progress;
    auto items = ReadTextItems(data.files, progressFile);
    continuing = items.has_value();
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
    progress.exportName = options.update ? "" : options.exportName.value_or(defaultSeasonExport);
    progress.seed = options.seed.value_or(0);
    if (!options.seed) {
        progress.seed = FreshSeed();
        err << "playgames: seed " << progress.seed << " (give --seed " << progress.seed << " to play the same games)\n";
    }
    return progress;
}

// The export file must end where the last run's last whole day ended: a run killed between
// writing a day's games and noting them leaves a tail, which is cut off, since the day is
// played again. A file that is gone was imported and deleted; the next days start a new one.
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
    if (size > progress.exportBytes && !TruncateDosFile(data.files, name, progress.exportBytes))
        Fail("cannot cut " + name + " back to the games of the last whole day");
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
            ApplyGame(data, game.record);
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

}  // namespace

int RunSeason(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    if (options.league < 1 || options.league > data.leagues.leagueCount)
        Fail("there is no league " + std::to_string(options.league) + " (the data path holds " +
             std::to_string(data.leagues.leagueCount) + ")");
    const LeagueRecord& league = data.leagues.leagueTable[static_cast<std::size_t>(options.league)];
    if (league.teamCount < 2) Fail("league " + std::to_string(options.league) + " has fewer than two teams");
    if (league.seasonLength < 1) Fail("league " + std::to_string(options.league) + " has a season of no games");
    std::vector<int> teamRecords(league.teamRecord.begin() + 1, league.teamRecord.begin() + 1 + league.teamCount);

    std::map<int, GameTeam> teams;
    for (int record : teamRecords) {
        GameTeam team = LoadGameTeam(data, record);
        if (PlayersAbleToPlay(team) < playersOnFloor)
            Fail("team record " + std::to_string(record) + " has fewer than five players in its active roster slots");
        teams[record] = std::move(team);
    }

    const std::string progressFile = DataFileName(data, SeasonProgressFile(options.league));
    bool continuing = false;
    SeasonProgress progress = StartOrContinue(data, options, league, teamRecords, progressFile, continuing, err);
    if (!continuing)
        for (auto& [record, team] : teams)
            for (const GamePlayer& player : team.players) progress.injuries[player.playerRecord] = player.injuryGames;

    const std::vector<SeasonDay> schedule = BalancedSchedule(teamRecords, league.seasonLength, progress.seed);
    std::size_t scheduled = 0;
    for (const SeasonDay& day : schedule) scheduled += day.size();
    if (progress.gamesPlayed >= static_cast<int>(scheduled)) {
        out << "The season of league " << options.league << " is complete: " << scheduled << " games in "
            << schedule.size() << " days.\n";
        return 0;
    }

    RecordBook book;
    if (ReadRecordBook(files, data.dataPath, book) == RecordBookLoad::malformed)
        Fail(DataFileName(data, "RECORDS.HXL") + " is damaged; clear the records in the organizer first");
    if (!progress.update) MatchExportFile(data, progress, continuing);
    const std::string exportFile = DataFileName(data, progress.exportName + ".EXP");

    // Where the last run stopped: the first game of the day it had not finished.
    std::size_t done = 0, dayIndex = 0;
    while (dayIndex < schedule.size() && done + schedule[dayIndex].size() <= static_cast<std::size_t>(progress.gamesPlayed))
        done += schedule[dayIndex++].size();
    const int firstDay = progress.daysPlayed + 1;
    int daysThisRun = 0, gamesThisRun = 0;
    const GameRules rules = RulesOf(league);
    for (; dayIndex < schedule.size() && (!options.days || daysThisRun < *options.days); ++dayIndex) {
        const std::size_t first = static_cast<std::size_t>(progress.gamesPlayed) - done;
        SignalHold hold;
        DayResult day = PlayDay(data, schedule[dayIndex], first, progress, teams, rules, book);
        const std::size_t refused = first + static_cast<std::size_t>(day.games) + 1;   // within the day
        done += schedule[dayIndex].size();
        gamesThisRun += day.games;
        const bool whole = day.refusal == GameRefusal::none;
        if (whole) ++progress.daysPlayed, ++daysThisRun;
        ForgetHealed(progress);
        std::string problem;
        if (!progress.update && !day.exportText.empty()) {
            if (!AppendToDosFile(files, exportFile, day.exportText, problem)) Fail(problem);
            progress.exportBytes += day.exportText.size();
        }
        if (!WriteRecordBook(files, data.dataPath, book)) Fail("cannot write " + DataFileName(data, "RECORDS.HXL"));
        if (!WriteTextLines(files, progressFile, SeasonProgressLines(progress))) Fail("cannot write " + progressFile);
        if (!whole)
            Fail("day " + std::to_string(progress.daysPlayed + 1) + ", game " + std::to_string(refused) +
                 " was not applied: " + RefusalText(day.refusal) + "; the games before it are kept");
    }
    out << "League " << options.league << ": days " << firstDay << " to " << progress.daysPlayed << " of "
        << schedule.size() << " played (" << gamesThisRun << " games)";
    if (progress.update) out << ", applied to TEAM.DAT and PLAYERS.DAT.\n";
    else out << ", written to " << exportFile << ".\n";
    if (progress.daysPlayed >= static_cast<int>(schedule.size())) out << "The season is complete.\n";
    return 0;
}
