/*
 * Fills a part file and renames it over the target; errors come back as text, and a failed write
 * or rename removes the part file.
 */
#include "platform/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

std::filesystem::path PartFileName(const std::filesystem::path& target) {
    std::filesystem::path part = target;
    // The process id keeps two programs writing one target off each other's part file.
    part += ".part" + std::to_string(getpid());
    return part;
}

std::string MovePartFile(const std::filesystem::path& part, const std::filesystem::path& target) {
    std::error_code failed;
    std::filesystem::rename(part, target, failed);
    if (!failed) return "";
    // Taken before remove, which overwrites failed.
    std::string why = failed.message();
    std::filesystem::remove(part, failed);
    return "cannot replace " + target.string() + ": " + why;
}

std::string WriteFileWhole(const std::filesystem::path& target, const std::string& bytes) {
    std::filesystem::path part = PartFileName(target);
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (out == nullptr) return "cannot create " + part.string() + ": " + std::strerror(errno);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    int writeError = errno;
    // Buffered bytes may go out only at fclose, so a full disk can show first here; an earlier
    // write error keeps its own errno.
    if (std::fclose(out) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        std::filesystem::remove(part);
        return "cannot write " + part.string() + ": " + std::strerror(writeError);
    }
    return MovePartFile(part, target);
}
