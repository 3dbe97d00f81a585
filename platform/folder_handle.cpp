/*
 * Keeps one host folder open in files.recordFolder so that repeated work there need not open it
 * again. FolderHandleFor hands out the descriptor, and reopens when another folder is asked for.
 * checkedAtWait holds the keyWaits count at the last check; once the count has moved on, the next
 * use compares the path's device and inode with the recorded ones.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "platform/dos_files.h"

namespace {

std::uint64_t KeyWaits(const DosFiles& files) { return files.keyWaits ? *files.keyWaits : 0; }

void Release(FolderHandle& handle) {
    if (handle.fd >= 0) ::close(handle.fd);
    handle.fd = -1;
    handle.hostFolder.clear();
}

bool SameFolder(const FolderHandle& handle, const struct stat& info) {
    return static_cast<unsigned long long>(info.st_dev) == handle.device &&
           static_cast<unsigned long long>(info.st_ino) == handle.inode;
}

}  // namespace

// Closes this object's folder and takes nothing from other, so a descriptor never has two owners.
FolderHandle& FolderHandle::operator=(const FolderHandle& other) {
    if (this != &other) Release(*this);
    return *this;
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : hostFolder(std::move(other.hostFolder)), fd(other.fd), device(other.device), inode(other.inode),
      checkedAtWait(other.checkedAtWait) {
    // Otherwise the destructor of other would close the descriptor that now belongs here.
    other.fd = -1;
    other.hostFolder.clear();
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        Release(*this);
        hostFolder = std::move(other.hostFolder);
        fd = other.fd;
        device = other.device;
        inode = other.inode;
        checkedAtWait = other.checkedAtWait;
        other.fd = -1;
        other.hostFolder.clear();
    }
    return *this;
}

FolderHandle::~FolderHandle() { Release(*this); }

void DropFolderHandle(DosFiles& files) { Release(files.recordFolder); }

void CheckFolderHandle(DosFiles& files) {
    FolderHandle& handle = files.recordFolder;
    if (handle.fd < 0) return;
    struct stat info {};
    // If the folder was moved or replaced, the descriptor still leads to the old one while the
    // path leads elsewhere or nowhere.
    if (::stat(handle.hostFolder.c_str(), &info) != 0 || !SameFolder(handle, info)) {
        Release(handle);
        return;
    }
    handle.checkedAtWait = KeyWaits(files);
}

// The descriptor stays the handle's: callers must not close it, and a later call may. Returns -1
// when the folder cannot be opened.
int FolderHandleFor(DosFiles& files, std::string_view hostFolder) {
    FolderHandle& handle = files.recordFolder;
    if (handle.fd >= 0 && handle.hostFolder == hostFolder) {
        if (handle.checkedAtWait != KeyWaits(files)) CheckFolderHandle(files);
        // The check may just have released the handle, hence the second look at fd.
        if (handle.fd >= 0) return handle.fd;
    }
    Release(handle);
    std::string folder(hostFolder);
    // O_PATH gives a starting point for calls such as openat without needing read permission on
    // the folder; it cannot be used to list it.
    int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return -1;
    }
    handle.hostFolder = std::move(folder);
    handle.fd = fd;
    handle.device = static_cast<unsigned long long>(info.st_dev);
    handle.inode = static_cast<unsigned long long>(info.st_ino);
    handle.checkedAtWait = KeyWaits(files);
    return fd;
}
