/*
 * Builds a folder under a temporary name beside its destination and renames it once the contents
 * have been checked. MakeFolderOfCopies prepares the parents and the side folder, hands the
 * entries to FillSideFolder, then renames and syncs. The helpers stop at the first failure and
 * pass its reason up through problem.
 */
#include "platform/folder_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Reason(const std::string& what, const fs::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// Serves files and folders alike, since a read-only descriptor is enough for fsync. EINVAL, from a
// file system that cannot sync such a path, passes as success.
bool SyncPath(const fs::path& path, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = Reason("cannot open", path, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    if (!ok) problem = Reason("cannot sync", path, err);
    return ok;
}

// Makes the folder and any parent missing, each made one synced into its parent.
bool MakeFolders(const fs::path& folder, std::string& problem) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // The recursion climbs to the nearest folder that exists and makes the rest on the way back.
    // With only /a there, /a/b/c makes b and syncs /a, then makes c and syncs /a/b.
    if (!folder.has_parent_path() || !MakeFolders(folder.parent_path(), problem)) return false;
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        problem = Reason("cannot make", folder, errno);
        return false;
    }
    return SyncPath(folder.parent_path(), problem);
}

bool ReadAll(const fs::path& path, std::string& bytes, std::string& problem) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = Reason("cannot read", path, errno);
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = Reason("cannot read", path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteAll(const fs::path& path, const std::string& bytes, std::string& problem) {
    // O_EXCL refuses a name that is there already, so two entries with the same name fail at the
    // second instead of overwriting the first.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = Reason("cannot make", path, errno);
        return false;
    }
    std::size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = Reason("cannot write", path, n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        put += static_cast<std::size_t>(n);
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    // A close error counts only when the sync went well; otherwise the earlier error is the one
    // reported.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) problem = Reason("cannot sync", path, err);
    return ok;
}

bool FillSideFolder(const fs::path& side, const std::vector<FolderEntry>& entries, std::string& problem) {
    // Remembers the subfolders made so far: for s/a and s/b the mkdir runs only at s/a, because
    // the second insert finds the path present. The set also lists what must be synced at the end.
    std::set<fs::path> subfolders;
    for (const FolderEntry& entry : entries) {
        const fs::path target = side / entry.name;
        if (entry.name.has_parent_path() && subfolders.insert(target.parent_path()).second &&
            ::mkdir(target.parent_path().c_str(), 0777) != 0) {
            problem = Reason("cannot make", target.parent_path(), errno);
            return false;
        }
        std::string bytes;
        if (entry.content) bytes = *entry.content;
        else if (!ReadAll(entry.from, bytes, problem)) return false;
        if (!WriteAll(target, bytes, problem)) return false;
        // What reached the disk is read back: a copy that differs is no copy.
        std::string again;
        if (!ReadAll(target, again, problem)) return false;
        // A copied file's source is read a second time, so a change made to it during the copy is
        // caught even when the copy matches the first reading. For given content there is no
        // source, and only the read-back counts.
        std::string source = bytes;
        if (!entry.content && !ReadAll(entry.from, source, problem)) return false;
        if (again != bytes || source != bytes) {
            problem = "the copy " + target.string() + " differs from " +
                      (entry.content ? std::string("what was written") : entry.from.string());
            return false;
        }
    }
    // Each file was synced by WriteAll, but the names are entries in their folders, so the
    // subfolders and then the side folder need syncs of their own before the rename.
    for (const fs::path& subfolder : subfolders)
        if (!SyncPath(subfolder, problem)) return false;
    return SyncPath(side, problem);
}

}  // namespace

bool MakeFolderOfCopies(const fs::path& folder, const std::vector<FolderEntry>& entries, std::string& problem) {
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        problem = folder.string() + " is there already";
        return false;
    }
    if (!MakeFolders(folder.parent_path(), problem)) return false;
    // Sharing the parent lets a plain rename move it into place. For /x/copy and process 42 the
    // name is /x/~copy.42.
    const fs::path side = folder.parent_path() / ("~" + folder.filename().string() + "." + std::to_string(::getpid()));
    // An earlier process with the same id may have left one behind, and the mkdir below would fail
    // on it.
    fs::remove_all(side, ec);
    if (::mkdir(side.c_str(), 0777) != 0) {
        problem = Reason("cannot make", side, errno);
        return false;
    }
    bool ok = FillSideFolder(side, entries, problem);
    // Never over a folder that is there (rename() would replace an empty one); a file system
    // that cannot say so has the check above, and the data folder's lock keeps other writers out.
    if (ok && ::renameat2(AT_FDCWD, side.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) != 0 &&
        (errno != EINVAL || ::rename(side.c_str(), folder.c_str()) != 0))
        ok = false, problem = Reason("cannot rename", side, errno);
    // The new name is an entry in the parent, so the rename is durable only once the parent is
    // synced.
    if (ok) ok = SyncPath(folder.parent_path(), problem);
    // Errors of this clean-up go to ec and are dropped, so problem keeps the reason for the
    // failure itself.
    if (!ok) fs::remove_all(side, ec);
    return ok;
}
