#include "platform/transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/dos_errors.h"
#include "platform/program_end.h"
#include "platform/quiet_stat.h"

namespace {

constexpr std::string_view journalMagic = "HXLJNL01";
// Written over the magic when an update is over: the journal puts nothing back, and its file stays
// for the next update, of its length, so that an update allocates and frees nothing.
constexpr std::string_view endedMagic = "HXLJNL00";
// A journal file grown past this by a large update is cut back to its next journal.
constexpr long long keptJournalLength = 256 * 1024;
constexpr long maxJournalRecordNo = 16777215;
constexpr std::uint32_t maxJournalRecordLength = 65535;

enum class EntryKind : std::uint8_t { records = 1, text = 2, append = 3 };

// A journal entry as it is put back: a file's old length and records, its old text, or the
// length an export file had before it grew.
struct JournalEntry {
    EntryKind kind = EntryKind::records;
    std::string host;
    std::string dosName;
    std::uint32_t recordLength = 0;
    long long oldSize = -1;   // -1: the file did not exist
    std::vector<std::pair<long, std::vector<std::uint8_t>>> records;   // only the bytes within oldSize
    std::string content;
};

struct Journal {
    std::string writer;
    std::vector<JournalEntry> entries;
};

// ---- host calls, each through the fault seam ----

int OpenFile(int folderFd, const std::string& folder, const std::string& host, int flags, FileFaults* faults) {
    if (FaultDue(faults, FileStep::open)) return -1;
    if (folderFd >= 0 && host.size() > folder.size() && host.compare(0, folder.size(), folder) == 0 &&
        host.find('/', folder.size()) == std::string::npos)
        return ::openat(folderFd, host.c_str() + folder.size(), flags | O_CLOEXEC, 0666);
    return ::open(host.c_str(), flags | O_CLOEXEC, 0666);
}

bool WriteAllAt(int fd, long long offset, const std::uint8_t* bytes, std::size_t size, FileFaults* faults) {
    std::size_t limit = size;
    bool fails = FaultDue(faults, FileStep::write);
    int planned = errno;
    if (fails) limit = BytesBeforeFault(faults, size);
    std::size_t put = 0;
    while (put < limit) {
        ssize_t n = ::pwrite(fd, bytes + put, limit - put, static_cast<off_t>(offset + static_cast<long long>(put)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        put += static_cast<std::size_t>(n);
    }
    if (fails) errno = planned;
    return !fails;
}

bool TruncateTo(int fd, long long size, FileFaults* faults) {
    if (FaultDue(faults, FileStep::write)) return false;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

// A file system that cannot sync (EINVAL) has nothing more to offer; it is no reason to refuse.
bool SyncFd(int fd, FileFaults* faults) {
    if (FaultDue(faults, FileStep::sync)) return false;
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

bool SyncFolderFd(int folderFd, FileFaults* faults) {
    if (FaultDue(faults, FileStep::sync)) return false;
    return ::fsync(folderFd) == 0 || errno == EINVAL;
}

bool RemoveFile(int folderFd, const std::string& folder, const std::string& host, FileFaults* faults) {
    if (FaultDue(faults, FileStep::rename)) return false;
    int r = (folderFd >= 0 && host.compare(0, folder.size(), folder) == 0 && host.find('/', folder.size()) == std::string::npos)
                ? ::unlinkat(folderFd, host.c_str() + folder.size(), 0)
                : ::unlink(host.c_str());
    return r == 0 || errno == ENOENT;
}

bool CloseFd(int fd) { return ::close(fd) == 0; }

bool ReadAllAt(int fd, long long offset, std::uint8_t* bytes, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, bytes + got, size - got, static_cast<off_t>(offset + static_cast<long long>(got)));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole content of a file; nullopt (errno ENOENT) when it does not exist, false on failure.
bool ReadWhole(const std::string& host, std::optional<std::string>& content) {
    content.reset();
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    content = std::move(text);
    return true;
}

std::string Leaf(const std::string& host) {
    std::size_t slash = host.rfind('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

// ---- the journal's bytes ----

void PutU32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A file of the journal's own folder, or of a folder in it (the game archive): the only kind a
// journal names, by its name relative to the folder, so that a folder moved with its journal is
// still put back, and a journal that someone else wrote can put nothing anywhere else.
bool StoredNameOk(std::string_view name) {
    std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return PlainName(name);
    return PlainName(name.substr(0, slash)) && PlainName(name.substr(slash + 1));
}

bool InFolder(const std::string& folder, const std::string& host) {
    return host.size() > folder.size() && host.compare(0, folder.size(), folder) == 0 &&
           StoredNameOk(std::string_view(host).substr(folder.size()));
}

// The folder in the data folder that holds the file, for the syncs a file made or replaced
// there needs; empty for a file of the data folder itself.
std::string SubfolderOf(const std::string& folder, const std::string& host) {
    if (host.compare(0, folder.size(), folder) != 0) return {};
    std::size_t slash = host.find('/', folder.size());
    return slash == std::string::npos ? std::string() : host.substr(0, slash);
}

bool SyncSubfolder(const std::string& subfolder, FileFaults* faults) {
    if (subfolder.empty()) return true;
    int fd = ::open(subfolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = SyncFolderFd(fd, faults);
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

std::string StoredName(const std::string& folder, const std::string& host) { return host.substr(folder.size()); }

std::string EncodeJournal(const std::string& folder, const Journal& journal) {
    std::string body;
    std::size_t size = 64 + journal.writer.size();
    for (const JournalEntry& e : journal.entries) {
        size += 64 + e.host.size() + e.dosName.size() + e.content.size();
        for (const auto& record : e.records) size += 8 + record.second.size();
    }
    body.reserve(size);
    PutText(body, journal.writer);
    PutU32(body, static_cast<std::uint32_t>(journal.entries.size()));
    for (const JournalEntry& e : journal.entries) {
        body.push_back(static_cast<char>(e.kind));
        PutText(body, StoredName(folder, e.host));
        PutText(body, e.dosName);
        PutU64(body, static_cast<std::uint64_t>(e.oldSize));
        if (e.kind == EntryKind::records) {
            PutU32(body, e.recordLength);
            PutU32(body, static_cast<std::uint32_t>(e.records.size()));
            for (const auto& [recordNo, bytes] : e.records) {
                PutU32(body, static_cast<std::uint32_t>(recordNo));
                PutText(body, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            }
        } else if (e.kind == EntryKind::text) {
            PutText(body, e.content);
        }
    }
    std::string out(journalMagic);
    PutU64(out, body.size());
    PutU64(out, BytesHash(body.data(), body.size()));
    return out + body;
}

// Reads what a journal holds, every length checked against what is left; false for a journal
// that is not whole (its writer died before it was synced, so no file was touched yet).
struct Reader {
    std::string_view rest;
    bool ok = true;
    std::uint64_t U(int bytes) {
        if (rest.size() < static_cast<std::size_t>(bytes)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int k = 0; k < bytes; ++k) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest[static_cast<std::size_t>(k)])) << (8 * k);
        rest.remove_prefix(static_cast<std::size_t>(bytes));
        return v;
    }
    std::string Text() {
        std::uint64_t size = U(4);
        if (!ok || rest.size() < size) {
            ok = false;
            return {};
        }
        std::string text(rest.substr(0, size));
        rest.remove_prefix(size);
        return text;
    }
};

bool DecodeJournal(const std::string& folder, std::string_view bytes, Journal& journal) {
    if (bytes.size() < journalMagic.size() + 16 || bytes.substr(0, journalMagic.size()) != journalMagic) return false;
    Reader head{bytes.substr(journalMagic.size(), 16)};
    std::uint64_t size = head.U(8), hash = head.U(8);
    // What follows the body is left of a longer journal before it.
    std::string_view body = bytes.substr(journalMagic.size() + 16);
    if (body.size() < size) return false;
    body = body.substr(0, size);
    if (BytesHash(body.data(), body.size()) != hash) return false;
    Reader r{body};
    journal.writer = r.Text();
    std::uint64_t count = r.U(4);
    for (std::uint64_t k = 0; r.ok && k < count; ++k) {
        JournalEntry e;
        e.kind = static_cast<EntryKind>(r.U(1));
        std::string name = r.Text();
        if (!StoredNameOk(name)) r.ok = false;
        e.host = folder + name;
        e.dosName = r.Text();
        e.oldSize = static_cast<long long>(r.U(8));
        if (e.kind == EntryKind::records) {
            e.recordLength = static_cast<std::uint32_t>(r.U(4));
            std::uint64_t records = r.U(4);
            if (e.recordLength == 0 || e.recordLength > maxJournalRecordLength) r.ok = false;
            for (std::uint64_t j = 0; r.ok && j < records; ++j) {
                long recordNo = static_cast<long>(r.U(4));
                std::string old = r.Text();
                // Old bytes lie within the file's old length, of a record BASIC can number.
                if (recordNo < 1 || recordNo > maxJournalRecordNo || old.size() > e.recordLength ||
                    static_cast<long long>(recordNo - 1) * e.recordLength + static_cast<long long>(old.size()) > e.oldSize)
                    r.ok = false;
                e.records.emplace_back(recordNo, std::vector<std::uint8_t>(old.begin(), old.end()));
            }
        } else if (e.kind == EntryKind::text) {
            e.content = r.Text();
        } else if (e.kind != EntryKind::append) {
            r.ok = false;
        }
        journal.entries.push_back(std::move(e));
    }
    return r.ok && r.rest.empty();
}

// ---- putting old bytes back ----

struct Failed {
    std::string dosName;
    std::string host;
    int err = 0;
};

bool Fail(Failed& failed, const JournalEntry& e) {
    failed = {e.dosName, e.host, errno};
    return false;
}

bool RestoreEntry(int folderFd, const std::string& folder, const JournalEntry& e, FileFaults* faults, Failed& failed) {
    if (e.kind == EntryKind::text) {
        // A text file the update had not replaced yet is left alone: rewriting it would need
        // room that a full disk does not have.
        std::optional<std::string> now;
        if (ReadWhole(e.host, now) && ((e.oldSize < 0 && !now) || (e.oldSize >= 0 && now && *now == e.content))) return true;
    }
    if (e.kind == EntryKind::text && e.oldSize >= 0) {
        // Put back in place, as the update wrote it: the room the old text had is there still.
        int fd = OpenFile(folderFd, folder, e.host, O_RDWR | O_CREAT, faults);
        if (fd < 0) return Fail(failed, e);
        bool ok = WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(e.content.data()), e.content.size(), faults) &&
                  TruncateTo(fd, static_cast<long long>(e.content.size()), faults) && SyncFd(fd, faults);
        int err = errno;
        if (!CloseFd(fd) && ok) ok = false, err = errno;
        errno = err;
        return ok || Fail(failed, e);
    }
    if (e.kind == EntryKind::text || (e.kind == EntryKind::append && e.oldSize < 0)) {
        if (e.oldSize < 0) return RemoveFile(folderFd, folder, e.host, faults) || Fail(failed, e);
        std::string temporary = e.host.substr(0, e.host.rfind('/') + 1) + "~HXL" + std::to_string(::getpid()) + ".TMP";
        int fd = OpenFile(folderFd, folder, temporary, O_WRONLY | O_CREAT | O_TRUNC, faults);
        if (fd < 0) return Fail(failed, e);
        bool ok = WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(e.content.data()), e.content.size(), faults) &&
                  SyncFd(fd, faults);
        int err = errno;
        ok = CloseFd(fd) && ok;
        if (ok && !FaultDue(faults, FileStep::rename) && ::rename(temporary.c_str(), e.host.c_str()) == 0) return true;
        err = errno;
        ::unlink(temporary.c_str());
        errno = err;
        return Fail(failed, e);
    }
    int fd = OpenFile(folderFd, folder, e.host, O_RDWR | O_CREAT, faults);
    if (fd < 0) return Fail(failed, e);
    // An update only ever grows a record file: its old bytes lie within the file as it is, and
    // only what grew is cut back. What a journal names beyond that is no byte the file had.
    struct stat now {};
    bool ok = ::fstat(fd, &now) == 0;
    for (const auto& [recordNo, bytes] : e.records) {
        long long offset = static_cast<long long>(recordNo - 1) * e.recordLength;
        if (ok && offset + static_cast<long long>(bytes.size()) <= now.st_size)
            ok = WriteAllAt(fd, offset, bytes.data(), bytes.size(), faults);
    }
    if (ok && now.st_size > std::max(0LL, e.oldSize)) ok = TruncateTo(fd, std::max(0LL, e.oldSize), faults);
    if (ok) ok = SyncFd(fd, faults);
    int err = errno;
    if (!CloseFd(fd) && ok) ok = false, err = errno;
    errno = err;
    return ok || Fail(failed, e);
}

// What grew is cut back first, so that a full disk has room again for what must be rewritten.
bool RestoreAll(int folderFd, const std::string& folder, const Journal& journal, FileFaults* faults, Failed& failed) {
    for (EntryKind kind : {EntryKind::append, EntryKind::records, EntryKind::text})
        for (auto e = journal.entries.rbegin(); e != journal.entries.rend(); ++e)
            if (e->kind == kind && !RestoreEntry(folderFd, folder, *e, faults, failed)) return false;
    for (const JournalEntry& e : journal.entries)
        if ((e.kind == EntryKind::text || e.oldSize < 0) && !SyncSubfolder(SubfolderOf(folder, e.host), faults)) {
            failed = {e.dosName, e.host, errno};
            return false;
        }
    if (SyncFolderFd(folderFd, faults)) return true;
    failed = {std::string(journalFileName), folder, errno};
    return false;
}

std::string FileList(const Journal& journal) {
    std::string names;
    for (const JournalEntry& e : journal.entries) {
        std::string leaf = Leaf(e.host);
        if (names.find(leaf) != std::string::npos) continue;
        names += (names.empty() ? "" : ", ") + leaf;
    }
    return names;
}

// The DOS name of the first file an update writes, for a report that concerns its journal.
std::string FirstFile(const Journal& journal) {
    if (journal.entries.empty()) return std::string(journalFileName);
    const JournalEntry& e = journal.entries.front();
    return e.dosName.empty() ? Leaf(e.host) : e.dosName;
}

TransactionFailure FailureOf(const Failed& failed, bool asItWas, const std::string& what) {
    return {DosErrorForWrite(failed.err), failed.dosName.empty() ? Leaf(failed.host) : failed.dosName, failed.host,
            what + (failed.err != 0 ? std::string(": ") + std::strerror(failed.err) : std::string()), asItWas};
}

std::string LockHolder(int fd) {
    char text[128] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    std::size_t blank = holder.rfind(' ');
    if (blank == std::string::npos) return holder.empty() ? "another program" : holder;
    return holder.substr(0, blank) + " (process " + holder.substr(blank + 1) + ")";
}

bool FlockWaiting(int fd, int operation, int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

void RemoveDeadSideFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> dead;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!name.starts_with("~HXL") || !name.ends_with(".TMP")) continue;
        std::string digits(name.substr(4, name.size() - 8));
        digits = digits.substr(0, digits.find('-'));
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) dead.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : dead) ::unlink((folder + name).c_str());
}

// Eight bytes a step: a journal of a season's day is hashed in microseconds.
std::uint64_t BytesHash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t hash = 1469598103934665603ULL ^ size;
    std::size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + k, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    for (; k < size; ++k) hash = (hash ^ bytes[k]) * 1099511628211ULL;
    return hash ^ (hash >> 32);
}

bool JournalHoldsUpdate(std::string_view bytes) {
    return !bytes.empty() && bytes.substr(0, endedMagic.size()) != endedMagic;
}

bool FolderHoldsUpdate(const std::string& folder) {
    int fd = ::open((folder + std::string(journalFileName)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[8] = {};
    std::size_t got = 0;
    bool read = ReadAllAt(fd, 0, reinterpret_cast<std::uint8_t*>(head), sizeof head, got);
    ::close(fd);
    return !read || JournalHoldsUpdate(std::string_view(head, got));
}

bool RecoverFolder(const std::string& folder, FileFaults* faults, std::vector<std::string>& notices,
                   TransactionFailure& failure, KeptFolder* keep) {
    const std::string journalHost = folder + std::string(journalFileName);
    // The head says whether there is anything to put back: the ended journal every committed
    // update leaves is not read further. A kept journal is read when it is still the folder's.
    if (keep != nullptr && keep->folder == folder) {
        struct stat info {};
        int fd = KeptFileIn(*keep, keep->journal, std::string(journalFileName).c_str(), O_RDWR, info);
        if (fd < 0 && errno == ENOENT) return true;
        char head[8] = {};
        std::size_t got = 0;
        if (fd >= 0 && ReadAllAt(fd, 0, reinterpret_cast<std::uint8_t*>(head), sizeof head, got) &&
            !JournalHoldsUpdate(std::string_view(head, got)))
            return true;
        ForgetKeptFile(keep->journal);   // what follows may remove it
    }
    if (int fd = ::open(journalHost.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0 || errno == ENOENT) {
        char head[8] = {};
        std::size_t got = 0;
        const bool read = fd >= 0 && ReadAllAt(fd, 0, reinterpret_cast<std::uint8_t*>(head), sizeof head, got);
        if (fd >= 0) ::close(fd);
        if (fd < 0 || (read && !JournalHoldsUpdate(std::string_view(head, got)))) return true;
    }
    std::optional<std::string> bytes;
    if (!ReadWhole(journalHost, bytes)) {
        failure = {dosError::deviceIoError, std::string(journalFileName), journalHost,
                   std::string("reading the journal: ") + std::strerror(errno), false};
        return false;
    }
    // No journal, or the ended one every committed update leaves: nothing to put back.
    if (!bytes || !JournalHoldsUpdate(*bytes)) return true;
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Journal journal;
    Failed failed;
    if (!DecodeJournal(folder, *bytes, journal)) {
        // Its writer died before the journal was whole, so before any file was touched.
        bool removed = RemoveFile(folderFd, folder, journalHost, faults) && (folderFd < 0 || SyncFolderFd(folderFd, faults));
        int err = errno;
        if (folderFd >= 0) ::close(folderFd);
        if (!removed) {
            failure = {DosErrorForWrite(err), std::string(journalFileName), journalHost,
                       std::string("removing an unfinished journal: ") + std::strerror(err), false};
            return false;
        }
        notices.push_back("an update of " + folder + " that stopped before it changed any file was found; every file is as it was");
        RemoveDeadSideFiles(folder);
        return true;
    }
    bool restored = folderFd >= 0 && RestoreAll(folderFd, folder, journal, faults, failed);
    if (folderFd < 0) failed = {std::string(journalFileName), folder, errno};
    if (restored && !(RemoveFile(folderFd, folder, journalHost, faults) && SyncFolderFd(folderFd, faults)))
        restored = false, failed = {std::string(journalFileName), journalHost, errno};
    if (folderFd >= 0) ::close(folderFd);
    if (!restored) {
        failure = FailureOf(failed, false, "putting back an unfinished update by " + journal.writer);
        return false;
    }
    notices.push_back("an update of " + folder + " that " + journal.writer + " left unfinished was put back: " +
                      FileList(journal) + " are as they were before it");
    RemoveDeadSideFiles(folder);
    return true;
}

std::optional<std::string> TakeFolderLock(WriteState& state, const std::string& folder, FileFaults* faults,
                                          TransactionFailure& failure) {
    for (HeldLock& held : state.locks)
        if (held.folder == folder) {
            ++held.depth;
            return std::nullopt;
        }
    const std::string lockHost = folder + std::string(lockFileName);
    KeptFolder* keep = KeptFolderFor(state, folder);
    int fd = -1;
    bool writable = false, kept = false;
    if (keep != nullptr && keep->lock.fd >= 0) {
        fd = keep->lock.fd, writable = keep->lockWritable, kept = true;
    } else {
        fd = ::open(lockHost.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        writable = fd >= 0;
        if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) fd = ::open(lockHost.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno != EROFS && errno != EACCES && errno != EPERM && errno != ENOENT) {
            int err = errno;
            failure = {DosErrorForOpen(DosPath{lockHost, 0, 0, {}, {}}, err), std::string(lockFileName), lockHost,
                       std::string("cannot open the lock file: ") + std::strerror(err), true};
            return std::string();
        }
    }
    if (fd >= 0 && !FlockWaiting(fd, LOCK_EX, state.lockWaitMs)) {
        std::string holder = LockHolder(fd);
        if (!kept) ::close(fd);
        return holder;
    }
    if (kept) {
        // The lock kept from the last transaction counts only while the folder's lock file is
        // still the one it locks: else the file that is there now is locked instead.
        struct stat info {};
        if (QuietStatAt(keep->folderFd, std::string(lockFileName).c_str(), AT_SYMLINK_NOFOLLOW, info) != 0 ||
            !SameFile(info, keep->lock)) {
            ::flock(fd, LOCK_UN);
            ForgetKeptFile(keep->lock);
            return TakeFolderLock(state, folder, faults, failure);
        }
    } else if (keep != nullptr && fd >= 0) {
        struct stat info {};
        if (QuietFstat(fd, info) == 0) {
            keep->lock = {lockHost, fd, static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
            keep->lockWritable = writable;
            kept = true;
        }
    }
    if (writable) {
        // Named again only when it names another: the lock file of a folder this program locks
        // game after game is then left as it is, and changes nothing a sync must carry.
        std::string me = state.program + " " + std::to_string(::getpid()) + "\n";
        char named[64] = {};
        const ssize_t got = ::pread(fd, named, sizeof named, 0);
        if (got != static_cast<ssize_t>(me.size()) || me.compare(0, me.size(), named, me.size()) != 0)
            if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, me.data(), me.size(), 0);
    }
    state.locks.push_back({folder, fd, 1, kept});
    if (!RecoverFolder(folder, faults, state.notices, failure, keep)) {
        ReleaseFolderLock(state, folder);
        return std::string();
    }
    return std::nullopt;
}

void ReleaseFolderLock(WriteState& state, const std::string& folder) {
    for (auto held = state.locks.begin(); held != state.locks.end(); ++held) {
        if (held->folder != folder) continue;
        if (--held->depth > 0) return;
        if (held->fd >= 0) {
            if (held->kept) ::flock(held->fd, LOCK_UN);
            else ::close(held->fd);
        }
        state.locks.erase(held);
        return;
    }
}

ReadingLock::~ReadingLock() {
    if (fd >= 0) ::close(fd);
}

std::optional<std::string> LockForReading(const std::string& folder, int waitMs, ReadingLock& lock) {
    // No lock file: no writer of ours has ever written here.
    int fd = ::open((folder + std::string(lockFileName)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && !FlockWaiting(fd, LOCK_SH, waitMs)) {
        std::string holder = LockHolder(fd);
        ::close(fd);
        return "the league is being written by " + holder + "; try again when it has finished";
    }
    lock.fd = fd;
    if (!FolderHoldsUpdate(folder)) return std::nullopt;
    return "it holds an update that a program stopped in the middle of (" + std::string(journalFileName) +
           "); start the organizer or playgames on this data path to put it back";
}

std::size_t PendingFileIndex(Transaction& txn, const std::string& host, const std::string& dosName,
                             std::size_t recordLength) {
    for (std::size_t k = 0; k < txn.recordFiles.size(); ++k)
        if (txn.recordFiles[k].host == host && txn.recordFiles[k].recordLength == recordLength) return k;
    PendingRecordFile made;
    made.host = host;
    made.dosName = dosName;
    made.recordLength = recordLength;
    txn.recordFiles.push_back(std::move(made));
    return txn.recordFiles.size() - 1;
}

namespace {

// The descriptor a scope holds open for a record file (writable: only one opened to write), or -1.
int KeptFd(const Transaction& txn, const std::string& host, bool writable) {
    if (txn.kept == nullptr) return -1;
    for (const KeptRecordFile& kept : *txn.kept)
        if (kept.host == host && kept.fd >= 0 && (kept.writable || !writable)) return kept.fd;
    return -1;
}

bool Changed(const ReadMarks* marks, const std::string& host, long recordNo, const std::vector<std::uint8_t>& now) {
    if (marks == nullptr) return false;
    auto file = marks->records.find(host);
    if (file == marks->records.end()) return false;
    auto mark = file->second.find(recordNo);
    return mark != file->second.end() && mark->second != BytesHash(now.data(), now.size());
}

bool KeepsFolder(const Transaction& txn) {
    return txn.keptFolder != nullptr && txn.keptFolder->folder == txn.folder && txn.keptFolder->folderFd >= 0;
}

// The descriptor kept for a file the transaction appends to, if any.
KeptFolderFile* KeptAppend(const Transaction& txn, const std::string& host) {
    if (!KeepsFolder(txn)) return nullptr;
    for (KeptFolderFile& kept : txn.keptFolder->appends)
        if (kept.host == host) return &kept;
    return nullptr;
}

void ForgetAppend(KeptFolder& folder, const std::string& host) {
    auto at = std::find_if(folder.appends.begin(), folder.appends.end(), [&](const KeptFolderFile& f) { return f.host == host; });
    if (at == folder.appends.end()) return;
    ForgetKeptFile(*at);
    folder.appends.erase(at);
}

// The journal of a transaction: the old bytes of all it will write, each gathered from what it
// read, else read now. A record or text file changed by another program since this one read it
// stops the gathering: changed names it.
bool GatherJournal(Transaction& txn, const ReadMarks* marks, FileFaults* faults, Journal& journal, std::string& changed,
                   Failed& failed) {
    for (PendingRecordFile& file : txn.recordFiles) {
        if (file.writes.empty()) continue;
        JournalEntry e{EntryKind::records, file.host, file.dosName, static_cast<std::uint32_t>(file.recordLength), 0, {}, {}};
        const int keptFd = KeptFd(txn, file.host, false);
        int fd = keptFd;
        auto openOnce = [&]() {
            if (fd < 0) fd = OpenFile(-1, {}, file.host, O_RDONLY | O_CREAT, faults);
            return fd >= 0;
        };
        auto closeOwn = [&]() {
            if (fd >= 0 && fd != keptFd) ::close(fd);
        };
        // Its length now, under the lock: what the journal gives back.
        long long sizeBefore = 0;
        bool existed = true;
        struct stat info {};
        if ((keptFd >= 0 ? QuietFstat(keptFd, info) : QuietStat(file.host.c_str(), info)) == 0) sizeBefore = info.st_size;
        else if (errno == ENOENT) existed = false;
        else return Fail(failed, e);
        e.oldSize = existed ? sizeBefore : -1;
        for (const auto& [recordNo, bytes] : file.writes) {
            long long offset = static_cast<long long>(recordNo - 1) * static_cast<long long>(file.recordLength);
            std::vector<std::uint8_t> old;
            auto kept = file.before.find(recordNo);
            if (kept != file.before.end() && !txn.verifyReads) {
                old = kept->second;
            } else {
                old.assign(file.recordLength, 0);
                std::size_t got = 0;
                if (!openOnce() || !ReadAllAt(fd, offset, old.data(), old.size(), got)) {
                    closeOwn();
                    return Fail(failed, e);
                }
                bool changedSinceRead = kept != file.before.end() ? kept->second != old : Changed(marks, file.host, recordNo, old);
                if (changedSinceRead) {
                    changed = file.dosName + " record " + std::to_string(recordNo);
                    closeOwn();
                    return true;
                }
            }
            if (offset >= sizeBefore) continue;
            old.resize(static_cast<std::size_t>(std::min<long long>(static_cast<long long>(file.recordLength), sizeBefore - offset)));
            e.records.emplace_back(recordNo, std::move(old));
        }
        closeOwn();
        journal.entries.push_back(std::move(e));
    }
    for (const PendingAppend& append : txn.appends) {
        JournalEntry e{EntryKind::append, append.host, append.dosName, 0, -1, {}, {}};
        struct stat info {};
        const bool there = QuietStat(append.host.c_str(), info) == 0;
        if (there) e.oldSize = info.st_size;
        else if (errno != ENOENT) return Fail(failed, e);
        // A kept file is written through only while it is the one its name finds.
        if (KeptFolderFile* kept = KeptAppend(txn, append.host); kept != nullptr && !(there && SameFile(info, *kept)))
            ForgetAppend(*txn.keptFolder, append.host);
        journal.entries.push_back(std::move(e));
    }
    for (const PendingTextFile& text : txn.textFiles) {
        JournalEntry e{EntryKind::text, text.host, text.dosName, 0, -1, {}, {}};
        std::optional<std::string> old;
        if (!ReadWhole(text.host, old)) return Fail(failed, e);
        if (marks != nullptr) {
            auto mark = marks->texts.find(text.host);
            std::uint64_t now = old ? BytesHash(old->data(), old->size()) : 0;
            if (mark != marks->texts.end() && mark->second != now) {
                changed = text.dosName;
                return true;
            }
        }
        if (old) e.oldSize = static_cast<long long>(old->size()), e.content = std::move(*old);
        journal.entries.push_back(std::move(e));
    }
    return true;
}

// The new bytes, each file synced before the journal that keeps its old bytes is removed.
bool ApplyPending(int folderFd, const std::string& folder, const Transaction& txn, const Journal& journal,
                  FileFaults* faults, Failed& failed) {
    for (const PendingRecordFile& file : txn.recordFiles) {
        if (file.writes.empty()) continue;
        const JournalEntry& e = *std::find_if(journal.entries.begin(), journal.entries.end(),
                                              [&](const JournalEntry& j) { return j.host == file.host; });
        const int keptFd = KeptFd(txn, file.host, true);
        int fd = keptFd >= 0 ? keptFd : OpenFile(folderFd, folder, file.host, O_RDWR | O_CREAT, faults);
        if (fd < 0) return Fail(failed, e);
        bool ok = true;
        // Records that follow each other go out in one write.
        std::vector<std::uint8_t> run;
        long runFirst = 0, runNext = 0;
        auto flush = [&]() {
            if (ok && !run.empty())
                ok = WriteAllAt(fd, static_cast<long long>(runFirst - 1) * static_cast<long long>(file.recordLength), run.data(),
                                run.size(), faults);
            run.clear();
        };
        for (const auto& [recordNo, bytes] : file.writes) {
            if (recordNo != runNext) flush(), runFirst = recordNo;
            run.insert(run.end(), bytes.begin(), bytes.end());
            runNext = recordNo + 1;
        }
        flush();
        if (ok) ok = SyncFd(fd, faults);
        int err = errno;
        if (fd != keptFd && !CloseFd(fd) && ok) ok = false, err = errno;
        errno = err;
        if (!ok) return Fail(failed, e);
    }
    for (std::size_t k = 0; k < txn.appends.size(); ++k) {
        const PendingAppend& append = txn.appends[k];
        const JournalEntry& e = *std::find_if(journal.entries.begin(), journal.entries.end(), [&](const JournalEntry& j) {
            return j.kind == EntryKind::append && j.host == append.host;
        });
        KeptFolderFile* kept = KeptAppend(txn, append.host);
        int fd = kept != nullptr ? kept->fd : OpenFile(folderFd, folder, append.host, O_WRONLY | O_CREAT, faults);
        if (fd < 0) return Fail(failed, e);
        struct stat opened {};
        if (kept == nullptr && KeepsFolder(txn) && QuietFstat(fd, opened) == 0) {
            txn.keptFolder->appends.push_back({append.host, fd, static_cast<unsigned long long>(opened.st_dev),
                                               static_cast<unsigned long long>(opened.st_ino)});
            kept = &txn.keptFolder->appends.back();
        }
        bool ok = WriteAllAt(fd, std::max(0LL, e.oldSize), reinterpret_cast<const std::uint8_t*>(append.bytes.data()),
                             append.bytes.size(), faults) &&
                  SyncFd(fd, faults);
        int err = errno;
        if (kept == nullptr && !CloseFd(fd) && ok) ok = false, err = errno;
        errno = err;
        if (!ok) return Fail(failed, e);
    }
    for (const PendingTextFile& text : txn.textFiles) {
        JournalEntry e{EntryKind::text, text.host, text.dosName, 0, -1, {}, {}};
        const JournalEntry& kept = *std::find_if(journal.entries.begin(), journal.entries.end(), [&](const JournalEntry& j) {
            return j.kind == EntryKind::text && j.host == text.host;
        });
        // A file that is there is written over in place, as a record file is: its journal keeps
        // the old text, so the update needs no side file, no rename and no sync of the folder.
        if (kept.oldSize >= 0 && !text.replace) {
            int fd = OpenFile(folderFd, folder, text.host, O_RDWR, faults);
            if (fd < 0) return Fail(failed, e);
            const auto size = static_cast<long long>(text.content.size());
            bool ok = WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(text.content.data()), text.content.size(), faults) &&
                      (size >= kept.oldSize || TruncateTo(fd, size, faults)) && SyncFd(fd, faults);
            int err = errno;
            if (!CloseFd(fd) && ok) ok = false, err = errno;
            errno = err;
            if (!ok) return Fail(failed, e);
            continue;
        }
        std::string temporary = text.host.substr(0, text.host.rfind('/') + 1) + "~HXL" + std::to_string(::getpid()) + ".TMP";
        int fd = OpenFile(folderFd, folder, temporary, O_WRONLY | O_CREAT | O_TRUNC, faults);
        if (fd < 0) return Fail(failed, e);
        struct stat old {};
        if (::stat(text.host.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
        bool ok = WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(text.content.data()), text.content.size(), faults) &&
                  SyncFd(fd, faults);
        int err = errno;
        if (!CloseFd(fd) && ok) ok = false, err = errno;
        if (ok && (FaultDue(faults, FileStep::rename) || ::rename(temporary.c_str(), text.host.c_str()) != 0)) ok = false, err = errno;
        if (!ok) {
            ::unlink(temporary.c_str());
            errno = err;
            return Fail(failed, e);
        }
    }
    // Only a file made or replaced changed the folder that holds it.
    bool folderChanged = false;
    auto replaced = [&](const JournalEntry& e) {
        return e.kind == EntryKind::text && std::any_of(txn.textFiles.begin(), txn.textFiles.end(), [&](const PendingTextFile& t) {
                   return t.replace && t.host == e.host;
               });
    };
    for (const JournalEntry& e : journal.entries) {
        if (e.oldSize >= 0 && !replaced(e)) continue;
        const std::string subfolder = SubfolderOf(folder, e.host);
        if (subfolder.empty()) folderChanged = true;
        else if (!SyncSubfolder(subfolder, faults)) {
            failed = {e.dosName, e.host, errno};
            return false;
        }
    }
    if (!folderChanged || SyncFolderFd(folderFd, faults)) return true;
    failed = {std::string(journalFileName), folder, errno};
    return false;
}

}  // namespace

bool CommitPending(Transaction& txn, const ReadMarks* marks, FileFaults* faults, CommitResult& result,
                   TransactionFailure& failure) {
    result = {};
    bool anything = !txn.appends.empty() || !txn.textFiles.empty();
    for (const PendingRecordFile& file : txn.recordFiles) anything = anything || !file.writes.empty();
    if (!anything) return true;

    Journal journal;
    journal.writer = txn.writer.empty() ? std::string("a program") : txn.writer;
    Failed failed;
    std::string changed;
    if (!GatherJournal(txn, marks, faults, journal, changed, failed)) {
        failure = FailureOf(failed, true, "reading the old bytes");
        return false;
    }
    if (!changed.empty()) {
        result = {CommitOutcome::changedMeanwhile, changed, {}};
        return true;
    }
    for (const JournalEntry& e : journal.entries)
        if (!InFolder(txn.folder, e.host)) {
            failure = FailureOf({e.dosName, e.host, EXDEV}, true, "a file outside the data folder cannot be part of its update");
            return false;
        }
    const std::string journalHost = txn.folder + std::string(journalFileName);
    // A run of transactions keeps the folder and its journal open from one to the next.
    KeptFolder* keep = txn.keptFolder != nullptr && txn.keptFolder->folder == txn.folder && txn.keptFolder->folderFd >= 0
                           ? txn.keptFolder
                           : nullptr;
    int folderFd = keep != nullptr ? keep->folderFd : ::open(txn.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto closeFolder = [&]() {
        if (keep == nullptr) ::close(folderFd);
    };
    if (folderFd < 0) {
        failure = FailureOf({FirstFile(journal), txn.folder, errno}, true,
                            "cannot open the data folder for an update of " + FileList(journal));
        return false;
    }
    // Before the first new byte reaches a file, the journal is whole on the disk. The journal file
    // stays between updates, empty: only the first update of a folder makes it (and syncs the
    // folder for it), so that an update costs no change of the folder itself.
    std::string bytes = EncodeJournal(txn.folder, journal);
    struct stat journalInfo {};
    const bool journalThere = QuietStatAt(folderFd, std::string(journalFileName).c_str(), 0, journalInfo) == 0 &&
                              S_ISREG(journalInfo.st_mode);
    int fd = -1;
    if (keep != nullptr && keep->journal.fd >= 0 && journalThere && SameFile(journalInfo, keep->journal)) {
        fd = keep->journal.fd;
    } else {
        if (keep != nullptr) ForgetKeptFile(keep->journal);
        fd = OpenFile(folderFd, txn.folder, journalHost, O_RDWR | O_CREAT, faults);
        struct stat opened {};
        if (keep != nullptr && fd >= 0 && QuietFstat(fd, opened) == 0)
            keep->journal = {journalHost, fd, static_cast<unsigned long long>(opened.st_dev),
                             static_cast<unsigned long long>(opened.st_ino)};
    }
    // The kept journal stays open for the next transaction; one that may have been removed is
    // let go of.
    auto closeJournal = [&](bool removed) {
        if (keep != nullptr && fd >= 0 && fd == keep->journal.fd) {
            if (removed) ForgetKeptFile(keep->journal);
        } else if (fd >= 0) {
            ::close(fd);
        }
    };
    bool journalled = fd >= 0;
    if (journalled && journalInfo.st_size > keptJournalLength && static_cast<long long>(bytes.size()) < journalInfo.st_size)
        journalled = TruncateTo(fd, static_cast<long long>(bytes.size()), faults);
    journalled = journalled && WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), faults) &&
                 SyncFd(fd, faults);
    int err = errno;
    if (journalled && !journalThere && !SyncFolderFd(folderFd, faults)) journalled = false, err = errno;
    if (!journalled) {
        closeJournal(true);
        ::unlinkat(folderFd, std::string(journalFileName).c_str(), 0);
        closeFolder();
        failure = FailureOf({FirstFile(journal), journalHost, err}, true,
                            "writing the journal of an update of " + FileList(journal));
        return false;
    }
    // An ended journal puts nothing back: ending it is the commit, and what ends a taken-back
    // update too. A journal that cannot be ended is removed instead.
    auto endJournal = [&]() {
        // The whole head goes, its length and hash too: what is left of the body after it can
        // never read as a journal again.
        std::string head(endedMagic);
        head.resize(journalMagic.size() + 16, '\0');
        bool ended = WriteAllAt(fd, 0, reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), faults) &&
                     SyncFd(fd, faults);
        if (!ended) ended = RemoveFile(folderFd, txn.folder, journalHost, faults) && SyncFolderFd(folderFd, faults);
        return ended;
    };
    if (!ApplyPending(folderFd, txn.folder, txn, journal, faults, failed)) {
        Failed undoFailed;
        bool undone = RestoreAll(folderFd, txn.folder, journal, faults, undoFailed) && endJournal();
        closeJournal(true);
        closeFolder();
        failure = FailureOf(failed, undone, "writing an update of " + FileList(journal));
        if (Leaf(failed.host) == journalFileName || failed.host == txn.folder) failure.dosName = FirstFile(journal);
        return false;
    }
    // One that can be neither emptied nor removed takes the update back.
    bool committed = endJournal();
    err = errno;
    closeJournal(!committed);
    if (!committed) {
        Failed undoFailed;
        bool undone = RestoreAll(folderFd, txn.folder, journal, faults, undoFailed);
        closeFolder();
        failure = FailureOf({FirstFile(journal), journalHost, err}, false,
                            "the update of " + FileList(journal) + " is written, but its journal could not be ended");
        if (undone) failure.detail += "; the update was taken back";
        return false;
    }
    closeFolder();
    return true;
}

void MarkCommitted(const Transaction& txn, ReadMarks& marks) {
    for (const PendingRecordFile& file : txn.recordFiles) {
        auto& records = marks.records[file.host];
        for (const auto& [recordNo, bytes] : file.before) records[recordNo] = BytesHash(bytes.data(), bytes.size());
        for (const auto& [recordNo, bytes] : file.writes) records[recordNo] = BytesHash(bytes.data(), bytes.size());
    }
    for (const PendingTextFile& text : txn.textFiles) marks.texts[text.host] = BytesHash(text.content.data(), text.content.size());
}
