// leaguesite on a full league set: 5 leagues of 30 teams (150 teams), a pool of 32,767 players
// as the start-up benchmark's data, and an archive of 1,230 games per league among its own teams
// and their rostered players, ARCHIVE\LEAGUE1.ARC to LEAGUE5.ARC, as the archive writer lays
// them out.
//
//   bench_leaguesite [runs]
//   bench_leaguesite --write DIR     the data only, to profile with
//   bench_leaguesite --site DIR      one leaguesite run on DIR into DIR/site (--plain DIR: the
//                                    plain program into DIR/plainsite)
//
// Each run is a fresh child process, so that its peak memory (ru_maxrss) and CPU time are its
// own, and a site is already there from the run before, as it is for a league whose site is
// made again after every day of games. The measured run is leaguesite's library entry point,
// RunLeagueSite, whole: the lock, the reads, the pages, the side folder and the swap. The plain
// program makes the same calls with nothing between them: it opens the lock and journal names,
// reads the same files whole, looks for the same history folders, then writes the same bytes
// into the same files of a side folder (taken, before its clock starts, from a site leaguesite
// made of this data) and swaps it in the same way. The floor is that plain program without the
// writes: the reads alone, which no site of this data can do without.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/child_run.h"
#include "bench/archived_season.h"
#include "bench/full_league.h"
#include "data/season_history.h"
#include "import/export_file.h"
#include "import/game_archive.h"
#include "leaguesite/site_command.h"
#include "platform/transaction.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int leagues = maxLeagues;
constexpr int teamsPerLeague = maxTeamsPerLeague;
constexpr int seasonGames = 1230;
constexpr double targetMs = 2000.0;
constexpr double targetRatio = 2.0;
constexpr long targetPeakKb = 64 * 1024;
constexpr const char* dataPath = "C:\\DATA\\";
constexpr const char* when = "2026-12-25T14:30:05";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }
fs::path ArchivePath(const fs::path& root, int league) {
    return DataDir(root) / std::string(archiveFolderName) / ("LEAGUE" + std::to_string(league) + ".ARC");
}


void WriteData(const fs::path& root) {
    // The start-up benchmark's data set; leaguesite needs none of the program's own files.
    const fs::path noProgramFiles = root / "no-program-files";
    fs::create_directories(noProgramFiles);
    bench::WriteFullDataSet(root, noProgramFiles);
    fs::remove(noProgramFiles);
    fs::create_directories(ArchivePath(root, 1).parent_path());
    bench::SeasonMaker maker;
    for (int league = 1; league <= leagues; ++league)
        bench::WriteText(ArchivePath(root, league),
                         bench::SeasonArchive(maker, (league - 1) * teamsPerLeague, teamsPerLeague, seasonGames, when));
}

// ---- children

// HXL_DRIVE_C as the README's examples set it, so that the DOS names go through the drive map.
void UseDriveC(const fs::path& root) { setenv("HXL_DRIVE_C", (root / "C").c_str(), 1); }

