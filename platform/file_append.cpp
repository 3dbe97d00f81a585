/*
 * Grows host files at their end, at once or through the open transaction, and prepares and
 * measures such files. A DOS name is first resolved to a host path. That path is the key under
 * which waiting bytes gather in the transaction, so names that resolve to the same path share one
 * entry. Failures come back as false with a message in problem, and EnsureDosFile leaves errno set
 * for its caller as well.
 */
#include "platform/file_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/program_end.h"

bool AppendToDosFile(const DosFiles& files, std::string_view dosName, std::string_view bytes, std::string& problem) {
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) {
        // AppendToHostFile makes this call on the normal path; a name that cannot be resolved
        // never gets that far.
        BeforeFileWork(files);
        problem = "cannot open " + std::string(dosName) + ": " + DosErrorText(path.dosError);
        return false;
    }
    return AppendToHostFile(files, path.host.native(), dosName, bytes, problem);
}

bool AppendToHostFile(const DosFiles& files, const std::string& host, std::string_view dosName, std::string_view bytes,
                      std::string& problem) {
    BeforeFileWork(files);
    // Inside a transaction the bytes wait for its commit, which puts them at the file's end.
    if (Transaction* txn = files.writes.open) {
        // One entry per host path: 20 bytes added after a waiting 100 make that entry 120 bytes
        // long, in the order of the calls. PendingAppendBytes relies on this when it returns the
        // first match.
        for (PendingAppend& append : txn->appends)
            if (append.host == host) {
                append.bytes.append(bytes);
                return true;
            }
        txn->appends.push_back({host, std::string(dosName), std::string(bytes)});
        return true;
    }
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = "cannot open " + host + ": " + std::strerror(errno);
        return false;
    }
    // A write may take only part: if 600 of 1000 bytes go out, the last 400 are left for the next
    // round. Empty input skips the loop, but the file is still created and synced.
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that returns 0 sets no errno, so ENOSPC stands in for a stale value.
            problem = "cannot write " + host + ": " + std::strerror(put < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    // EINVAL means that this kind of file cannot be synced, which is not counted as a failure.
    if (fsync(fd) != 0 && errno != EINVAL) {
        problem = "cannot sync " + host + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        problem = "cannot close " + host + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Counts what is on disk only: with 500 bytes there and 40 waiting in a transaction this gives
// 500, and PendingAppendBytes gives the 40. A folder or device yields nullopt, an empty file 0.
std::optional<std::uintmax_t> DosFileSize(const DosFiles& files, std::string_view dosName) {
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) return std::nullopt;
    struct stat info {};
    if (::stat(path.host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
}

namespace {

bool SyncFolder(const std::string& folder, std::string& problem) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Building the message and closing the descriptor may both change errno, so it is saved
        // first and put back for the caller.
        int err = errno;
        problem = "cannot open " + folder + ": " + std::strerror(err);
        errno = err;
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    if (!ok) problem = "cannot sync " + folder + ": " + std::strerror(err);
    ::close(fd);
    errno = err;
    return ok;
}

}  // namespace

bool EnsureDosFile(const DosFiles& files, std::string_view dosFolder, std::string_view dosName, std::string& problem) {
    auto fail = [&problem](std::string what) {
        int err = errno;
        problem = what + ": " + std::strerror(err);
        errno = err;
        return false;
    };
    DosPath folder = ResolveDosPath(files, dosFolder);
    if (folder.dosError != 0) {
        problem = "cannot find " + std::string(dosFolder) + ": " + DosErrorText(folder.dosError);
        errno = ENOENT;
        return false;
    }
    struct stat info {};
    if (::stat(folder.host.c_str(), &info) != 0) {
        // EEXIST is accepted because another process may have made the folder since the stat.
        if (::mkdir(folder.host.c_str(), 0777) != 0 && errno != EEXIST) return fail("cannot make " + folder.host.string());
        if (!SyncFolder(folder.host.parent_path().string(), problem)) return false;
    } else if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return fail(folder.host.string());
    }
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) {
        problem = "cannot open " + std::string(dosName) + ": " + DosErrorText(path.dosError);
        errno = ENOENT;
        return false;
    }
    if (::stat(path.host.c_str(), &info) == 0) return true;
    // Without O_TRUNC, a file that appeared since the stat keeps its contents.
    int fd = ::open(path.host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot make " + path.host.string());
    if (::fsync(fd) != 0 && errno != EINVAL) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("cannot sync " + path.host.string());
    }
    ::close(fd);
    // The file's own sync does not cover its name, which is an entry in the folder.
    return SyncFolder(path.host.parent_path().string(), problem);
}

std::size_t PendingAppendBytes(const DosFiles& files, const std::string& host) {
    const Transaction* txn = files.writes.open;
    if (txn == nullptr) return 0;
    for (const PendingAppend& append : txn->appends)
        if (append.host == host) return append.bytes.size();
    return 0;
}
