#include "leaguedump/csv_output.h"

#include <system_error>

#include "platform/output_file.h"

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string CsvText(const DumpTable& table) {
    std::string csv;
    for (std::size_t c = 0; c < table.columns.size(); ++c) csv += (c ? "," : "") + CsvField(table.columns[c].name);
    csv += "\r\n";
    for (const std::vector<DumpCell>& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) csv += ',';
            const DumpCell& cell = row[c];
            if (cell.kind == DumpCell::Kind::integer) csv += std::to_string(cell.integer);
            else if (cell.kind != DumpCell::Kind::null) csv += CsvField(cell.text);
        }
        csv += "\r\n";
    }
    return csv;
}

std::string WriteCsvFiles(const std::vector<DumpTable>& tables, const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return "cannot make the folder " + folder.string() + ": " + made.message() + "; nothing was written";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::string failed = WriteOutputFile(folder / (tables[i].name + ".csv"), CsvText(tables[i]));
        if (!failed.empty()) return i == 0 ? failed : failed + ", and the tables before it were written";
    }
    return "";
}
