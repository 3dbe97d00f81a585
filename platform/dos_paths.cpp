#include "platform/dos_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/drive_map.h"
#include "platform/program_end.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t driveCount = 26;

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
std::size_t DriveIndex(char drive) { return static_cast<std::size_t>(UpperAscii(drive) - 'A'); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// Splits "A\B\C" at backslashes; false when a piece is empty or holds a character no DOS name
// can hold here.
bool SplitComponents(std::string_view text, std::vector<std::string>& pieces) {
    if (text.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\\', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece.empty()) return false;
        if (piece.find_first_of(std::string_view("/:\0", 3)) != std::string_view::npos) return false;
        pieces.emplace_back(piece);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

void ApplyComponent(std::vector<std::string>& path, const std::string& piece) {
    if (piece == ".") return;
    if (piece == "..") {
        if (!path.empty()) path.pop_back();   // at the root ".." stays at the root
        return;
    }
    path.push_back(piece);
}

// The host entry of one component inside folder: the exact spelling when it exists, otherwise
// the first entry (in name order) that matches ignoring case, otherwise the spelling given.
fs::path MatchComponent(const fs::path& folder, const std::string& piece, bool& folderExists) {
    fs::path exact = folder / piece;
    if (!folderExists) return exact;
    std::error_code ec;
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
    std::vector<std::string> matches;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        folderExists = false;
        return exact;
    }
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, piece)) matches.push_back(std::move(name));
    }
    if (ec || matches.empty()) {
        folderExists = false;
        return exact;
    }
    std::sort(matches.begin(), matches.end());
    return folder / matches.front();
}

std::vector<fs::path> SplitFolderList(std::string_view value, const fs::path& startDir) {
    std::vector<fs::path> folders;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(':', start);
        if (end == std::string_view::npos) end = value.size();
        if (end > start) folders.push_back(startDir / fs::path(std::string(value.substr(start, end - start))));
        start = end + 1;
    }
    return folders;
}

}  // namespace

DosFiles DosFilesFromEnvironment(const fs::path& startDir) {
    DosFiles files;
    std::error_code ec;
    files.startDir = fs::absolute(startDir, ec);
    if (ec) files.startDir = startDir;
    const fs::path mapFile = files.startDir / driveMapFileName;
    const std::vector<DriveMapEntry> recorded = ReadDriveMap(mapFile);
    if (!recorded.empty()) files.drives.mapFile = mapFile;
    for (std::size_t d = 0; d < driveCount; ++d) {
        char letter = static_cast<char>('A' + d);
        std::string variable = std::string("HXL_DRIVE_") + letter;
        const char* value = std::getenv(variable.c_str());
        auto& folders = files.drives.folders[d];
        auto inMap = std::find_if(recorded.begin(), recorded.end(), [&](const DriveMapEntry& e) { return e.drive == letter; });
        if (value != nullptr) files.drives.origin[d] = DriveOrigin::variable;
        if (value == nullptr && inMap != recorded.end()) {
            folders.push_back(inMap->folder);
            files.drives.origin[d] = DriveOrigin::driveMapFile;
        } else if (value == nullptr) {
            folders.push_back(letter == 'A' ? files.startDir : files.startDir / std::string(1, letter));
        } else if (letter == 'A' || letter == 'B') {
            folders = SplitFolderList(value, files.startDir);
        } else if (*value != '\0') {
            folders.push_back(files.startDir / fs::path(value));
        }
        files.currentDir[d] = "\\";
    }
    return files;
}

DosFiles DosFilesForTest(const fs::path& root) {
    DosFiles files;
    files.startDir = root / "START";
    for (std::size_t d = 0; d < driveCount; ++d) {
        files.drives.folders[d].push_back(root / std::string(1, static_cast<char>('A' + d)));
        files.currentDir[d] = "\\";
    }
    return files;
}

namespace {

// Everything of a name that needs no look at the disk: its drive, its components from the drive's
// root (in path), the drive's folder, and as host the name spelled exactly as given. False, with
// dosError set, when the name cannot be resolved at all.
bool SpellName(const DosFiles& files, std::string_view dosName, DosPath& result, std::vector<std::string>& path) {
    std::string_view rest = dosName;
    if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
        result.drive = UpperAscii(rest[0]);
        rest.remove_prefix(2);
    } else {
        result.drive = files.defaultDrive == 0 ? 0 : UpperAscii(files.defaultDrive);
    }
    if (result.drive != 0 && !IsDriveLetter(result.drive)) {
        result.dosError = dosError::badFileName64;
        return false;
    }

