// A season of 30 teams (1,230 games) played by playgames: the simulation alone (the schedule and
// every game, nothing written), the whole run with --update, and the run with --export followed
// by the organizer's import of that file. Target: the simulation under 0.5 s.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "bench/full_league.h"
#include "bench/import_keys.h"
#include "import/import_menu.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "playgames/game_data.h"
#include "playgames/playgames_run.h"
#include "playgames/season_schedule.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double simulationTargetMs = 500;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path FreshDataSet(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "programs");
    bench::WriteFullDataSet(root, root / "programs");
    return root;
}

double Simulation(DosFiles& files) {
    GameData data = OpenGameData(files);
    const LeagueRecord& league = data.leagues.leagueTable[1];
    std::vector<int> records(league.teamRecord.begin() + 1, league.teamRecord.begin() + 1 + league.teamCount);
    std::map<int, GameTeam> teams;
    for (int record : records) teams[record] = LoadGameTeam(data, record);
    const GameRules rules = RulesOf(league);
    Clock::time_point start = Clock::now();
    std::vector<SeasonDay> days = BalancedSchedule(records, league.seasonLength, 1);
    std::uint64_t index = 0;
    int points = 0;
    for (const SeasonDay& day : days)
        for (const Pairing& p : day) {
            GameRandom random = GameStream(1, index++);
            SimulatedGame game = SimulateGame(teams.at(p.visitor), teams.at(p.home), rules, random);
            points += static_cast<int>(game.record.homeTeamLine[teamLine::points]);
        }
    double ms = Ms(Clock::now() - start);
    if (index != 1230 || points <= 0) std::fprintf(stderr, "unexpected season: %llu games\n", static_cast<unsigned long long>(index));
    return ms;
}

double Run(DosFiles& files, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    int status = RunPlaygames(files, args, out, err);
    double ms = Ms(Clock::now() - start);
    if (status != 0) std::fprintf(stderr, "playgames failed: %s\n", err.str().c_str());
    return ms;
}

double Import(DosFiles& files, const std::string& name, int games) {
    Printer printer;
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.activePath = 1;
    app.config.pathTable[1] = "C:\\DATA\\";
    app.setup.playerRecordCount = bench::fullPlayerCount;
    LoadLeagues(files, DataPath(app), app.leagues);
    bench::TypeImportKeys(keys, name, games);
    Clock::time_point start = Clock::now();
    RunImportMenu(app);
    return Ms(Clock::now() - start);
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("hxl-bench-playgames-" + std::to_string(getpid()));
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);

    FreshDataSet(root);
    DosFiles files = DosFilesFromEnvironment(root);
    double simulation = Simulation(files);
    double update = Run(files, {"season", "--league", "1", "--seed", "1", "--update"});

    FreshDataSet(root);
    files = DosFilesFromEnvironment(root);
    double exported = Run(files, {"season", "--league", "1", "--seed", "1", "--export", "BENCH"});
    double imported = Import(files, "BENCH", 1230);
    fs::remove_all(root);

    const bool pass = simulation < simulationTargetMs;
    std::printf("A season of 30 teams, 1,230 games\n");
    std::printf("  simulation (schedule and games)   %8.1f ms   target < %.0f ms: %s\n", simulation, simulationTargetMs,
                pass ? "PASS" : "FAIL");
    std::printf("  playgames season --update         %8.1f ms\n", update);
    std::printf("  playgames season --export         %8.1f ms\n", exported);
    std::printf("  organizer import of the export    %8.1f ms\n", imported);
    return pass ? 0 : 1;
}
