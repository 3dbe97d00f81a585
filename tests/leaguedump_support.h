#pragma once
// Running leaguedump in-process and reading its CSV files and its database back.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct DumpRun {
    int status = -1;
    std::string out;
    std::string err;
};
DumpRun RunDump(const std::vector<std::string>& args, const std::filesystem::path& startDir);

// An RFC 4180 file as rows of fields; the first row is the header.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// Rows of a CSV table by column name.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string At(std::size_t row, const std::string& column) const;
    bool Has(const std::string& column) const;
};
CsvTable ReadCsvTable(const std::filesystem::path& file);

// Every file under a folder with its bytes, to show that nothing there changed.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);

// A database file opened read-only; rows of a query with each column as text ("NULL" for a null).
struct DumpDb {
    sqlite3* db = nullptr;
    explicit DumpDb(const std::filesystem::path& file);
    ~DumpDb();
    DumpDb(const DumpDb&) = delete;
    DumpDb& operator=(const DumpDb&) = delete;
    std::vector<std::vector<std::string>> Query(const std::string& sql) const;
    std::vector<std::string> Column(const std::string& sql) const;
};
