#include "platform/drive_map.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/ascii_case.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view commentLine =
    "# Host folders of the drives movein installed to; HXL_DRIVE_<X> overrides a line.";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string Failed(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

}  // namespace

std::vector<DriveMapEntry> ParseDriveMap(std::string_view text) {
    std::vector<DriveMapEntry> entries;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.size() < 3 || line[1] != '=') continue;
        char drive = UpperAscii(line[0]);
        if (drive < 'C' || drive > 'Z') continue;
        fs::path folder(std::string(line.substr(2)));
        if (!folder.is_absolute()) continue;
        bool seen = false;
        for (const DriveMapEntry& entry : entries) seen = seen || entry.drive == drive;
        if (!seen) entries.push_back({drive, std::move(folder)});
    }
    return entries;
}

std::vector<DriveMapEntry> ReadDriveMap(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseDriveMap(text);
}

std::string DriveMapText(const std::vector<DriveMapEntry>& entries) {
    std::string text(commentLine);
    text += '\n';
    for (const DriveMapEntry& entry : entries) text += std::string(1, entry.drive) + "=" + entry.folder.string() + "\n";
    return text;
}

std::string WriteDriveMap(const fs::path& file, const std::vector<DriveMapEntry>& entries) {
    // The side file is named as the DOS file writes name theirs, so that the organizer's start
    // clears one a killed writer left.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::path side;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        std::string name = "~HXL" + std::to_string(getpid());
        if (attempt > 0) name += "-" + std::to_string(attempt);
        side = folder / (name + ".TMP");
        fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) return Failed("cannot create a side file", errno);
    }
    std::string problem;
    if (!WriteAll(fd, DriveMapText(entries))) {
        problem = Failed("writing", errno);
    } else if (fsync(fd) != 0 && errno != EINVAL) {
        problem = Failed("syncing", errno);
    }
    if (::close(fd) != 0 && problem.empty()) problem = Failed("closing", errno);
    if (problem.empty() && std::rename(side.c_str(), file.c_str()) != 0) problem = Failed("cannot put the file in place", errno);
    if (!problem.empty()) {
        ::unlink(side.c_str());
        return problem;
    }
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        (void)fsync(folderFd);   // some file systems cannot sync a folder; the file is in place
        ::close(folderFd);
    }
    return {};
}
