#pragma once
// Tells whether anyone wrote to a file since the last look without asking for its times: an
// inotify watch on the file. Asking a file's modification time makes its next change stamped
// finely on file systems that do so only on demand, and that moves the clock every later change
// is stamped with, so that each sync that follows writes its file's inode too; a watch costs a
// read that finds nothing.
//
// A copy watches nothing (the watch stays with the original); a watch that cannot be set up (no
// inotify, its limits reached) says so, and the caller looks at the file's time instead.
#include <string>

struct FileWatch {
    int fd = -1;
    FileWatch() = default;
    FileWatch(const FileWatch&) {}
    FileWatch& operator=(const FileWatch& other);
    FileWatch(FileWatch&& other) noexcept;
    FileWatch& operator=(FileWatch&& other) noexcept;
    ~FileWatch();
};

// Watches the file at host from now on (any earlier watch let go); false when it cannot.
bool WatchFile(FileWatch& watch, const std::string& host);
bool Watching(const FileWatch& watch);
// Whether the file was written, truncated, replaced or removed since the watch was set up or
// last asked (every event so far is taken); true also when events were lost. Not watching: true.
bool FileChanged(FileWatch& watch);
void StopWatching(FileWatch& watch);
