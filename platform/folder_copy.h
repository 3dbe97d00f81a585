#pragma once
// A folder of copies that is in place whole or not at all: the files are copied into a side
// folder beside where it goes, each synced, read back and compared byte for byte with what it
// was copied from, the folder synced, and only then renamed into place (never over a folder
// that is there) and its parent synced. A failure removes the side folder: nothing is in place.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct FolderEntry {
    std::filesystem::path name;                  // relative to the folder; one subfolder deep at most
    std::filesystem::path from;                  // the host file copied, or
    std::optional<std::string> content;          // the bytes written, for a file of the copy's own
};

// The parents of folder are made as needed. False with the reason in words.
bool MakeFolderOfCopies(const std::filesystem::path& folder, const std::vector<FolderEntry>& entries,
                        std::string& problem);
