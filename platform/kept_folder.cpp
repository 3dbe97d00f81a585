/*
 * Keeps one folder, with its lock, journal and append files, open for reuse while keepFolderDepth
 * is above zero. KeptFolderFor supplies the folder and KeptFileIn a file in one of its slots. Both
 * folder and files are known by device and inode, so a descriptor is given up once its name is
 * found to lead elsewhere.
 */
#include "platform/transaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/quiet_stat.h"

namespace {

void Identify(KeptFolderFile& file, const struct stat& info) {
    file.device = static_cast<unsigned long long>(info.st_dev);
    file.inode = static_cast<unsigned long long>(info.st_ino);
}

}  // namespace

bool SameFile(const struct stat& info, const KeptFolderFile& file) {
    return static_cast<unsigned long long>(info.st_dev) == file.device &&
           static_cast<unsigned long long>(info.st_ino) == file.inode;
}

void ForgetKeptFile(KeptFolderFile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file = {};
}

// Asking for a different folder closes the former one with its files. nullptr means that keeping
// is off or the folder could not be opened.
KeptFolder* KeptFolderFor(WriteState& state, const std::string& folder) {
    if (state.keepFolderDepth <= 0) return nullptr;
    KeptFolder& kept = state.keptFolder;
    if (kept.folder == folder && kept.folderFd >= 0) return &kept;
    CloseKeptFolder(state);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return nullptr;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return nullptr;
    }
    kept.folder = folder;
    kept.folderFd = fd;
    kept.device = static_cast<unsigned long long>(info.st_dev);
    kept.inode = static_cast<unsigned long long>(info.st_ino);
    return &kept;
}

// Returns the slot's descriptor, which the slot goes on owning, or -1 with errno set. For a file
// that was there, info is what was seen before the open.
int KeptFileIn(KeptFolder& folder, KeptFolderFile& slot, const char* leaf, int flags, struct stat& info) {
    const bool there = QuietStatAt(folder.folderFd, leaf, AT_SYMLINK_NOFOLLOW, info) == 0;
    // Only ENOENT proves the file absent; after another error the slot is left as it was.
    if (!there && errno != ENOENT) return -1;
    // A symbolic link is seen as itself, not as a regular file, so it is opened anew each time.
    if (slot.fd >= 0 && there && S_ISREG(info.st_mode) && SameFile(info, slot)) return slot.fd;
    ForgetKeptFile(slot);
    if (!there && (flags & O_CREAT) == 0) {
        errno = ENOENT;
        return -1;
    }
    int fd = ::openat(folder.folderFd, leaf, flags | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat opened {};
    if (QuietFstat(fd, opened) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (!there) info = opened;   // made now: what a look before would have found is its absence
    // Joined without a separator: "/x/C/" and "A" give "/x/C/A".
    slot.host = folder.folder + leaf;
    slot.fd = fd;
    Identify(slot, opened);
    return fd;
}

void CloseKeptFolder(WriteState& state) {
    KeptFolder& kept = state.keptFolder;
    // A lock still held is the held lock's to let go of.
    bool lockHeld = false;
    // The lock's descriptor may be shared with an entry in state.locks. Clearing kept there hands
    // it to that entry, and closing it here would pull it from under a lock still in use.
    for (HeldLock& held : state.locks)
        if (kept.lock.fd >= 0 && held.fd == kept.lock.fd) held.kept = false, lockHeld = true;
    if (!lockHeld) ForgetKeptFile(kept.lock);
    ForgetKeptFile(kept.journal);
    for (KeptFolderFile& append : kept.appends) ForgetKeptFile(append);
    if (kept.folderFd >= 0) ::close(kept.folderFd);
    // The stamp outlives the reset, which would otherwise clear it with the rest.
    const std::uint64_t checked = kept.checkedAtWait;
    kept = {};
    kept.checkedAtWait = checked;
}

// Compares the path with the open folder, and closes everything kept when the path is gone or
// leads to another folder.
void CheckKeptFolder(WriteState& state) {
    KeptFolder& kept = state.keptFolder;
    if (kept.folderFd < 0) return;
    struct stat info {};
    if (::stat(kept.folder.c_str(), &info) != 0 || static_cast<unsigned long long>(info.st_dev) != kept.device ||
        static_cast<unsigned long long>(info.st_ino) != kept.inode)
        CloseKeptFolder(state);
}
