#include "platform/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where a chain of symbolic links ends, even when its last link points at nothing yet: that
// name is the one to make. stat() has already ruled out loops for a target that exists.
fs::path FollowLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code failed;
        if (!fs::is_symlink(fs::symlink_status(path, failed))) return path;
        fs::path to = fs::read_symlink(path, failed);
        if (failed) return path;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return path;
}

}  // namespace

std::optional<OutputTarget> FindOutputTarget(const fs::path& name, std::string& failure) {
    const std::string shown = name.string();
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) {
        int why = errno;
        if (why == ENOENT) return OutputTarget{TargetKind::missing, FollowLinks(name), 0};
        failure = "cannot write " + shown + ": " + std::strerror(why) + "; nothing was written to " + shown;
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode)) return OutputTarget{TargetKind::regular, FollowLinks(name), info.st_mode & 0777};
    const char* refusal = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : S_ISSOCK(info.st_mode) ? "it is a socket" : nullptr;
    if (refusal != nullptr) {
        failure = "cannot write " + shown + ": " + refusal + "; " + shown + " is as it was";
        return std::nullopt;
    }
    // Opened by the name as given: /dev/stdout and /proc/self/fd/N reach what they stand for
    // only through the kernel, not through readlink().
    return OutputTarget{TargetKind::direct, name, 0};
}

fs::path SideFileName(const fs::path& path) {
    fs::path side = path;
    side += ".part" + std::to_string(getpid());
    return side;
}

std::string WriteFailure(const std::string& shown, const std::string& why, TargetKind kind, std::uintmax_t bytesSent) {
    std::string stands;
    switch (kind) {
        case TargetKind::missing: stands = shown + " was not made"; break;
        case TargetKind::regular: stands = shown + " is as it was"; break;
        case TargetKind::direct:
            stands = bytesSent == 0 ? "nothing was written to " + shown
                                    : shown + " got only the first " + std::to_string(bytesSent) + " bytes";
            break;
    }
    return "cannot write " + shown + ": " + why + "; " + stands;
}

