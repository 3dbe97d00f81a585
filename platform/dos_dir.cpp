/*
 * Lists and deletes files, makes directories and changes a drive's current directory, all by DOS
 * name. HostPath or ResolveDosPath turns the name into a host path, and the host's own calls do
 * the rest. Failures come back as false or an empty list. Only ChangeDosDirectory alters the
 * DosFiles it is given, and names resolved later on that drive depend on it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/dos_files.h"

namespace fs = std::filesystem;

namespace {

// A name DOS itself could hold: one to eight characters, optionally a dot and one to three more.
bool IsShortName(std::string_view name) {
    // The dot is listed so that a second one fails: "A.B.C" splits into "A" and "B.C". A leading
    // or trailing dot fails as an empty field.
    constexpr std::string_view forbidden = "\"*+,/:;<=>?[\\]|.";
    auto fieldOk = [&](std::string_view field, std::size_t maxLength) {
        if (field.empty() || field.size() > maxLength) return false;
        return std::all_of(field.begin(), field.end(), [&](char c) {
            return static_cast<unsigned char>(c) > ' ' && c != 0x7f && forbidden.find(c) == std::string_view::npos;
        });
    };
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return fieldOk(name, 8);
    return fieldOk(name.substr(0, dot), 8) && fieldOk(name.substr(dot + 1), 3);
}

// One field (name or extension) against its pattern: '*' takes the rest of the field and ends the
// pattern field, '?' takes one character or none at the end.
bool FieldMatches(std::string_view pattern, std::string_view field) {
    std::size_t at = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            if (at < field.size()) ++at;
            continue;
        }
        // Only the field is raised to capitals here, so the pattern must already be in capitals.
        if (at >= field.size() || UpperAscii(field[at]) != p) return false;
        ++at;
    }
    return at == field.size();
}

struct SplitName {
    std::string_view name;
    std::string_view extension;
};

// The parts are views into text, which must outlive them unchanged.
SplitName SplitAtDot(std::string_view text) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

std::vector<std::string> ListFiles(const DosFiles& files, std::string_view pattern) {
    BeforeFileWork(files);
    std::size_t cut = pattern.rfind('\\');
    if (cut == std::string_view::npos) {
        cut = (pattern.size() >= 2 && pattern[1] == ':') ? 2 : 0;
    } else {
        // The backslash stays with the folder, so "A:\*.EXP" looks in "A:\", the root, and not in
        // "A:", the current directory.
        cut += 1;
    }
    std::string_view folderPart = pattern.substr(0, cut);
    std::string namePattern = UpperAscii(pattern.substr(cut));
    if (namePattern.empty() || namePattern == ".") namePattern = "*.*";
    // No short name has two dots, so such a pattern can match nothing.
    if (std::count(namePattern.begin(), namePattern.end(), '.') > 1) return {};
    SplitName wanted = SplitAtDot(namePattern);

    std::optional<fs::path> folder = HostPath(files, folderPart);
    if (!folder) return {};
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(*folder, ec);
    if (ec) return {};
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code typeError;
        // A link counts as what it leads to, and an entry whose type cannot be read is passed
        // over.
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsShortName(name)) continue;
        SplitName have = SplitAtDot(name);
        if (FieldMatches(wanted.name, have.name) && FieldMatches(wanted.extension, have.extension)) {
            names.push_back(UpperAscii(name));
        }
    }
    // Host files "a.exp" and "A.EXP" both become "A.EXP"; sorting brings them together for unique
    // to drop one.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool DeleteDosFile(const DosFiles& files, std::string_view dosName) {
    std::optional<fs::path> host = HostPath(files, dosName);
    if (!host) return false;
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder can be deleted while a real folder is
    // refused.
    if (lstat(host->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return ::unlink(host->c_str()) == 0;
}

bool MakeDosDirectory(const DosFiles& files, std::string_view dosName) {
    std::optional<fs::path> host = HostPath(files, dosName);
    if (!host) return false;
    return ::mkdir(host->c_str(), 0777) == 0;
}

bool ChangeDosDirectory(DosFiles& files, std::string_view dosName) {
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0 || path.drive == 0) return false;
    std::error_code ec;
    if (!fs::is_directory(path.host, ec)) return false;
    // Reached only after every check, so a failure leaves the old directory in force. "c:\hxl3"
    // stores "\HXL3" in entry 2.
    files.currentDir[static_cast<std::size_t>(path.drive - 'A')] = UpperAscii(path.dosPath);
    return true;
}
