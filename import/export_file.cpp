#include "import/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/program_end.h"

namespace {

constexpr std::size_t chunkSize = 64 * 1024;
constexpr char endOfFileMark = '\x1a';

// What each character is to the stream, looked up once per character of a file of megabytes.
enum class CharKind : std::uint8_t { inValue, separator, endOfText };
constexpr auto charKinds = [] {
    std::array<CharKind, 256> kinds{};
    for (unsigned char c : {',', ' ', '\t', '\r', '\n'}) kinds[c] = CharKind::separator;
    kinds[static_cast<unsigned char>(endOfFileMark)] = CharKind::endOfText;
    return kinds;
}();
CharKind KindOf(char c) { return charKinds[static_cast<unsigned char>(c)]; }
bool IsSeparator(char c) { return KindOf(c) == CharKind::separator; }
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// False when the stream has nothing more to give.
bool FillChunk(ExportFile& file) {
    if (file.endOfText) return false;
    if (file.at < file.chunk.size()) return true;
    file.chunkStart += file.chunk.size();
    file.chunk.clear();
    file.at = 0;
    if (file.handle != nullptr) {
        if (file.files != nullptr) BeforeFileWork(*file.files);
        file.chunk.resize(chunkSize);
        std::size_t got = std::fread(file.chunk.data(), 1, chunkSize, file.handle);
        file.chunk.resize(got);
        if (got == 0 && std::ferror(file.handle)) {
            int err = errno;
            FatalFileError(dosError::deviceIoError, file.dosName, file.hostPath,
                           std::string("reading: ") + std::strerror(err));
        }
    }
    if (file.chunk.empty()) {
        file.endOfText = true;
        return false;
    }
    return true;
}

// The next maximal run of non-separator characters; false at the end of the text. A token that
// ends inside the chunk is a view of it, valid until the next call; one that runs on into the
// next chunk is gathered in file.token.
bool NextToken(ExportFile& file, std::string_view& token) {
    file.token.clear();
    for (;;) {
        if (!FillChunk(file)) {
            token = file.token;
            return !file.token.empty();
        }
        const std::string& chunk = file.chunk;
        std::size_t i = file.at;
        if (file.token.empty()) {
            while (i < chunk.size() && IsSeparator(chunk[i])) ++i;
            if (i == chunk.size()) {
                file.at = i;
                continue;
            }
        }
        std::size_t start = i;
        while (i < chunk.size() && KindOf(chunk[i]) == CharKind::inValue) ++i;
        file.at = i;
        if (i < chunk.size()) {
            if (chunk[i] == endOfFileMark) file.endOfText = true;
            if (file.token.empty()) {
                token = std::string_view(chunk).substr(start, i - start);
                return !token.empty();
            }
            file.token.append(chunk, start, i - start);
            token = file.token;
            return true;
        }
        // The token may go on in the next chunk.
        file.token.append(chunk, start, i - start);
    }
}

// A plain integer of up to seven digits with an optional sign, the usual value, is exactly a
// single-precision real: it needs none of the general parse. False for any other token.
bool ParseShortInteger(std::string_view token, float& value) {
    std::size_t pos = 0;
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        pos = 1;
    }
    std::size_t digits = token.size() - pos;
    if (digits == 0 || digits > 7) return false;
    std::int32_t number = 0;
    for (; pos < token.size(); ++pos) {
        if (!IsDigit(token[pos])) return false;
        number = number * 10 + (token[pos] - '0');
    }
    value = static_cast<float>(number);   // below 2^24: exact
    if (negative) value = -value;          // "-0" is minus zero, as a general parse gives it
    return true;
}

// nan, inf and infinity in any case, with an optional sign: numbers of a kind, but none a
// figure can hold.
bool IsNotFiniteWord(std::string_view token) {
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
    std::string word;
    for (char c : token) word += LowerAscii(c);
    return word == "nan" || word == "inf" || word == "infinity";
}

