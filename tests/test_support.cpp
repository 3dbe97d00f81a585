/*
 * Gives a test a temporary folder that goes away with its TempDir object, and reads and writes
 * whole files in binary mode so that bytes stay as they are. A static initializer also sets
 * SOURCE_DATE_EPOCH, unless the environment already has a value.
 */
#include "tests/test_support.h"

#include "platform/transaction.h"

#include <fstream>
#include <iterator>
#include <cstdlib>
#include <random>

namespace {

// The game archive's clock stands still in the tests (and in the programs they start), so that
// two runs of one step leave the same bytes: 2026-12-25T12:00:00.
const bool archiveClockFixed = ::setenv("SOURCE_DATE_EPOCH", "1798200000", 0) == 0;

}  // namespace

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path = base / ("hxl-test-" + std::to_string(rd()) + std::to_string(rd()));
        // The call returns false when the folder already exists, so a taken name leads to another
        // try; other errors throw and end the loop.
        if (std::filesystem::create_directory(path)) break;
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

bool NoJournalToPutBack(const std::filesystem::path& folder) { return !FolderHoldsUpdate(folder.string() + "/"); }
