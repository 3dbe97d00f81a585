#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/output_target.h"

namespace fs = std::filesystem;

namespace {

// 0, or the errno of the write that failed; sent counts the bytes that went out before it.
int SendAll(int fd, const std::string& bytes, std::uintmax_t& sent) {
    while (sent < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + sent, bytes.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return EIO;
        sent += static_cast<std::uintmax_t>(wrote);
    }
    return 0;
}

std::string WriteInPlace(const OutputTarget& target, const std::string& shown, const std::string& bytes) {
    // No O_CREAT: the node was there when it was looked at, and a name that has gone since is
    // not to become a plain file behind the user's back.
    int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return WriteFailure(shown, std::strerror(errno), TargetKind::direct);
    std::uintmax_t sent = 0;
    int failed = SendAll(fd, bytes, sent);
    if (close(fd) != 0 && failed == 0 && errno != EINTR) failed = errno;
    return failed == 0 ? "" : WriteFailure(shown, std::strerror(failed), TargetKind::direct, sent);
}

// The side file gets the permissions of the file it replaces and reaches the disk before the
// rename, and the folder after it, so that a crash leaves the old file or the new one whole.
std::string PutSideFileInPlace(const fs::path& side, const OutputTarget& target, const std::string& shown) {
    int fd = open(side.c_str(), O_RDONLY | O_CLOEXEC);
    int failed = fd < 0 ? errno : 0;
    // Permissions are kept where the file system can; one that has none of its own refuses.
    if (fd >= 0 && target.kind == TargetKind::regular) (void)fchmod(fd, target.mode);
    if (fd >= 0 && fsync(fd) != 0) failed = errno;
    if (fd >= 0) close(fd);
    if (failed == 0 && rename(side.c_str(), target.path.c_str()) != 0) failed = errno;
    if (failed != 0) {
        unlink(side.c_str());
        return WriteFailure(shown, std::strerror(failed), target.kind);
    }
    fs::path folder = target.path.parent_path();
    int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return "";   // a folder that may be written but not read cannot be synced
    // EINVAL: a file system that cannot sync a folder, where the rename is as safe as it gets.
    failed = fsync(dir) != 0 && errno != EINVAL ? errno : 0;
    close(dir);
    if (failed == 0) return "";
    return "cannot write " + shown + ": " + std::strerror(failed) + "; " + shown +
           " is replaced, but may not outlast a crash";
}

std::string WriteBySideFile(const OutputTarget& target, const std::string& shown, const std::string& bytes) {
    fs::path side = SideFileName(target.path);
    // One of this process id may be left by a process that was killed before it could clean up.
    unlink(side.c_str());
    int fd = open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailure(shown, std::strerror(errno), target.kind);
    std::uintmax_t sent = 0;
    int failed = SendAll(fd, bytes, sent);
    if (close(fd) != 0 && failed == 0 && errno != EINTR) failed = errno;
    if (failed != 0) {
        unlink(side.c_str());
        return WriteFailure(shown, std::strerror(failed), target.kind);
    }
    return PutSideFileInPlace(side, target, shown);
}

}  // namespace

std::string WriteOutputFile(const fs::path& name, const std::string& bytes) {
    std::string failure;
    std::optional<OutputTarget> target = FindOutputTarget(name, failure);
    if (!target) return failure;
    if (target->kind == TargetKind::direct) return WriteInPlace(*target, name.string(), bytes);
    return WriteBySideFile(*target, name.string(), bytes);
}

std::string UnwrittenOutput(const fs::path& name, const std::string& why) {
    std::string failure;
    std::optional<OutputTarget> target = FindOutputTarget(name, failure);
    return WriteFailure(name.string(), why, target ? target->kind : TargetKind::direct);
}

std::string WriteStandardOutput(const std::string& bytes) {
    std::uintmax_t sent = 0;
    int failed = SendAll(STDOUT_FILENO, bytes, sent);
    return failed == 0 ? "" : WriteFailure("standard output", std::strerror(failed), TargetKind::direct, sent);
}
