#pragma once
// A journal as a writer that died part-way would have left it, written from its file format.
#include <cstdint>
#include <string>

#include "platform/transaction.h"

namespace journal_fixture {

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}
inline void PutU64(std::string& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}
inline void PutText(std::string& out, const std::string& text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A whole journal of one text file's old content.
inline std::string TextJournal(const std::string& name, const std::string& oldContent) {
    std::string body;
    PutText(body, "playgames (process 1)");
    PutU32(body, 1);
    body.push_back(2);   // a replaced text file
    PutText(body, name);
    PutText(body, name);
    PutU64(body, oldContent.size());
    PutText(body, oldContent);
    std::string journal = "HXLJNL01";
    PutU64(journal, body.size());
    PutU64(journal, BytesHash(body.data(), body.size()));
    return journal + body;
}

}  // namespace journal_fixture
