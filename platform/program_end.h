#pragma once
// Ending the program from deep inside a menu: the report travels up to main(), which restores
// the terminal first and then prints it, so it stays readable after the program has gone.
#include <string>
#include <vector>

struct ProgramEnd {
    int status = 0;                     // process exit status
    std::vector<std::string> report;    // lines printed after the terminal is restored
};

[[noreturn]] void EndProgram(int status, std::vector<std::string> report);

// A file operation failed where the program has no handling of its own. The report names the
// DOS error number and text, the DOS file name and the host path.
[[noreturn]] void FatalFileError(int dosError, const std::string& dosName, const std::string& hostPath,
                                 const std::string& detail = {});

// The DOS wording of a BASIC-style file error number ("File not found" for 53).
std::string DosErrorText(int dosError);

inline constexpr int exitAbort = 1;
inline constexpr int exitFileError = 2;

namespace dosError {
inline constexpr int badFileName = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int badFileMode = 54;
inline constexpr int fileAlreadyExists = 58;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badRecordNumber = 63;
inline constexpr int badFileName64 = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int permissionDenied = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;
inline constexpr int deviceIoError = 57;
inline constexpr int overflow = 6;
inline constexpr int typeMismatch = 13;
}  // namespace dosError