int RunSite(const fs::path& root) {
    UseDriveC(root);
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    const int status = RunLeagueSite({"--out", "site", dataPath}, root, out, err);
    const double ms = Ms(Clock::now() - start);
    // A warning would mean a league the site did not show whole: the figure would not count.
    if (status != 0 || !err.str().empty()) {
        std::fprintf(stderr, "bench_leaguesite: leaguesite ended with %d: %s", status, err.str().c_str());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

using Pages = std::vector<std::pair<std::string, std::string>>;

bool ReadWhole(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        for (ssize_t n; got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;)
            got += static_cast<std::size_t>(n);
        ok = got == bytes.size();
    }
    ::close(fd);
    return ok;
}

// The names in leaguesite's order (its pages are a sorted map), so that the files are made in the
// same order in the directory.
std::optional<Pages> LoadSite(const fs::path& folder) {
    Pages pages;
    for (const auto& entry : fs::directory_iterator(folder)) pages.emplace_back(entry.path().filename().string(), "");
    std::sort(pages.begin(), pages.end());
    for (auto& [name, bytes] : pages)
        if (!ReadWhole((folder / name).string(), bytes)) return std::nullopt;
    return pages;
}

// What leaguesite reads, read the same way whole; the bytes are kept to the end as its are.
bool PlainReads(const fs::path& root, std::vector<std::string>& kept) {
    const std::string data = DataDir(root).string() + "/";
    for (std::string_view name : {lockFileName, journalFileName}) {
        int fd = ::open((data + std::string(name)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    for (const char* name : {"PARAM.HXL", "LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL"}) {
        kept.emplace_back();
        if (!ReadWhole(data + name, kept.back())) return false;
    }
    for (int league = 0; league <= leagues; ++league) {
        kept.emplace_back();
        // LEAGUE0.ARC, of teams of no league, is looked for and not there.
        if (!ReadWhole(ArchivePath(root, league).string(), kept.back()) && league != 0) return false;
    }
    for (int league = 1; league <= leagues; ++league) {
        struct stat info{};
        const std::string history = data + std::string(historyFolderName) + "/LEAGUE" + std::to_string(league);
        if (::stat(history.c_str(), &info) == 0) return false;   // this data has no past seasons
    }
    return true;
}

bool RemoveTree(const fs::path& folder) {
    std::error_code failed;
    fs::remove_all(folder, failed);
    return !failed;
}

bool PlainWrites(const fs::path& root, const Pages& pages) {
    const fs::path target = root / "plainsite", side = root / "plainsite.new", old = root / "plainsite.old";
    if (!RemoveTree(side) || ::mkdir(side.c_str(), 0777) != 0) return false;
    const std::string prefix = side.string() + "/";
    for (const auto& [name, bytes] : pages) {
        int fd = ::open((prefix + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        std::size_t put = 0;
        for (ssize_t n; put < bytes.size() && (n = ::write(fd, bytes.data() + put, bytes.size() - put)) > 0;)
            put += static_cast<std::size_t>(n);
        if (::close(fd) != 0 || put != bytes.size()) return false;
    }
    if (!RemoveTree(old)) return false;
    struct stat info{};
    const bool hadOld = ::stat(target.c_str(), &info) == 0;
    if (hadOld && ::rename(target.c_str(), old.c_str()) != 0) return false;
    if (::rename(side.c_str(), target.c_str()) != 0) return false;
    return !hadOld || RemoveTree(old);
}

// mode "--plain" the whole plain program, "--reads" the floor.
int RunPlain(const fs::path& root, bool writes) {
    std::optional<Pages> pages;
    if (writes && !(pages = LoadSite(root / "reference"))) {
        std::fprintf(stderr, "bench_leaguesite: no reference site to take the bytes from\n");
        return 1;
    }
    std::vector<std::string> kept;
    Clock::time_point start = Clock::now();
    const bool ok = PlainReads(root, kept) && (!writes || PlainWrites(root, *pages));
    const double ms = Ms(Clock::now() - start);
    if (!ok) {
        std::fprintf(stderr, "bench_leaguesite: the plain program failed: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// ---- parent

using bench::ChildResult;
using bench::RunChild;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The plain program counts only when it made leaguesite's site, file for file.
bool SameSite(const fs::path& a, const fs::path& b, std::size_t& files, std::uintmax_t& bytes) {
    std::optional<Pages> left = LoadSite(a), right = LoadSite(b);
    if (!left || !right || *left != *right) return false;
    files = left->size();
    bytes = 0;
    for (const auto& page : *left) bytes += page.second.size();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The drive folders are taken from the start folder: a relative DIR must not be taken twice.
    if (argc == 3 && std::string(argv[1]) == "--site") return RunSite(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]), true);
    if (argc == 3 && std::string(argv[1]) == "--reads") return RunPlain(fs::absolute(argv[2]), false);
    if (argc == 3 && std::string(argv[1]) == "--write") {
        WriteData(fs::absolute(argv[2]));
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-site-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path root = pattern;
    WriteData(root);
    std::uintmax_t archiveBytes = 0;
    for (int league = 1; league <= leagues; ++league) archiveBytes += fs::file_size(ArchivePath(root, league));

    const fs::path self = fs::canonical("/proc/self/exe");
    // The plain program's bytes; this first run also leaves a site for the first timed run to replace.
    if (!RunChild(self.c_str(), "--site", root)) {
        std::fprintf(stderr, "bench_leaguesite: leaguesite failed on the data\n");
        fs::remove_all(root);
        return 1;
    }
    fs::rename(root / "site", root / "reference");
    struct Program {
        const char* mode;
        const char* label;
        std::vector<double> ms, user, system;
        long peakKb = 0;
    };
    std::array<Program, 3> programs{{{"--site", "leaguesite, whole", {}, {}, {}, 0},
                                     {"--plain", "plain, same reads + writes", {}, {}, {}, 0},
                                     {"--reads", "floor, the reads alone", {}, {}, {}, 0}}};
    bool failed = false;
    // Run 0 is not counted: it leaves each program the site of the run before, as every later run has.
    for (int run = 0; run <= runs && !failed; ++run) {
        for (Program& program : programs) {
            std::optional<ChildResult> result = RunChild(self.c_str(), program.mode, root);
            if (!result) {
                std::fprintf(stderr, "bench_leaguesite: %s failed in run %d\n", program.label, run);
                failed = true;
                break;
            }
            if (run == 0) continue;
            program.ms.push_back(result->ms);
            program.user.push_back(result->userMs);
            program.system.push_back(result->systemMs);
            program.peakKb = std::max(program.peakKb, result->maxRssKb);
        }
    }
    std::size_t files = 0;
    std::uintmax_t siteBytes = 0;
    if (!failed && !SameSite(root / "site", root / "plainsite", files, siteBytes)) {
        std::fprintf(stderr, "bench_leaguesite: the plain program's site is not leaguesite's\n");
        failed = true;
    }
    fs::remove_all(root);
    if (failed) return 1;

    const double siteMedian = Median(programs[0].ms), plainMedian = Median(programs[1].ms);
    const double ratio = siteMedian / plainMedian;
    const long peakKb = programs[0].peakKb;
    const bool fast = siteMedian < targetMs, near = ratio <= targetRatio, small = peakKb < targetPeakKb;
    std::printf("leaguesite on a full league set: %d leagues, %d teams, %d players, %d games (%ju archive bytes); "
                "site of %zu files, %ju bytes; %d runs\n",
                leagues, leagues * teamsPerLeague, bench::fullPoolCount, leagues * seasonGames, archiveBytes, files,
                siteBytes, runs);
    for (const Program& program : programs) {
        std::printf("  %-28s min %7.1f ms  median %7.1f ms  CPU user/system %5.0f / %5.0f ms  peak %ld KB\n",
                    program.label, *std::min_element(program.ms.begin(), program.ms.end()), Median(program.ms),
                    Median(program.user), Median(program.system), program.peakKb);
    }
    std::printf("  ratio leaguesite / plain     %.2fx   target <= %.1fx: %s\n", ratio, targetRatio, near ? "PASS" : "FAIL");
    std::printf("  ratio leaguesite / floor     %.2fx   (the pages made, and the files written)\n",
                siteMedian / Median(programs[2].ms));
    std::printf("  leaguesite median            %.1f ms   target < %.0f ms: %s\n", siteMedian, targetMs, fast ? "PASS" : "FAIL");
    std::printf("  leaguesite peak memory       %ld KB   target < %ld KB: %s\n", peakKb, targetPeakKb, small ? "PASS" : "FAIL");
    const bool ok = fast && near && small;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
