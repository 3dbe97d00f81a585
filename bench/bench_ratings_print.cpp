// Player ratings of a full pool of 32,767 players: "AllRate", "Printer", the printer a file.
//
//   bench_ratings_print [runs]
//   bench_ratings_print --report DIR    one printed report of DIR's pool (--plain DIR: the plain
//                                       program, --floor DIR: the least-work floor)
//
// Each run prints in a fresh child process, so that its peak memory (ru_maxrss) is the report's
// own: the real report runs ShowRatings on a scripted console and is timed from the device menu
// to its return. Beside it, in turn:
//   - a plain program that makes the report's calls: the printer file opened for appending as the
//     printer opens it, the data folder's handle and the pool opened by it, the same records
//     read in the same blocks of 64 with pread, and the same
//     lines held and written a page at a time (at each form feed, or 64 KiB or 1024 lines held),
//     as the printer sends them;
//   - a least-work floor: the records read in blocks of 64 KiB and the printout written from one
//     buffer in pieces of 64 KiB, with nothing held for a page.
// All three printouts must be identical. Targets: the report under 0.2 s, at most 1.5x the plain
// program and 1.5x the floor, peak memory under 8 MB (the report keeps no list).
//
// The screen path pages through 100 screens of 15 players; each page is timed from one Return
// pause to the next, and the last ten pages must take no longer than the first ten.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/full_league.h"
#include "data/player_file.h"
#include "data/player_pool.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "reports/ratings.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int poolSize = 32767;
constexpr int screenPages = 100;
constexpr int playersPerScreen = 15;
constexpr double targetMs = 200.0;
constexpr double targetRatio = 1.5;   // against the plain program and against the floor
constexpr long targetRssKb = 8 * 1024;
constexpr double pageSlowdownLimit = 1.5;   // last ten pages against the first ten

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }

// Varied texts and steal ratings, so that every steal word and many line shapes occur.
PlayerArrays PoolPlayer(int r) {
    static constexpr std::array<const char*, 7> positions{"F  ", "C  ", "G  ", "F-G", "G-F", "C-F", "F-C"};
    static constexpr std::array<const char*, 8> grades{"A+", "A ", "A-", "B+", "B ", "C+", "C ", "D "};
    PlayerArrays player;
    player.text[playerText::firstName] = std::string(1, static_cast<char>('A' + r % 26)) + "bcdefg";
    player.text[playerText::lastName] = "Player" + std::to_string(r);
    player.text[playerText::position] = positions[static_cast<std::size_t>(r % 7)];
    for (int t = playerText::fgRating; t <= playerText::bkRating; ++t)
        player.text[static_cast<std::size_t>(t)] = grades[static_cast<std::size_t>((r + t) % 8)];
    player.text[playerText::foulRating] = r % 3 == 0 ? "Good" : "Fair";
    player.text[playerText::duraRating] = r % 5 == 0 ? "Iron" : "Avg.";
    player.text[playerText::staRating] = grades[static_cast<std::size_t>(r % 8)];
    player.values[playerValue::onRoster] = static_cast<float>(r % 2);
    player.values[playerValue::stealRating] = static_cast<float>(r % 80 - 5);
    return player;
}

void WritePool(const fs::path& root) {
    fs::create_directories(DataDir(root));
    bench::WriteText(DataDir(root) / "PARAM.HXL", std::to_string(poolSize) + "\r\n");
    bench::WriteRecords(DataDir(root) / "PLAYERS.DAT", playerRecordSize, poolSize,
                        [](int n, std::span<std::uint8_t> b) { EncodePlayer(PoolPlayer(n), b); });
}

// ---- child: the real report

