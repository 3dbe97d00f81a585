#pragma once
// The calls a plain program makes where the program beside it keeps the data folder's files for a
// run: looks that ask a file only for its identity, type and length, and the inotify watch on the
// game archive, read until it is empty.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

inline int QuietLook(int dirFd, const char* path, int flags) {
    struct statx look {};
    return ::statx(dirFd, path, flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE, &look);
}

// A watch on the file as the program sets it up, or -1.
inline int WatchArchive(const char* path) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) return -1;
    if (::inotify_add_watch(watch, path, IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_DONT_FOLLOW) < 0) {
        ::close(watch);
        return -1;
    }
    return watch;
}

inline void TakeWatch(int watch) {
    alignas(struct inotify_event) char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
}

}  // namespace bench
