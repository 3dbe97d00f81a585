/*
 * Turns a data path into a drive table and a name prefix, then reads files through that pair.
 * ResolveDataSource comes first; DataSourceFolder and ReadWholeFile put the prefix before a file
 * name and leave the lookup to HostPath. RecordOf cuts records from bytes already in memory.
 */
#include "platform/data_source.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

bool IsDosPath(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

DataSource ResolveDataSource(const std::string& dataPath, const std::filesystem::path& startDir) {
    if (IsDosPath(dataPath)) {
        DataSource source{DosFilesFromEnvironment(startDir), dataPath};
        char last = dataPath.back();
        // "C:" stays as it is, since a backslash would move it from the drive's current directory
        // to its root.
        if (last != '\\' && last != ':') source.dataPath += '\\';
        return source;
    }
    std::filesystem::path host = std::filesystem::path(dataPath).is_absolute() ? std::filesystem::path(dataPath) : startDir / dataPath;
    // The host folder becomes the start folder, where names with no prefix are looked up.
    return DataSource{DosFilesFromEnvironment(host), ""};
}

std::optional<std::filesystem::path> DataSourceFolder(const DataSource& source) {
    std::optional<std::filesystem::path> league = HostPath(source.files, source.dataPath + "LEAGUE.DAT");
    if (!league) return std::nullopt;
    return league->parent_path();
}

FileBytes ReadWholeFile(const DataSource& source, std::string_view name) {
    FileBytes file;
    std::optional<std::filesystem::path> host = HostPath(source.files, source.dataPath + std::string(name));
    if (!host) return file;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return file;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Set for an empty file too.
    file.found = true;
    return file;
}

std::vector<std::uint8_t> RecordOf(const FileBytes& file, long r, std::size_t size) {
    std::vector<std::uint8_t> record(size, 0);
    std::size_t at = static_cast<std::size_t>(r - 1) * size;
    // Keeps the unsigned subtraction from wrapping. With 15 bytes and size 10, record 2 gets five
    // bytes and five zeros.
    if (at < file.bytes.size()) {
        std::size_t n = std::min(size, file.bytes.size() - at);
        std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(at), n, record.begin());
    }
    return record;
}