int RunReport(const fs::path& root) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    DosFiles files = DosFilesFromEnvironment(root);
    Printer printer;
    printer.target = (root / "LPT1.TXT").string();
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.pathTable[1] = "C:\\DATA\\";
    app.setup.playerRecordCount = poolSize;
    keys.Type(keyRight);   // "Printer"
    keys.Type(keyReturn);
    Clock::time_point start = Clock::now();
    try {
        ShowRatings(app);
    } catch (const ProgramEnd& end) {
        for (const std::string& line : end.report) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- children: the plain program and the floor

// The printer file as the printer opens it (fopen "ab"), written straight to its descriptor.
// heldBytes and heldLines 0: every line written as it comes; pageAtATime: also at a form feed.
struct PlainPrinter {
    int fd = -1;
    std::size_t heldBytes = 0, heldLines = 0;
    bool pageAtATime = false;
    std::string held;
    std::size_t lines = 0;
    bool Send() {
        for (std::size_t at = 0; at < held.size();) {
            ssize_t put = ::write(fd, held.data() + at, held.size() - at);
            if (put <= 0) return false;
            at += static_cast<std::size_t>(put);
        }
        held.clear();
        lines = 0;
        return true;
    }
    void Line(const char* text, std::size_t length) {
        held.append(text, length);
        held += "\r\n";
        ++lines;
        bool page = pageAtATime && length > 0 && text[0] == '\x0C';
        if (page || held.size() >= heldBytes || (heldLines > 0 && lines >= heldLines)) Send();
    }
    void Line(const std::string& text) { Line(text.data(), text.size()); }
};

void PlainHeading(PlainPrinter& p, int page) {
    if (page > 1) p.Line("\x0C", 1);
    p.Line("", 0);
    char title[96];
    std::snprintf(title, sizeof title, "PLAYER RATINGS%50sPage %4d", "", page);
    p.Line(title);
    p.Line("", 0);
    p.Line("", 0);
    p.Line("                   FG   3PT  FT   - REBOUNDS -");
    p.Line("NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA");
    p.Line(std::string(79, '-'));
}

const char* PlainStealWord(int stored) {
    return stored >= 60 ? "Ex" : stored >= 45 ? "Vg" : stored >= 30 ? "Av" : stored >= 20 ? "Fr" : "Pr";
}

// The report's work without the program around it: blockRecords records read at a time, the
// lines through p.
int RunPlainReport(const fs::path& root, PlainPrinter p, int blockRecords) {
    Clock::time_point start = Clock::now();
    // The printer first, then the pool by the data folder's handle, as the report opens them.
    std::FILE* out = std::fopen((root / "LPT1.TXT").c_str(), "ab");
    int folder = open((DataDir(root) / "").c_str(), O_RDONLY | O_CLOEXEC | O_PATH | O_DIRECTORY);
    struct stat folderInfo {};
    if (out == nullptr || folder < 0 || fstat(folder, &folderInfo) != 0) return 1;
    int in = openat(folder, "PLAYERS.DAT", O_RDONLY | O_CLOEXEC);
    if (in < 0) return 1;
    p.fd = fileno(out);
    p.held.reserve(p.heldBytes + 256);
    int page = 1, line = 1;
    PlainHeading(p, page);
    std::vector<unsigned char> block(playerRecordSize * static_cast<std::size_t>(blockRecords));
    char text[80];
    for (int r = 1; r <= poolSize; ++r) {
        int inBlock = (r - 1) % blockRecords;
        if (inBlock == 0) {
            std::size_t want = playerRecordSize * static_cast<std::size_t>(std::min(blockRecords, poolSize - r + 1));
            if (pread(in, block.data(), want, static_cast<off_t>(r - 1) * static_cast<off_t>(playerRecordSize)) !=
                static_cast<ssize_t>(want))
                return 1;
        }
        const unsigned char* b = block.data() + static_cast<std::size_t>(inBlock) * playerRecordSize;
        if (line > 50) {
            line = 1;
            PlainHeading(p, ++page);
        }
        if (line == 11 || line == 21 || line == 31 || line == 41) p.Line("", 0);
        // The record's texts straight into their columns.
        std::memset(text, ' ', 79);
        text[0] = static_cast<char>(b[0]);
        text[1] = '.';
        std::memcpy(text + 2, &b[8], 11);
        std::memcpy(text + 14, &b[19], 3);
        for (int k = 0; k < 6; ++k) std::memcpy(text + 20 + 5 * k, &b[22 + 2 * static_cast<std::size_t>(k)], 2);
        for (int k = 0; k < 3; ++k) std::memcpy(text + 49 + 4 * k, &b[34 + 2 * static_cast<std::size_t>(k)], 2);
        auto steal = static_cast<std::int16_t>(b[72] | (b[73] << 8));
        std::memcpy(text + 61, PlainStealWord(steal), 2);
        std::memcpy(text + 65, &b[40], 4);
        std::memcpy(text + 71, &b[44], 4);
        std::memcpy(text + 77, &b[48], 2);
        p.Line(text, 79);
        ++line;
    }
    close(in);
    p.Line("\x0C", 1);
    if (!p.Send()) return 1;
    std::fclose(out);
    close(folder);
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

int RunPlain(const fs::path& root) {
    PlainPrinter p;
    p.heldBytes = heldByteLimit;
    p.heldLines = heldWriteLimit;
    p.pageAtATime = true;
    return RunPlainReport(root, std::move(p), poolScanBlockRecords);
}

constexpr std::size_t floorPiece = 64 * 1024;

int RunFloor(const fs::path& root) {
    PlainPrinter p;
    p.heldBytes = floorPiece;
    return RunPlainReport(root, std::move(p), static_cast<int>(floorPiece / playerRecordSize));
}

// ---- parent

using bench::ChildResult;
using bench::RunChild;

// Whether two files hold the same bytes, and how many line ends the first holds; read in
// pieces, so that the parent stays small for the children it forks.
bool SameFiles(const fs::path& a, const fs::path& b, std::size_t& lines, std::size_t& bytes) {
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa != nullptr && fb != nullptr;
    lines = bytes = 0;
    static char chunkA[65536], chunkB[65536];
    while (same) {
        std::size_t gotA = std::fread(chunkA, 1, sizeof chunkA, fa);
        std::size_t gotB = std::fread(chunkB, 1, sizeof chunkB, fb);
        same = gotA == gotB && std::memcmp(chunkA, chunkB, gotA) == 0;
        bytes += gotA;
        lines += static_cast<std::size_t>(std::count(chunkA, chunkA + gotA, '\n'));
        if (gotA == 0) break;
    }
    if (fa != nullptr) std::fclose(fa);
    if (fb != nullptr) std::fclose(fb);
    return same && bytes > 0;
}

using bench::Median;

// Milliseconds of each screen page, from the Return pause before it to its own.
std::vector<double> TimeScreenPages(const fs::path& root) {
    DosFiles files = DosFilesForTest(root);
    Printer printer;
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.pathTable[1] = "C:\\DATA\\";
    app.setup.playerRecordCount = screenPages * playersPerScreen;
    keys.Type(keyReturn);   // "Screen"
    for (int page = 1; page <= screenPages; ++page) keys.Type(keyReturn);
    std::vector<Clock::time_point> waits;
    waits.reserve(screenPages + 2);
    keys.onWait = [&](const ScreenBuffer&) { waits.push_back(Clock::now()); };
    ShowRatings(app);
    std::vector<double> pages;
    // The first wait is the device menu; each later one ends a page.
    for (std::size_t i = 1; i < waits.size(); ++i) pages.push_back(Ms(waits[i] - waits[i - 1]));
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--report") return RunReport(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunFloor(fs::absolute(argv[2]));
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-ratings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path root = pattern;
    WritePool(root);
    fs::path self = fs::canonical("/proc/self/exe");

    std::vector<bench::TimedProgram> programs{{"--report", "report (ShowRatings)", {}, {}, {}, 0},
                                              {"--plain", "plain program (same calls)", {}, {}, {}, 0},
                                              {"--floor", "least-work floor", {}, {}, {}, 0}};
    bool sameOutput = true;
    std::size_t lines = 0, bytes = 0;
    for (int run = 0; run < runs; ++run) {
        for (bench::TimedProgram& program : programs) {
            fs::remove(root / "LPT1.TXT");
            std::optional<ChildResult> result = RunChild(self.c_str(), program.mode.c_str(), root);
            if (!result) {
                std::fprintf(stderr, "bench_ratings_print: the %s of run %d failed\n", program.label.c_str(), run + 1);
                fs::remove_all(root);
                return 1;
            }
            bench::AddRun(program, *result);
            if (run > 0) continue;
            // The first run's printouts: the report's kept, the others compared with it.
            if (&program == &programs.front()) {
                fs::rename(root / "LPT1.TXT", root / "REPORT.TXT");
            } else {
                sameOutput = SameFiles(root / "REPORT.TXT", root / "LPT1.TXT", lines, bytes) && sameOutput;
            }
        }
    }
    std::vector<std::vector<double>> pageRuns;
    for (int run = 0; run < runs; ++run) pageRuns.push_back(TimeScreenPages(root));
    fs::remove_all(root);

    const bench::TimedProgram& report = programs[0];
    double reportMedian = Median(report.ms);
    bool timeOk = reportMedian < targetMs, rssOk = report.peakKb < targetRssKb;

    // Each page's median over the runs, then the first ten pages against the last ten.
    bool pagesComplete = true;
    std::vector<double> pageMedian;
    for (int page = 0; page < screenPages; ++page) {
        std::vector<double> times;
        for (const std::vector<double>& pages : pageRuns) {
            if (pages.size() != static_cast<std::size_t>(screenPages)) pagesComplete = false;
            if (static_cast<std::size_t>(page) < pages.size()) times.push_back(pages[static_cast<std::size_t>(page)]);
        }
        pageMedian.push_back(times.empty() ? 0.0 : Median(times));
    }
    auto mean = [&](int from, int to) {
        double sum = 0;
        for (int p = from; p < to; ++p) sum += pageMedian[static_cast<std::size_t>(p)];
        return sum / (to - from);
    };
    double firstPages = mean(0, 10), lastPages = mean(screenPages - 10, screenPages);
    bool pagesOk = pagesComplete && lastPages <= firstPages * pageSlowdownLimit;

    std::printf("Player ratings of a pool of %d players, printed: %zu lines, %zu bytes; %d runs\n", poolSize, lines,
                bytes, runs);
    std::printf("  printouts identical (report, plain, floor): %s\n", sameOutput ? "yes" : "NO");
    for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
    std::printf("  report median %.1f ms   target < %.0f ms: %s\n", reportMedian, targetMs, timeOk ? "PASS" : "FAIL");
    bool plainOk = bench::PrintRatio("report / plain", reportMedian / Median(programs[1].ms), targetRatio);
    bool floorOk = bench::PrintRatio("report / floor", reportMedian / Median(programs[2].ms), targetRatio);
    std::printf("  peak memory (ru_maxrss)  report %ld KB   target < %ld KB: %s\n", report.peakKb, targetRssKb,
                rssOk ? "PASS" : "FAIL");
    std::printf("  screen, %d pages of %d  pages 1-10 %.4f ms/page, pages %d-%d %.4f ms/page   target <= %.1fx: %s\n",
                screenPages, playersPerScreen, firstPages, screenPages - 9, screenPages, lastPages, pageSlowdownLimit,
                pagesOk ? "PASS" : "FAIL");
    bool pass = sameOutput && timeOk && plainOk && floorOk && rssOk && pagesOk;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
