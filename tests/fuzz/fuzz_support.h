#pragma once
// What the fuzz targets share: the input as text, and a scratch installation (drive C: and the
// start folder in a temporary folder) for the parsers that read their file themselves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_files.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// One folder for the whole run: made on first use, the files in it rewritten for every input.
struct Scratch {
    std::filesystem::path root;
    DosFiles files;
    Scratch() : root(MakeRoot()), files(DosFilesForTest(root)) {
        std::filesystem::create_directories(root / "START");
        std::filesystem::create_directories(root / "C" / "DATA");
    }
    static std::filesystem::path MakeRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hxl-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }
    void Write(const std::filesystem::path& relative, const std::string& bytes) const {
        std::ofstream out(root / relative, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

inline Scratch& TheScratch() {
    static Scratch scratch;   // a fuzz run is one process that feeds one input after another
    return scratch;
}

}  // namespace fuzz
