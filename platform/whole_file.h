#pragma once
// Host files that the tools write whole: written beside their final name and renamed over it,
// so a reader never meets half a file and a failure leaves the old one as it was.
#include <filesystem>
#include <string>

// The name a file is written under before it is renamed into place.
std::filesystem::path PartFileName(const std::filesystem::path& target);
// Empty on success, else why it failed.
std::string WriteFileWhole(const std::filesystem::path& target, const std::string& bytes);
// Renames a finished part file over its target; empty on success.
std::string MovePartFile(const std::filesystem::path& part, const std::filesystem::path& target);