// Tells a well-formed number that a single-precision real cannot hold because it is too large
// from one that is too small: the power of ten of its first nonzero digit, exponent included,
// lies above zero.
bool IsHugeMagnitude(std::string_view normal) {
    std::size_t i = (!normal.empty() && normal.front() == '-') ? 1 : 0;
    std::size_t integerStart = i;
    while (i < normal.size() && IsDigit(normal[i])) ++i;
    std::size_t integerEnd = i;
    long power = 0;
    bool found = false;
    for (std::size_t k = integerStart; k < integerEnd && !found; ++k) {
        if (normal[k] == '0') continue;
        found = true;
        power = static_cast<long>(integerEnd - k) - 1;
    }
    if (i < normal.size() && normal[i] == '.') {
        ++i;
        for (long j = 1; i < normal.size() && IsDigit(normal[i]); ++i, ++j) {
            if (found || normal[i] == '0') continue;
            found = true;
            power = -j;
        }
    }
    if (!found) return false;
    long exponent = 0;
    if (i < normal.size() && (normal[i] == 'e' || normal[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < normal.size() && (normal[i] == '+' || normal[i] == '-')) negative = normal[i++] == '-';
        for (; i < normal.size(); ++i) exponent = std::min(exponent * 10 + (normal[i] - '0'), 1000000L);
        if (negative) exponent = -exponent;
    }
    return power + exponent > 0;
}

// A team record number is rounded to the nearest integer, halves to even. Numbers far outside
// the pool are held at a bound that is still outside it.
int RoundedRecordNumber(float value) {
    double wide = value;
    if (wide > 1e6) return 1000000;
    if (wide < -1e6) return -1000000;
    double below = std::floor(wide);
    double fraction = wide - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    return static_cast<int>(rounded);
}

void Distribute(const std::array<float, gameExportValues>& values, GameExportRecord& game) {
    std::size_t at = 0;
    auto side = [&](int& teamRecord, TeamGameLine& line, PlayerGameRows& rows) {
        teamRecord = RoundedRecordNumber(values[at++]);
        for (int item = 1; item <= teamLineItems; ++item) line[static_cast<std::size_t>(item)] = values[at++];
        for (int row = 1; row <= playerRowsPerTeam; ++row)
            for (int item = 1; item <= playerLineItems; ++item)
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(item)] = values[at++];
    };
    side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
    side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
}

}  // namespace

ExportFile::~ExportFile() { CloseExportFile(*this); }

bool OpenExportFile(const DosFiles& files, std::string_view dosName, ExportFile& file) {
    OpenExportText({}, file);
    BeforeFileWork(files);
    DosPath path = ResolveDosPath(files, dosName);
    if (path.dosError != 0) return false;
    int fd = ::open(path.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    file.handle = fdopen(fd, "rb");
    if (file.handle == nullptr) {
        ::close(fd);
        return false;
    }
    file.dosName = std::string(dosName);
    file.hostPath = path.host.string();
    file.files = &files;
    return true;
}

bool OpenExportFileAt(const DosFiles& files, std::string_view dosName, std::uintmax_t offset, ExportFile& file) {
    if (!OpenExportFile(files, dosName, file)) return false;
    if (offset == 0) return true;
    if (fseeko(file.handle, static_cast<off_t>(offset), SEEK_SET) != 0) {
        CloseExportFile(file);
        return false;
    }
    file.chunkStart = offset;
    return true;
}

void OpenExportText(std::string text, ExportFile& file) {
    CloseExportFile(file);
    file.chunk = std::move(text);
    file.at = 0;
    file.chunkStart = 0;
    file.endOfText = false;
    file.gamesRead = 0;
    file.dosName.clear();
    file.hostPath.clear();
    file.files = nullptr;
}

void CloseExportFile(ExportFile& file) {
    if (file.handle == nullptr) return;
    std::fclose(file.handle);   // read only: nothing can be lost
    file.handle = nullptr;
}

ExportNumber ParseExportNumber(std::string_view token, float& value) {
    if (ParseShortInteger(token, value)) return ExportNumber::number;   // the usual value
    // The grammar first; from_chars takes the same numbers once a "+" is dropped and a BASIC
    // "D" exponent reads as "E".
    std::size_t pos = 0;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
    auto skipDigits = [&] {
        std::size_t start = pos;
        while (pos < token.size() && IsDigit(token[pos])) ++pos;
        return pos - start;
    };
    std::size_t digits = skipDigits();
    if (pos < token.size() && token[pos] == '.') {
        ++pos;
        digits += skipDigits();
    }
    bool wellFormed = digits > 0;
    bool basicExponent = false;
    if (wellFormed && pos < token.size() && (token[pos] == 'E' || token[pos] == 'e' || token[pos] == 'D' || token[pos] == 'd')) {
        basicExponent = token[pos] == 'D' || token[pos] == 'd';
        ++pos;
        if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
        wellFormed = skipDigits() > 0;
    }
    if (!wellFormed || pos != token.size()) return IsNotFiniteWord(token) ? ExportNumber::outOfRange : ExportNumber::text;

    std::string normalized;
    std::string_view normal = token;
    if (normal.front() == '+') normal.remove_prefix(1);
    if (basicExponent) {
        normalized = std::string(normal);
        for (char& c : normalized)
            if (c == 'D' || c == 'd') c = 'e';
        normal = normalized;
    }
    const char* first = normal.data();
    const char* last = first + normal.size();
    float parsed = 0.0f;
    auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec == std::errc() && end == last && std::isfinite(parsed)) {
        value = parsed;
        return ExportNumber::number;
    }
    if (ec == std::errc::result_out_of_range && !IsHugeMagnitude(normal)) {
        // Too small for a single-precision real: what is left of it is (nearly) zero.
        double tiny = 0.0;
        auto wide = std::from_chars(first, last, tiny);
        value = wide.ec == std::errc() ? static_cast<float>(tiny) : 0.0f;
        if (!std::isfinite(value)) value = 0.0f;
        return ExportNumber::number;
    }
    return ExportNumber::outOfRange;
}

