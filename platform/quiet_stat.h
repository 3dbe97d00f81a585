#pragma once
// A look at a file that asks for its identity, type and length and none of its times. On file
// systems that stamp a change finely only once its times were looked at, a file whose times were
// read gets a fine stamp at its next change, and that moves the clock every later change is
// stamped with: the next overwrite of each record file then changes its time, and its sync writes
// its inode too. The checks made game after game ask only for what they compare.
#include <fcntl.h>
#include <sys/stat.h>

// As fstatat; only st_dev, st_ino, st_mode and st_size are filled in (the rest is zero).
int QuietStatAt(int dirFd, const char* path, int flags, struct stat& info);
inline int QuietStat(const char* path, struct stat& info) { return QuietStatAt(AT_FDCWD, path, 0, info); }
inline int QuietFstat(int fd, struct stat& info) { return QuietStatAt(fd, "", AT_EMPTY_PATH, info); }
