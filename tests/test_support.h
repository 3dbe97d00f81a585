#pragma once
// Shared test helpers: a temporary folder per test and small file utilities.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh empty folder, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::string ReadFileText(const std::filesystem::path& file);
void WriteFileText(const std::filesystem::path& file, const std::string& text);

// No update waits to be put back in the folder: no journal, or the ended one a committed update
// leaves.
bool NoJournalToPutBack(const std::filesystem::path& folder);
