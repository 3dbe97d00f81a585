#pragma once
// Growing a file at its end, for files that collect records one batch after another (the game
// export files). Inside a transaction the batch waits for its commit, which journals the file's
// old length first; outside one it goes out in one write and is synced before the call returns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

// Creates a missing file. False with problem set when the bytes could not all be written.
bool AppendToDosFile(const DosFiles& files, std::string_view dosName, std::string_view bytes, std::string& problem);
// The same for the file the name was found at before (host), without looking for it again.
bool AppendToHostFile(const DosFiles& files, const std::string& host, std::string_view dosName, std::string_view bytes,
                      std::string& problem);
// Makes the folder (one level) and an empty file in it when they are missing, each made durable
// (the file and the folders that name them synced) before the call returns: a transaction can
// then grow the file with nothing but its old length to put back. False with problem set.
bool EnsureDosFile(const DosFiles& files, std::string_view dosFolder, std::string_view dosName, std::string& problem);
// The bytes waiting in the open transaction to be appended to the file of that host path (0
// outside one).
std::size_t PendingAppendBytes(const DosFiles& files, const std::string& host);
// nullopt when the file does not exist (or the name cannot be resolved).
std::optional<std::uintmax_t> DosFileSize(const DosFiles& files, std::string_view dosName);
