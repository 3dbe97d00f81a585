#pragma once
// The drive map file: the host folders of the drives movein installed to, kept in the program
// folder, so that a program started there finds its drives with no HXL_DRIVE_<X> set. It is a
// host file, not a DOS one: its name is no 8.3 name, so no DOS listing shows it, and the game
// never reads it.
//
// Text, one line a drive after a comment line: "C=/absolute/host/folder". Lines beginning with
// '#' and empty lines are comments. A: and B: are diskette drives and are never recorded.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* driveMapFileName = ".hooplex-drives";

struct DriveMapEntry {
    char drive = 0;   // 'C'..'Z'
    std::filesystem::path folder;
};

// The drives the text records, in its order. A damaged line (no "X=", a drive letter outside C:
// to Z:, a folder that is not absolute) is passed over, as is a drive's second line; the rest is
// used.
std::vector<DriveMapEntry> ParseDriveMap(std::string_view text);
// The same of a file; nothing when there is no file or it cannot be read.
std::vector<DriveMapEntry> ReadDriveMap(const std::filesystem::path& file);
// The file's text for the drives: the comment line, then one line a drive.
std::string DriveMapText(const std::vector<DriveMapEntry>& entries);
// Writes the file whole or not at all, as every output file is replaced (platform/output_file):
// empty when done, else the reason in words; a failure leaves an old file as it was.
std::string WriteDriveMap(const std::filesystem::path& file, const std::vector<DriveMapEntry>& entries);
