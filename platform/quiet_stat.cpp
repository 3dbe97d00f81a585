/*
 * Asks statx for identity, type, mode and size, and copies them into a zeroed stat.
 */
#include "platform/quiet_stat.h"

#include <sys/sysmacros.h>

#include <cerrno>

int QuietStatAt(int dirFd, const char* path, int flags, struct stat& info) {
    struct statx look {};
    if (::statx(dirFd, path, flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE, &look) != 0) {
        // Only a missing statx call falls back to fstatat; other errors return with errno kept.
        if (errno != ENOSYS) return -1;
        return ::fstatat(dirFd, path, &info, flags);
    }
    info = {};
    info.st_dev = makedev(look.stx_dev_major, look.stx_dev_minor);
    info.st_ino = look.stx_ino;
    info.st_mode = look.stx_mode;
    info.st_size = static_cast<off_t>(look.stx_size);
    return 0;
}
