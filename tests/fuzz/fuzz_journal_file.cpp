// HOOPLEX.JNL as a program finds it at its start: whatever it holds, putting it back never ends
// the program, never touches a file outside the data folder, and leaves no journal behind. The
// input is the journal's body; its header (length and hash) is made whole here, so that the
// input reaches the entries instead of stopping at the hash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/transaction.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void PutU64(std::string& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch& scratch = fuzz::TheScratch();
    namespace fs = std::filesystem;
    const fs::path folder = scratch.root / "C" / "DATA";
    fs::remove_all(folder);
    fs::create_directories(folder);
    scratch.Write("START/OUTSIDE.TXT", "untouched");
    std::string body = fuzz::Text(data, size);
    std::string journal = "HXLJNL01";
    PutU64(journal, body.size());
    PutU64(journal, BytesHash(body.data(), body.size()));
    scratch.Write("C/DATA/HOOPLEX.JNL", journal + body);

    std::vector<std::string> notices;
    TransactionFailure failure;
    if (!RecoverFolder(folder.string() + "/", nullptr, notices, failure)) return 0;   // said so, journal kept
    if (fs::exists(folder / "HOOPLEX.JNL")) std::abort();
    for (const auto& entry : fs::directory_iterator(scratch.root / "START"))
        if (entry.path().filename() != "OUTSIDE.TXT") std::abort();
    for (const auto& entry : fs::directory_iterator(scratch.root))
        if (entry.path().filename() != "START" && entry.path().filename() != "C") std::abort();
    // No sparse monster: every file the journal put back lies within the lengths it names.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.file_size() > (std::uintmax_t{1} << 32)) std::abort();
    return 0;
}
