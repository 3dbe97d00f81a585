/*
 * Writes the dump's tables as CSV text, one file per table in a single folder. WriteCsvFiles makes
 * the folder, wraps a CsvWriter in the three callbacks of a DumpSink and lets WriteDumpTables
 * drive them: Begin, then Row for the rows, then End. One stream and one buffer pass from table to
 * table, so End must finish a file before Begin opens the next. A callback that returns false ends
 * the dump, with the reason left in error.
 */
#include "leaguedump/csv_output.h"

#include <system_error>

#include "platform/output_file.h"

namespace {

// Sent to the file whenever this much has gathered: few writes, and little held.
constexpr std::size_t csvBufferBytes = 64 * 1024;

// A text such as 6"x8 comes out as "6""x8". An empty text takes the early return, so it looks the
// same as a null cell.
void AddField(std::string& csv, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        csv += text;
        return;
    }
    csv += '"';
    for (char c : text) {
        if (c == '"') csv += '"';
        csv += c;
    }
    csv += '"';
}

struct CsvWriter {
    std::filesystem::path folder;
    OutputStream out;
    std::string buffer;
    int tables = 0;   // begun so far
    std::string error;

    bool Fail(const std::string& failed) {
        // tables already counts the one that failed, so 1 means that no earlier table was
        // finished.
        error = tables == 1 ? failed : failed + ", and the tables before it were written";
        return false;
    }

    bool Begin(const DumpTable& table) {
        ++tables;
        if (std::string failed = OpenOutput(folder / (table.name + ".csv"), out); !failed.empty()) return Fail(failed);
        buffer.clear();
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            if (c) buffer += ',';
            AddField(buffer, table.columns[c].name);
        }
        buffer += "\r\n";
        return true;
    }

    bool Row(const DumpRow& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) buffer += ',';
            const DumpCell& cell = row[c];
            if (cell.kind == DumpCell::Kind::integer) buffer += std::to_string(cell.integer);
            else if (cell.kind != DumpCell::Kind::null) AddField(buffer, cell.text);
        }
        buffer += "\r\n";
        if (buffer.size() < csvBufferBytes) return true;
        // The outcome is kept before the buffer is cleared; after a failed send FinishOutput
        // supplies the reason.
        bool sent = SendOutput(out, buffer);
        buffer.clear();
        return sent || Fail(FinishOutput(out));
    }

    bool End() {
        // Sends the part below csvBufferBytes that Row left behind; it must go before
        // FinishOutput.
        SendOutput(out, buffer);
        buffer.clear();
        std::string failed = FinishOutput(out);
        return failed.empty() || Fail(failed);
    }
};

}  // namespace

std::string CsvField(const std::string& text) {
    std::string field;
    AddField(field, text);
    return field;
}

std::string WriteCsvFiles(const LeagueSnapshot& snapshot, const std::vector<DumpSeason>& seasons,
                          const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return "cannot make the folder " + folder.string() + ": " + made.message() + "; nothing was written";
    CsvWriter writer{folder, {}, {}, 0, ""};
    DumpSink sink{[&](const DumpTable& table) { return writer.Begin(table); },
                  [&](const DumpRow& row) { return writer.Row(row); }, [&] { return writer.End(); }};
    return WriteDumpTables(snapshot, seasons, sink) ? "" : writer.error;
}
