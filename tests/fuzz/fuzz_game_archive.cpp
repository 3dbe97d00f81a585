// A game archive (ARCHIVE\LEAGUEn.ARC) as a program finds it, whatever a damaged disk or an
// editor left there: reading it never ends the program, hands on games numbered 1, 2, ... in
// order and stops at the first that is not whole; cutting a damaged one back leaves exactly the
// games read before the break, and the archive then reads whole.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "import/game_archive.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch& scratch = fuzz::TheScratch();
    namespace fs = std::filesystem;
    const std::string dataPath = "C:\\DATA\\";
    fs::remove_all(scratch.root / "C" / "DATA");
    fs::create_directories(scratch.root / "C" / "DATA" / "ARCHIVE");
    scratch.Write("C/DATA/ARCHIVE/LEAGUE1.ARC", fuzz::Text(data, size));

    const std::string dosName = ArchiveFileName(dataPath, 1);
    int seen = 0;
    ArchiveScan scan = ReadGameArchive(scratch.files, dosName, [&](const ArchivedGame& g) {
        if (g.note.sequence != ++seen || g.note.identity != GameIdentity(g.game)) std::abort();
    });
    if (scan.state == ArchiveState::missing || scan.games != seen || scan.wholeLength > scan.fileLength) std::abort();
    if (scan.state == ArchiveState::whole) return 0;
    if (scan.brokenSequence != seen + 1 || scan.problem.empty()) std::abort();

    std::string problem;
    if (!CutArchiveBack(scratch.files, dataPath, dosName, scan, problem)) std::abort();
    int again = 0;
    ArchiveScan cut = ReadGameArchive(scratch.files, dosName, [&](const ArchivedGame&) { ++again; });
    if (cut.state != ArchiveState::whole || cut.games != seen || again != seen) std::abort();
    return 0;
}
