// lpt2pdf converting print jobs of 1,000, 2,000 and 100,000 pages of a 60-line report, and a
// million form feeds (a million blank pages), the real program run as the printer runs it.
//
//   bench_lpt2pdf [runs]
//   bench_lpt2pdf --program DIR   one conversion of DIR/job.prn to DIR/out.pdf (--plain, --floor)
//
// Each run is a child process of its own, which for the program starts lpt2pdf itself (stdin
// the job, -o DIR/out.pdf) and waits for it: its peak memory is the larger of the two, and the
// child's own is that of the plain program's. HXL_BENCH_LPT2PDF names another lpt2pdf to time
// (an older build, say). Beside it, in turn:
//   - a plain program that makes the program's calls without its work: the font read as it
//     reads it, the job read in the same 64 KB pieces, the output opened, sent and put in
//     place by the same platform calls, in the same 64 KB pieces of the program's own PDF
//     (DIR/ref.pdf, read before the clock starts), and the same writes and reads of the page
//     offsets' temporary file at the same points of the output (worked out from ref.pdf's
//     cross-reference table); the input pieces are spread evenly over the output's;
//   - a least-work floor: the job read and the PDF written in pieces of 4 MB, with the same
//     sync and rename as the program.
// Targets: the program's peak memory does not grow with the pages: every size's peak within
// 2 MB of the 1,000-page job's; and at most 150 microseconds a page for the 100,000 report
// pages (the libharu converter took 780 for 1,000). The ratios are reported, not judged: the
// program's time is its own work (laying out, compressing), which the plain program and the
// floor leave out. The benchmark writes about 1.3 GB of jobs and PDFs under TMPDIR.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/output_file.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr long targetGrowthKb = 2 * 1024;
constexpr double targetMsPerPage = 0.150;
constexpr std::size_t piece = 65536;                  // lpt2pdf's reads and writes
constexpr std::size_t offsetBlock = 4096;             // offsets it keeps in memory
constexpr std::size_t floorPiece = 4 * 1024 * 1024;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const char* Lpt2pdf() {
    const char* other = std::getenv("HXL_BENCH_LPT2PDF");
    return other != nullptr ? other : HXL_LPT2PDF_BINARY;
}

// ---- child: the program

int RunProgram(const fs::path& dir) {
    std::string out = (dir / "out.pdf").string();
    Clock::time_point start = Clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, (dir / "job.prn").c_str(), O_RDONLY, 0);
    const char* self = Lpt2pdf();
    char* args[] = {const_cast<char*>(self), const_cast<char*>("-o"), out.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, &actions, nullptr, args, environ) != 0) return 1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- the offsets' temporary file, as lpt2pdf uses it

// A call on the temporary file, made once the output has reached `at`.
struct SpillCall {
    std::uint64_t at = 0;
    bool read = false;
    std::uint64_t size = 0, offset = 0;
};

std::string ReadAll(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    std::vector<char> chunk(1 << 20);
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;) text.append(chunk.data(), got);
    std::fclose(f);
    return text;
}

// lpt2pdf notes an object's offset as the object begins: the block of 4096 in memory goes to
// the file when an object past it begins, an object numbered before the block (a page-tree
// node) is written to the file alone, and at the cross-reference table the block is written
// and the whole file read back in blocks.
std::vector<SpillCall> SpillCalls(const std::string& pdf) {
    std::size_t startxref = pdf.rfind("startxref\n");
    std::uint64_t xref = std::strtoull(pdf.c_str() + startxref + 10, nullptr, 10);
    std::size_t count = std::strtoull(pdf.c_str() + xref + 7, nullptr, 10) - 1;
    std::size_t entries = pdf.find("f\r\n", xref) + 3;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> written;   // offset, object
    for (std::size_t n = 1; n <= count; ++n)
        written.emplace_back(std::strtoull(pdf.c_str() + entries + 20 * (n - 1), nullptr, 10), n);
    std::sort(written.begin(), written.end());
    std::vector<SpillCall> calls;
    std::uint64_t first = 1;
    for (const auto& [offset, object] : written) {
        if (object < first) {
            calls.push_back({offset, false, 8, (object - 1) * 8});
        } else if (object >= first + offsetBlock) {
            calls.push_back({offset, false, offsetBlock * 8, (first - 1) * 8});
            first += (object - first) / offsetBlock * offsetBlock;
        }
    }
    if (first > 1) {
        calls.push_back({xref, false, (count + 1 - first) * 8, (first - 1) * 8});
        for (std::uint64_t n = 1; n <= count; n += offsetBlock) {
            std::uint64_t size = std::min<std::uint64_t>(offsetBlock, count + 1 - n) * 8;
            calls.push_back({xref + 20 * n, true, size, (n - 1) * 8});
        }
    }
    return calls;
}

