#pragma once
// A seam in the file layer through which a test makes one host file operation fail, so that
// every writer can be run against a failure at each of its steps: the Nth open, write, sync or
// rename (counted apart), optionally every one after it too (a disk that stays full), and a
// write that puts part of its bytes down before it fails, or the process stopped dead at that
// step (as a kill or a power cut stops it). The program itself never sets one.
#include <cerrno>
#include <cstddef>

enum class FileStep { open, write, sync, rename };

struct FileFaults {
    FileStep step = FileStep::write;
    int failAt = 0;           // 1 = the first operation of that kind; 0 = nothing fails
    bool fromThenOn = false;  // every later operation of that kind fails as well
    bool shortWrite = false;  // the failing write first puts half of its bytes down
    int error = ENOSPC;       // the host's reason, as errno
    bool kill = false;        // the process is killed at the step instead (SIGKILL), before it runs
    int seen = 0;             // operations of that kind so far
};

// Called by the file layer before each host operation of a kind: true (errno set to the plan's
// error) when this one is to fail. No plan, nothing fails.
bool FaultDue(FileFaults* faults, FileStep step);
// How many bytes a write that is to fail puts down first: 0, or half of them for a short write.
inline std::size_t BytesBeforeFault(const FileFaults* faults, std::size_t size) {
    return faults != nullptr && faults->shortWrite ? size / 2 : 0;
}
