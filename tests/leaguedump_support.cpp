/*
 * Runs the dump command inside the test process and reads its results back as plain strings, so
 * that tests can compare them with literals. CSV files go through ParseCsv into a table addressed
 * by column name, and databases go through Query. Malformed CSV or an unknown column throws, while
 * a failing SQL statement is recorded as a test failure and gives no rows.
 */
#include "tests/leaguedump_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "leaguedump/dump_command.h"
#include "tests/test_support.h"

// The arguments start with the first option, without a program name. Both streams are captured, so
// a test can check the messages or show them when the status is wrong.
DumpRun RunDump(const std::vector<std::string>& args, const std::filesystem::path& startDir) {
    std::ostringstream out, err;
    DumpRun run;
    run.status = RunLeagueDump(args, startDir, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one. In "The ""Bay""" the last
            // three quotes become one literal quote and then the end of the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            // Only CR followed by LF ends a row; a lone CR or LF falls through and is kept as
            // data, as are commas and line breaks within quotes.
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Leftover text means the last row was never closed: "a,b" without a line end leaves a in row
    // and b in field. Empty text has no leftovers and gives no rows.
    if (!field.empty() || !row.empty()) throw std::runtime_error("CSV does not end with CR LF");
    return rows;
}

// Rows count from 0 without the header. A row that is missing or shorter than the header makes
// at() throw instead of reading out of bounds.
std::string CsvTable::At(std::size_t row, const std::string& column) const {
    auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) throw std::runtime_error("no column " + column);
    return rows.at(row).at(static_cast<std::size_t>(at - header.begin()));
}

bool CsvTable::Has(const std::string& column) const { return std::find(header.begin(), header.end(), column) != header.end(); }

CsvTable ReadCsvTable(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows = ParseCsv(ReadFileText(file));
    CsvTable table;
    if (rows.empty()) return table;
    table.header = rows.front();
    table.rows.assign(rows.begin() + 1, rows.end());
    return table;
}

// Keys are relative paths, so two folders in different places compare equal when their contents
// match. Folders count as entries too, and the map's sorting hides the order of iteration.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path().lexically_relative(folder).string()] = entry.is_regular_file() ? ReadFileText(entry.path()) : "<dir>";
    return contents;
}

// Opening read-only never creates a file, so a dump that wrote no database makes the first Query
// fail instead of looking like an empty one.
DumpDb::DumpDb(const std::filesystem::path& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }

// The close succeeds only when no statement is still open, so Query must finalize each one it
// prepares.
DumpDb::~DumpDb() { sqlite3_close(db); }

std::vector<std::vector<std::string>> DumpDb::Query(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // ASSERT_EQ can't be used in a function that returns a value. After a failed prepare the
    // statement stays null, the loop is skipped and the result is empty.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << "\n" << sql;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // The pointer is valid only until the next step or finalize, hence the copy into a
            // string. A stored text of NULL would look the same as a real null.
            const unsigned char* text = sqlite3_column_text(statement, c);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

std::vector<std::string> DumpDb::Column(const std::string& sql) const {
    std::vector<std::string> values;
    for (const auto& row : Query(sql)) values.push_back(row.at(0));
    return values;
}
