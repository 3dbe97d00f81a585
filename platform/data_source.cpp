#include "platform/data_source.h"

#include <cctype>

namespace {

bool IsDosPath(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

DataSource ResolveDataSource(const std::string& dataPath, const std::filesystem::path& startDir) {
    if (IsDosPath(dataPath)) {
        DataSource source{DosFilesFromEnvironment(startDir), dataPath};
        char last = dataPath.back();
        if (last != '\\' && last != ':') source.dataPath += '\\';
        return source;
    }
    std::filesystem::path host = std::filesystem::path(dataPath).is_absolute() ? std::filesystem::path(dataPath) : startDir / dataPath;
    return DataSource{DosFilesFromEnvironment(host), ""};
}

std::optional<std::filesystem::path> DataSourceFolder(const DataSource& source) {
    std::optional<std::filesystem::path> league = HostPath(source.files, source.dataPath + "LEAGUE.DAT");
    if (!league) return std::nullopt;
    return league->parent_path();
}