    bool absolute = !rest.empty() && rest.front() == '\\';
    if (absolute) {
        rest.remove_prefix(1);
    } else if (result.drive != 0) {
        std::string_view current = files.currentDir[DriveIndex(result.drive)];
        if (!current.empty() && current.front() == '\\') current.remove_prefix(1);
        std::vector<std::string> pieces;
        if (!SplitComponents(current, pieces)) {
            result.dosError = dosError::badFileName64;
            return false;
        }
        for (const auto& piece : pieces) ApplyComponent(path, piece);
    }
    if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);   // "C:\HXL3\" names the folder
    std::vector<std::string> pieces;
    if (!SplitComponents(rest, pieces)) {
        result.dosError = dosError::badFileName64;
        return false;
    }
    for (const auto& piece : pieces) ApplyComponent(path, piece);

    for (const auto& piece : path) result.dosPath += "\\" + piece;
    if (result.dosPath.empty()) result.dosPath = "\\";

    if (result.drive == 0) {
        result.driveFolder = files.startDir;
    } else {
        std::size_t d = DriveIndex(result.drive);
        const auto& folders = files.drives.folders[d];
        if (folders.empty()) {
            result.dosError = (result.drive == 'A' || result.drive == 'B') ? dosError::diskNotReady : dosError::pathNotFound;
            return false;
        }
        result.driveFolder = folders[files.drives.inDrive[d] % folders.size()];
    }

    std::string spelled = result.driveFolder.native();
    for (const auto& piece : path) {
        if (!spelled.empty() && spelled.back() != '/') spelled += '/';   // as path's operator/ joins
        spelled += piece;
    }
    result.host = fs::path(std::move(spelled));
    return true;
}

// Appends the components of text ("A\\B", no leading backslash) to host as SpellName joins
// them: text as it is with '/' for '\\', after a '/' unless host is empty or ends in one.
// False when a component is empty, malformed, "." or "..".
bool AppendPlainComponents(std::string_view text, std::string& host) {
    if (text.empty()) return true;
    if (!host.empty() && host.back() != '/') host += '/';
    std::size_t start = host.size();
    host += text;
    std::size_t pieceStart = start;
    for (std::size_t i = start; i <= host.size(); ++i) {
        char c = i < host.size() ? host[i] : '\\';
        if (c == '/' || c == ':' || c == '\0') return false;
        if (c != '\\') continue;
        std::string_view piece(host.data() + pieceStart, i - pieceStart);
        if (piece.empty() || piece == "." || piece == "..") return false;
        if (i < host.size()) host[i] = '/';
        pieceStart = i + 1;
    }
    return true;
}

}  // namespace

// The same spelling as SpellName for the names without "." and "..", where the components go
// to the host path just as written: no component list, no path objects, one string.
bool SpellHostPath(const DosFiles& files, std::string_view dosName, std::string& host) {
    std::string_view rest = dosName;
    char drive = 0;
    if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
        drive = UpperAscii(rest[0]);
        rest.remove_prefix(2);
    } else if (files.defaultDrive != 0) {
        drive = UpperAscii(files.defaultDrive);
        if (!IsDriveLetter(drive)) return false;
    }

    const fs::path* folder = &files.startDir;
    std::string_view current;   // the drive's current directory, for a name relative to it
    bool absolute = !rest.empty() && rest.front() == '\\';
    if (absolute) rest.remove_prefix(1);
    if (drive != 0) {
        std::size_t d = DriveIndex(drive);
        const auto& folders = files.drives.folders[d];
        if (folders.empty()) return false;
        folder = &folders[files.drives.inDrive[d] % folders.size()];
        if (!absolute) current = files.currentDir[d];
        if (!current.empty() && current.front() == '\\') current.remove_prefix(1);
    }
    if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);

    host.reserve(folder->native().size() + current.size() + rest.size() + 2);
    host = folder->native();
    return AppendPlainComponents(current, host) && AppendPlainComponents(rest, host);
}

DosPath SpellDosPath(const DosFiles& files, std::string_view dosName) {
    DosPath result;
    std::vector<std::string> path;
    SpellName(files, dosName, result, path);
    return result;
}

DosPath ResolveDosPath(const DosFiles& files, std::string_view dosName) {
    DosPath result;
    std::vector<std::string> path;
    if (!SpellName(files, dosName, result, path)) return result;
    // The usual name is spelled as the entries on disk are: when the whole path exists as
    // spelled, every component is its own exact match, which is what the walk below would find,
    // at the cost of one stat instead of two for each component.
    struct stat info {};
    if (::stat(result.host.c_str(), &info) == 0) return result;

    fs::path host = result.driveFolder;
    std::error_code ec;
    bool folderExists = fs::is_directory(host, ec);
    for (const auto& piece : path) {
        host = MatchComponent(host, piece, folderExists);
        if (folderExists) folderExists = fs::is_directory(host, ec);
    }
    result.host = host;
    return result;
}

std::optional<fs::path> HostPath(const DosFiles& files, std::string_view dosName) {
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) return std::nullopt;
    return path.host;
}

void InsertNextDiskette(DosFiles& files, char drive) {
    if (!IsDriveLetter(drive)) return;
    std::size_t d = DriveIndex(drive);
    const auto& folders = files.drives.folders[d];
    if (folders.empty()) return;
    files.drives.inDrive[d] = (files.drives.inDrive[d] + 1) % folders.size();
    files.currentDir[d] = "\\";
    DropFolderHandle(files);
}
