/*
 * Decides, by counting operations of the planned kind, whether the current one is to fail.
 */
#include "platform/file_faults.h"

#include <signal.h>
#include <unistd.h>

bool FaultDue(FileFaults* faults, FileStep step) {
    if (faults == nullptr || faults->failAt <= 0 || faults->step != step) return false;
    ++faults->seen;
    // With failAt 3 the third operation fails; the fourth and later ones fail only if fromThenOn
    // is set.
    bool due = faults->seen == faults->failAt || (faults->fromThenOn && faults->seen > faults->failAt);
    if (due && faults->kill) ::kill(::getpid(), SIGKILL);
    if (due) errno = faults->error;
    return due;
}
