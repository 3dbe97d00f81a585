/*
 * Words the note on a written export file, with the host path added only when HostPath finds one;
 * just 1 game is singular.
 */
#include "playgames/export_note.h"

#include <optional>

std::string ExportFileText(const DosFiles& files, const std::string& dosName) {
    std::optional<std::filesystem::path> host = HostPath(files, dosName);
    return host ? dosName + " (" + host->string() + ")" : dosName;
}

std::string ExportNote(const DosFiles& files, const std::string& dosName, int games) {
    return std::to_string(games) + (games == 1 ? " game" : " games") + " written to " + ExportFileText(files, dosName);
}
