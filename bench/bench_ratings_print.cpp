// Player ratings of a full pool of 32,767 players: "AllRate", "Printer", the printer a file.
//
//   bench_ratings_print [runs]
//   bench_ratings_print --report DIR    one printed report of DIR's pool (--plain DIR: the plain program)
//
// Each run prints in a fresh child process, so that its peak memory (ru_maxrss) is the report's
// own: the real report runs ShowRatings on a scripted console and is timed from the device menu
// to its return. A plain program then reads the same records in the same blocks of 64 with pread
// and writes the same lines, each flushed to the printer file as the printer port does (so that
// a failing printer is noticed at the line that fails); both printouts must be identical. Targets: under
// 0.2 s, within 2x of the plain program, peak memory under 8 MB (the report keeps no list).
//
// The screen path pages through 100 screens of 15 players; each page is timed from one Return
// pause to the next, and the last ten pages must take no longer than the first ten.
#include <fcntl.h>
#include <sys/resource.h>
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
constexpr double targetRatio = 2.0;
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

// ---- child: the plain program

struct PlainPrinter {
    std::FILE* out;
    void Line(const char* text, std::size_t length) {
        std::fwrite(text, 1, length, out);
        std::fwrite("\r\n", 1, 2, out);
        std::fflush(out);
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

int RunPlain(const fs::path& root) {
    Clock::time_point start = Clock::now();
    int in = open((DataDir(root) / "PLAYERS.DAT").c_str(), O_RDONLY);
    std::FILE* out = std::fopen((root / "LPT1.TXT").c_str(), "ab");
    if (in < 0 || out == nullptr) return 1;
    PlainPrinter p{out};
    int page = 1, line = 1;
    PlainHeading(p, page);
    std::vector<unsigned char> block(playerRecordSize * poolScanBlockRecords);
    char text[80];
    for (int r = 1; r <= poolSize; ++r) {
        int inBlock = (r - 1) % poolScanBlockRecords;
        if (inBlock == 0) {
            std::size_t want = playerRecordSize * static_cast<std::size_t>(std::min(poolScanBlockRecords, poolSize - r + 1));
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
    std::fclose(out);
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-ratings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path root = pattern;
    WritePool(root);
    fs::path self = fs::canonical("/proc/self/exe");

    std::vector<double> reportMs, plainMs;
    long reportRss = 0, plainRss = 0;
    for (int run = 0; run < runs; ++run) {
        fs::remove(root / "LPT1.TXT");
        std::optional<ChildResult> report = RunChild(self.c_str(), "--report", root);
        if (run == 0) fs::rename(root / "LPT1.TXT", root / "REPORT.TXT");
        fs::remove(root / "LPT1.TXT");
        std::optional<ChildResult> plain = RunChild(self.c_str(), "--plain", root);
        if (!report || !plain) {
            std::fprintf(stderr, "bench_ratings_print: the %s of run %d failed\n", report ? "plain program" : "report",
                         run + 1);
            fs::remove_all(root);
            return 1;
        }
        reportMs.push_back(report->ms);
        plainMs.push_back(plain->ms);
        reportRss = std::max(reportRss, report->maxRssKb);
        plainRss = std::max(plainRss, plain->maxRssKb);
    }
    std::size_t lines = 0, bytes = 0;
    bool sameOutput = SameFiles(root / "REPORT.TXT", root / "LPT1.TXT", lines, bytes);
    std::vector<std::vector<double>> pageRuns;
    for (int run = 0; run < runs; ++run) pageRuns.push_back(TimeScreenPages(root));
    fs::remove_all(root);

    double reportMedian = Median(reportMs), plainMedian = Median(plainMs);
    double ratio = reportMedian / plainMedian;
    bool timeOk = reportMedian < targetMs, ratioOk = ratio <= targetRatio, rssOk = reportRss < targetRssKb;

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
    std::printf("  printout identical to the plain program's: %s\n", sameOutput ? "yes" : "NO");
    std::printf("  report (ShowRatings)     min %7.1f ms  median %7.1f ms   target < %.0f ms: %s\n",
                *std::min_element(reportMs.begin(), reportMs.end()), reportMedian, targetMs, timeOk ? "PASS" : "FAIL");
    std::printf("  plain program            min %7.1f ms  median %7.1f ms\n",
                *std::min_element(plainMs.begin(), plainMs.end()), plainMedian);
    std::printf("  ratio report / plain     %.2fx   target <= %.1fx: %s\n", ratio, targetRatio, ratioOk ? "PASS" : "FAIL");
    std::printf("  peak memory (ru_maxrss)  report %ld KB, plain %ld KB   target < %ld KB: %s\n", reportRss, plainRss,
                targetRssKb, rssOk ? "PASS" : "FAIL");
    std::printf("  screen, %d pages of %d  pages 1-10 %.4f ms/page, pages %d-%d %.4f ms/page   target <= %.1fx: %s\n",
                screenPages, playersPerScreen, firstPages, screenPages - 9, screenPages, lastPages, pageSlowdownLimit,
                pagesOk ? "PASS" : "FAIL");
    bool pass = sameOutput && timeOk && ratioOk && rssOk && pagesOk;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
