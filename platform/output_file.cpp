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

// 0, or the errno of the write that failed; sent counts on the bytes that went out before it.
int SendAll(int fd, std::string_view bytes, std::uintmax_t& sent) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return EIO;
        done += static_cast<std::size_t>(wrote);
        sent += static_cast<std::uintmax_t>(wrote);
    }
    return 0;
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

}  // namespace

std::string OpenOutput(const fs::path& name, OutputStream& out) {
    std::string failure;
    std::optional<OutputTarget> target = FindOutputTarget(name, failure);
    if (!target) return failure;
    out = OutputStream{};
    out.target = *target;
    out.shown = name.string();
    if (target->kind == TargetKind::direct) {
        // No O_CREAT: the node was there when it was looked at, and a name that has gone since
        // is not to become a plain file behind the user's back.
        out.fd = open(target->path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else {
        out.side = SideFileName(target->path);
        // One of this process id may be left by a process that was killed before it could clean up.
        unlink(out.side.c_str());
        out.fd = open(out.side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    return out.fd < 0 ? WriteFailure(out.shown, std::strerror(errno), target->kind) : "";
}

void OpenStandardOutput(OutputStream& out) {
    out = OutputStream{};
    out.fd = STDOUT_FILENO;
    out.target.kind = TargetKind::direct;
    out.shown = "standard output";
}

bool SendOutput(OutputStream& out, std::string_view bytes) {
    if (out.failed == 0) out.failed = SendAll(out.fd, bytes, out.sent);
    return out.failed == 0;
}

std::string FinishOutput(OutputStream& out) {
    int failed = out.failed;
    if (out.fd != STDOUT_FILENO && close(out.fd) != 0 && failed == 0 && errno != EINTR) failed = errno;
    out.fd = -1;
    if (failed != 0) {
        if (!out.side.empty()) unlink(out.side.c_str());
        return WriteFailure(out.shown, std::strerror(failed), out.target.kind, out.sent);
    }
    return out.side.empty() ? "" : PutSideFileInPlace(out.side, out.target, out.shown);
}

std::string AbandonOutput(OutputStream& out) {
    if (out.fd >= 0 && out.fd != STDOUT_FILENO) close(out.fd);
    out.fd = -1;
    if (!out.side.empty()) unlink(out.side.c_str());
    std::string prefix = "cannot write " + out.shown + ": ; ";
    return WriteFailure(out.shown, "", out.target.kind, out.sent).substr(prefix.size());
}

std::string WriteOutputFile(const fs::path& name, const std::string& bytes) {
    OutputStream out;
    std::string failure = OpenOutput(name, out);
    if (!failure.empty()) return failure;
    SendOutput(out, bytes);
    return FinishOutput(out);
}

std::string UnwrittenOutput(const fs::path& name, const std::string& why) {
    std::string failure;
    std::optional<OutputTarget> target = FindOutputTarget(name, failure);
    return WriteFailure(name.string(), why, target ? target->kind : TargetKind::direct);
}

std::string WriteStandardOutput(const std::string& bytes) {
    OutputStream out;
    OpenStandardOutput(out);
    SendOutput(out, bytes);
    return FinishOutput(out);
}
