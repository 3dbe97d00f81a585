/*
 * Converts between drive map text and entries, and moves that text to and from its file. Reading
 * takes in the whole file before parsing, and parsing skips lines it cannot use instead of
 * failing.
 */
#include "platform/drive_map.h"

#include <fstream>
#include <iterator>

#include "platform/ascii_case.h"
#include "platform/output_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view commentLine =
    "# Host folders of the drives movein installed to; HXL_DRIVE_<X> overrides a line.";

}  // namespace

std::vector<DriveMapEntry> ParseDriveMap(std::string_view text) {
    std::vector<DriveMapEntry> entries;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline empties the text and ends the loop; npos + 1 would wrap to
        // 0 and never advance.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Left in place, the carriage return would become part of the folder name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.size() < 3 || line[1] != '=') continue;
        char drive = UpperAscii(line[0]);
        if (drive < 'C' || drive > 'Z') continue;
        fs::path folder(std::string(line.substr(2)));
        if (!folder.is_absolute()) continue;
        // Only accepted lines count as seen: "C=games" followed by "C=/games" still records
        // /games.
        bool seen = false;
        for (const DriveMapEntry& entry : entries) seen = seen || entry.drive == drive;
        if (!seen) entries.push_back({drive, std::move(folder)});
    }
    return entries;
}

std::vector<DriveMapEntry> ReadDriveMap(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseDriveMap(text);
}

std::string DriveMapText(const std::vector<DriveMapEntry>& entries) {
    std::string text(commentLine);
    text += '\n';
    for (const DriveMapEntry& entry : entries) text += std::string(1, entry.drive) + "=" + entry.folder.string() + "\n";
    return text;
}

std::string WriteDriveMap(const fs::path& file, const std::vector<DriveMapEntry>& entries) {
    return WriteOutputFile(file, DriveMapText(entries));
}
