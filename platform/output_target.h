#pragma once
// What an output name stands for on the host. Only a regular file (or a name not yet in use) is
// replaced, by a side file renamed over it; anything else that can be written (a device, a FIFO)
// is written to in place, because renaming over it would put a plain file where the system or
// a reader expects the node. A symbolic link is followed, so the link stays a link.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

enum class TargetKind { missing, regular, direct };

struct OutputTarget {
    TargetKind kind = TargetKind::missing;
    std::filesystem::path path;   // the name after its links: what is replaced or written to
    mode_t mode = 0;              // of the regular file, which its replacement keeps
};

// nullopt, with the whole message in failure, when the name cannot be written at all (a
// folder, a socket, a name that cannot be looked up).
std::optional<OutputTarget> FindOutputTarget(const std::filesystem::path& name, std::string& failure);
// The side file a regular target is written under, in the target's own folder so the rename
// stays on one file system.
std::filesystem::path SideFileName(const std::filesystem::path& path);
// "cannot write NAME: WHY; " and what became of the target: as it was, not made, or (written
// in place) how much of the output reached it.
std::string WriteFailure(const std::string& shown, const std::string& why, TargetKind kind, std::uintmax_t bytesSent = 0);