namespace {

// The usual values, short integers well inside the chunk, taken straight from it one after
// another: the same values NextToken and ParseShortInteger give, without building tokens. Stops
// (taking nothing more) at anything else, which then goes the general way; returns how many
// values were taken.
std::size_t TakeShortIntegers(ExportFile& file, float* values, std::size_t count) {
    constexpr std::size_t margin = 16;   // separators and digits that must lie in the chunk
    if (file.endOfText || !file.token.empty() || file.at + margin > file.chunk.size()) return 0;
    const char* const data = file.chunk.data();
    // A value that starts before this point ends inside the chunk: a sign, eight digits and the
    // separator after them.
    const char* const last = data + file.chunk.size() - margin;
    const char* p = data + file.at;
    std::size_t taken = 0;
    // The runs below stop at the string's terminating zero at the latest, which is neither a
    // separator nor a digit.
    while (taken < count) {
        const char* q = p;
        while (IsSeparator(*q)) ++q;
        if (q >= last) break;
        bool negative = false;
        if (*q == '+' || *q == '-') negative = *q++ == '-';
        const char* const digitsStart = q;
        std::uint32_t number = 0;   // wraps harmlessly on a run too long to be taken
        while (IsDigit(*q)) number = number * 10 + static_cast<std::uint32_t>(*q++ - '0');
        const auto digits = q - digitsStart;
        if (digits == 0 || digits > 7 || !IsSeparator(*q)) break;
        float value = static_cast<float>(number);   // below 2^24: exact
        values[taken++] = negative ? -value : value;   // "-0" is minus zero, as the general parse gives it
        p = q;
    }
    file.at = static_cast<std::size_t>(p - data);
    return taken;
}

}  // namespace

bool ReadExportToken(ExportFile& file, std::string& token) {
    std::string_view next;
    if (!NextToken(file, next)) return false;
    token.assign(next);
    return true;
}

ExportReadResult ReadExportGame(ExportFile& file, GameExportRecord& game) {
    ExportReadResult result;
    result.game = file.gamesRead + 1;
    std::array<float, gameExportValues> values{};
    for (std::size_t v = 0; v < values.size(); ++v) {
        v += TakeShortIntegers(file, values.data() + v, values.size() - v);
        if (v == values.size()) break;
        std::string_view token;
        if (!NextToken(file, token)) {
            result.status = v == 0 ? ExportRead::endOfFile : ExportRead::endsInsideGame;
            return result;
        }
        // The usual value is taken here, without the general parse's larger frame.
        if (ParseShortInteger(token, values[v])) continue;
        switch (ParseExportNumber(token, values[v])) {
            case ExportNumber::number: break;
            case ExportNumber::text: result.status = ExportRead::textInNumber; return result;
            case ExportNumber::outOfRange: result.status = ExportRead::numberOutOfRange; return result;
        }
    }
    Distribute(values, game);
    ++file.gamesRead;
    result.status = ExportRead::game;
    return result;
}
