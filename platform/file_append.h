#pragma once
// Growing a file at its end, for files that collect records one batch after another (the game
// export files): each batch goes out in one write and is synced before the call returns, so a
// batch is either whole on the disk or, after a failure, can be cut off again by its size.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

// Creates a missing file. False with problem set when the bytes could not all be written.
bool AppendToDosFile(const DosFiles& files, std::string_view dosName, std::string_view bytes, std::string& problem);
// nullopt when the file does not exist (or the name cannot be resolved).
std::optional<std::uintmax_t> DosFileSize(const DosFiles& files, std::string_view dosName);
// Cuts the file to size bytes; false when it cannot.
bool TruncateDosFile(const DosFiles& files, std::string_view dosName, std::uintmax_t size);
