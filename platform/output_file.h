#pragma once
// Output put where the user named it, by the rules of platform/output_target.h.
#include <filesystem>
#include <string>

// Empty on success, else the whole message: why it failed and what became of the target.
std::string WriteOutputFile(const std::filesystem::path& name, const std::string& bytes);

// The message for output that could not be made at all, in the words of WriteOutputFile.
std::string UnwrittenOutput(const std::filesystem::path& name, const std::string& why);
// The process's standard output (file descriptor 1), written in place.
std::string WriteStandardOutput(const std::string& bytes);
