#pragma once
// Output put where the user named it, by the rules of platform/output_target.h.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_target.h"

// Empty on success, else the whole message: why it failed and what became of the target.
std::string WriteOutputFile(const std::filesystem::path& name, const std::string& bytes);

// The message for output that could not be made at all, in the words of WriteOutputFile.
std::string UnwrittenOutput(const std::filesystem::path& name, const std::string& why);
// The process's standard output (file descriptor 1), written in place.
std::string WriteStandardOutput(const std::string& bytes);

// Output sent as it is made, for a writer that does not hold all of it: what WriteOutputFile
// does, in steps. A regular file (or a name not yet in use) is written under its side file,
// which FinishOutput puts in place; anything else is written in place from the first byte.
struct OutputStream {
    int fd = -1;
    OutputTarget target;
    std::string shown;            // the name as the user gave it, for the messages
    std::filesystem::path side;   // empty when written in place
    std::uintmax_t sent = 0;
    int failed = 0;               // the errno of the first write that failed
};

// Empty, or the whole message when the output cannot be begun.
std::string OpenOutput(const std::filesystem::path& name, OutputStream& out);
void OpenStandardOutput(OutputStream& out);
// False once a write has failed; nothing more is sent after it.
bool SendOutput(OutputStream& out, std::string_view bytes);
// Empty when all of it is in place, else the whole message (a failed write included).
std::string FinishOutput(OutputStream& out);
// Gives the output up for a reason of the caller's (the side file goes) and says what became
// of the target: "out.pdf was not made", "out.pdf is as it was", "nothing was written to ...".
std::string AbandonOutput(OutputStream& out);