// ---- children: the plain program and the floor

void ReadFont() {
    int fd = open(HXL_PRINT_FONT, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    fstat(fd, &info);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (read(fd, bytes.data(), bytes.size()) < 0) std::perror("font");
    close(fd);
}

int RunPlain(const fs::path& dir) {
    // What the program worked out as it went, the plain program knows before the clock starts.
    const std::string pdf = ReadAll(dir / "ref.pdf");
    const std::vector<SpillCall> calls = SpillCalls(pdf);
    const std::uint64_t jobSize = fs::file_size(dir / "job.prn");
    std::vector<char> input(piece);
    std::vector<char> block(offsetBlock * 8);

    Clock::time_point start = Clock::now();
    ReadFont();
    OutputStream out;
    if (!OpenOutput(dir / "out.pdf", out).empty()) return 1;
    int job = open((dir / "job.prn").c_str(), O_RDONLY | O_CLOEXEC);
    int spill = -1;
    std::size_t call = 0;
    std::uint64_t sent = 0, readIn = 0;
    // The output up to `upTo`, in whole pieces (the last one as it is), each after the calls
    // on the temporary file that the program makes before it.
    auto sendUpTo = [&](std::uint64_t upTo, bool last) {
        while (sent + piece <= upTo || (last && sent < upTo)) {
            std::uint64_t end = std::min<std::uint64_t>(sent + piece, pdf.size());
            for (; call < calls.size() && calls[call].at < end; ++call) {
                if (spill < 0) spill = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
                const SpillCall& c = calls[call];
                ssize_t done = c.read ? pread(spill, block.data(), c.size, static_cast<off_t>(c.offset))
                                      : pwrite(spill, block.data(), c.size, static_cast<off_t>(c.offset));
                if (done < 0) std::perror("offsets");
            }
            SendOutput(out, std::string_view(pdf.data() + sent, end - sent));
            sent = end;
        }
    };
    for (ssize_t got; (got = read(job, input.data(), input.size())) > 0;) {
        readIn += static_cast<std::uint64_t>(got);
        sendUpTo(pdf.size() * readIn / std::max<std::uint64_t>(jobSize, 1) / piece * piece, false);
    }
    close(job);
    sendUpTo(pdf.size(), true);
    if (spill >= 0) close(spill);
    if (!FinishOutput(out).empty()) return 1;
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

int RunFloor(const fs::path& dir) {
    const std::string pdf = ReadAll(dir / "ref.pdf");
    std::vector<char> input(floorPiece);
    Clock::time_point start = Clock::now();
    int job = open((dir / "job.prn").c_str(), O_RDONLY | O_CLOEXEC);
    while (read(job, input.data(), input.size()) > 0) {
    }
    close(job);
    OutputStream out;
    if (!OpenOutput(dir / "out.pdf", out).empty()) return 1;
    for (std::size_t at = 0; at < pdf.size(); at += floorPiece)
        SendOutput(out, std::string_view(pdf).substr(at, floorPiece));
    if (!FinishOutput(out).empty()) return 1;
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- parent

// A page of a 60-line report: frames and accents among plain text, then a form feed.
void WriteJob(const fs::path& file, int pages, bool blank) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    char line[128];
    for (int p = 1; p <= pages; ++p) {
        for (int l = 1; !blank && l <= 60; ++l) {
            int n = std::snprintf(line, sizeof line, "PAGE %6d LINE %2d  TEAM          W    L   PCT.   GB      W    L    "
                                  "\xc9\xcd\xbb \x82\r\n", p, l);
            std::fwrite(line, 1, static_cast<std::size_t>(n), f);
        }
        std::fputc('\x0c', f);
    }
    std::fclose(f);
}

struct Size {
    std::string name;
    int pages;
    bool blank;
    std::vector<bench::TimedProgram> programs;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--program") return RunProgram(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunFloor(fs::absolute(argv[2]));
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string pattern = (fs::temp_directory_path() / "hxl-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path root = pattern;
    const fs::path self = fs::canonical("/proc/self/exe");
    auto fail = [&root](const std::string& why) {
        std::printf("FAIL: %s\n", why.c_str());
        fs::remove_all(root);
        return 1;
    };
    std::vector<Size> sizes{{"1000", 1000, false, {}}, {"2000", 2000, false, {}}, {"100000", 100000, false, {}},
                            {"1000000-blank", 1000000, true, {}}};
    std::printf("lpt2pdf (%s), %d runs\n", Lpt2pdf(), runs);
    bool pass = true;
    long firstPeak = 0;
    for (Size& size : sizes) {
        fs::path dir = root / size.name;
        fs::create_directories(dir);
        WriteJob(dir / "job.prn", size.pages, size.blank);
        // One conversion first, to check it and to give the others its PDF.
        if (!bench::RunChild(self.c_str(), "--program", dir)) return fail("lpt2pdf did not convert " + size.name);
        fs::rename(dir / "out.pdf", dir / "ref.pdf");
        const std::uintmax_t pdfBytes = fs::file_size(dir / "ref.pdf");
        size.programs = {{"--program", "lpt2pdf", {}, {}, {}, 0},
                         {"--plain", "plain program (same calls)", {}, {}, {}, 0},
                         {"--floor", "least-work floor", {}, {}, {}, 0}};
        for (int r = 0; r < runs; ++r) {
            for (bench::TimedProgram& program : size.programs) {
                std::optional<bench::ChildResult> result = bench::RunChild(self.c_str(), program.mode.c_str(), dir);
                if (!result) return fail("the " + program.label + " did not run for " + size.name);
                if (r == 0 && fs::file_size(dir / "out.pdf") != pdfBytes) return fail("the " + program.label + " wrote otherwise");
                bench::AddRun(program, *result);
            }
        }
        std::printf("%d %s pages: job %ju bytes, PDF %ju bytes\n", size.pages, size.blank ? "blank" : "report",
                    static_cast<std::uintmax_t>(fs::file_size(dir / "job.prn")), pdfBytes);
        for (const bench::TimedProgram& program : size.programs) bench::PrintFigures(program);
        const double median = bench::Median(size.programs[0].ms);
        bench::PrintRatio("lpt2pdf / plain", median / bench::Median(size.programs[1].ms), 0);
        bench::PrintRatio("lpt2pdf / floor", median / bench::Median(size.programs[2].ms), 0);
        bool ok = true;
        if (size.pages == 100000 && !size.blank) {
            double perPage = median / size.pages;
            ok = perPage <= targetMsPerPage;
            std::printf("  %.1f microseconds a page   target <= %.0f: %s\n", perPage * 1000, targetMsPerPage * 1000,
                        ok ? "PASS" : "FAIL");
        }
        long peak = size.programs[0].peakKb;
        if (firstPeak == 0) firstPeak = peak;
        bool flat = peak - firstPeak <= targetGrowthKb;
        std::printf("  peak memory %ld KB, %+ld KB from the 1,000-page job   target <= +%ld KB: %s\n", peak,
                    peak - firstPeak, targetGrowthKb, flat ? "PASS" : "FAIL");
        pass = pass && ok && flat;
        fs::remove_all(dir);
    }
    fs::remove_all(root);
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
