#pragma once
// Helpers for the league data file tests: a data folder on drive C: of a temporary drive table,
// and byte builders that follow the record layouts without going through the code under test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "tests/test_support.h"

struct DataFolder {
    TempDir temp;
    DosFiles files;
    std::string dataPath = "C:\\DATA\\";

    DataFolder() : files(DosFilesForTest(temp.path)) { std::filesystem::create_directories(temp.path / "C" / "DATA"); }
    std::filesystem::path Host(const std::string& name) const { return temp.path / "C" / "DATA" / name; }
};

inline void Set16(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
    auto raw = static_cast<std::uint16_t>(value);
    bytes.at(at) = static_cast<std::uint8_t>(raw & 0xFF);
    bytes.at(at + 1) = static_cast<std::uint8_t>(raw >> 8);
}

inline int Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

// Copies the text as it is: the caller spells out the padding.
inline void SetRaw(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) bytes.at(at + i) = static_cast<std::uint8_t>(text[i]);
}

// Record n (from 1) of a file of fixed-length records; a record past the end comes back short.
inline std::vector<std::uint8_t> RecordOf(const std::vector<std::uint8_t>& file, std::size_t length, std::size_t n) {
    std::size_t from = (n - 1) * length;
    if (from >= file.size()) return {};
    std::size_t to = std::min(file.size(), from + length);
    return {file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(to)};
}

inline std::vector<std::uint8_t> Concat(const std::vector<std::vector<std::uint8_t>>& records) {
    std::vector<std::uint8_t> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}
