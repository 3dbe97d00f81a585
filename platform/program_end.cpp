/*
 * Ends the program by throwing a ProgramEnd that carries the exit status and the report lines; a
 * fatal file error is first put into words here, then takes that same way out.
 */
#include "platform/program_end.h"

// ProgramEnd has no base class, so a handler for std::exception lets it pass, while a catch (...)
// on the way up would stop it unless it rethrows.
void EndProgram(int status, std::vector<std::string> report) { throw ProgramEnd{status, std::move(report)}; }

std::string DosErrorText(int code) {
    switch (code) {
        case dosError::overflow: return "Overflow";
        case dosError::typeMismatch: return "Type mismatch";
        case dosError::badFileName: return "Bad file name or number";
        case dosError::fileNotFound: return "File not found";
        case dosError::badFileMode: return "Bad file mode";
        case dosError::deviceIoError: return "Device I/O error";
        case dosError::fileAlreadyExists: return "File already exists";
        case dosError::diskFull: return "Disk full";
        case dosError::inputPastEnd: return "Input past end";
        case dosError::badRecordNumber: return "Bad record number";
        case dosError::badFileName64: return "Bad file name";
        case dosError::tooManyFiles: return "Too many files";
        case dosError::permissionDenied: return "Permission denied";
        case dosError::diskNotReady: return "Disk not ready";
        case dosError::pathFileAccessError: return "Path/File access error";
        case dosError::pathNotFound: return "Path not found";
        // A code with no case, such as 5, still gets a text, so the report's first line is never
        // left without one.
        default: return "Unprintable error";
    }
}

// Code 53 gives "Error 53: File not found", but the exit status is exitFileError whatever the
// code.
void FatalFileError(int code, const std::string& dosName, const std::string& hostPath, const std::string& detail) {
    std::vector<std::string> report;
    report.push_back("Error " + std::to_string(code) + ": " + DosErrorText(code));
    report.push_back("  file: " + dosName);
    // An empty host path or detail drops its line, so the report has two to four lines.
    if (!hostPath.empty()) report.push_back("  host: " + hostPath);
    if (!detail.empty()) report.push_back("  " + detail);
    EndProgram(exitFileError, std::move(report));
}
