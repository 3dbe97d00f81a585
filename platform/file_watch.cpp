/*
 * Holds an inotify descriptor for one file and learns of changes by draining its event queue.
 * WatchFile sets the descriptor up, FileChanged empties the queue, and StopWatching closes it. An
 * fd of -1 means nothing is watched; a move hands the descriptor over, so it is closed once.
 */
#include "platform/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// Ends this object's own watch and takes none from other; self-assignment leaves the watch
// running.
FileWatch& FileWatch::operator=(const FileWatch& other) {
    if (this != &other) StopWatching(*this);
    return *this;
}

FileWatch::FileWatch(FileWatch&& other) noexcept : fd(other.fd) { other.fd = -1; }

FileWatch& FileWatch::operator=(FileWatch&& other) noexcept {
    if (this != &other) {
        StopWatching(*this);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

FileWatch::~FileWatch() { StopWatching(*this); }

void StopWatching(FileWatch& watch) {
    if (watch.fd >= 0) ::close(watch.fd);
    watch.fd = -1;
}

bool Watching(const FileWatch& watch) { return watch.fd >= 0; }

bool WatchFile(FileWatch& watch, const std::string& host) {
    StopWatching(watch);
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return false;
    constexpr std::uint32_t events = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
    // With IN_DONT_FOLLOW a symbolic link at host is watched itself, not the file it leads to.
    if (::inotify_add_watch(fd, host.c_str(), events | IN_DONT_FOLLOW) < 0) {
        ::close(fd);
        return false;
    }
    watch.fd = fd;
    return true;
}

bool FileChanged(FileWatch& watch) {
    if (watch.fd < 0) return true;
    bool changed = false;
    alignas(struct inotify_event) char events[4096];
    // Reads until the non-blocking descriptor reports EAGAIN, so three writes before one call give
    // a single true and are not reported again by the next.
    for (;;) {
        ssize_t got = ::read(watch.fd, events, sizeof events);
        if (got > 0) {
            changed = true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return changed;
        // An error, or a watch that has ended: nothing more can be told.
        StopWatching(watch);
        return true;
    }
}
