#pragma once
// The plain programs' printer writes: whole, and a page at a time as the printer sends them.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace bench {

inline bool WriteAll(int fd, const char* bytes, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        ssize_t put = ::write(fd, bytes + at, size - at);
        if (put <= 0) return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

// The printout a page at a time, as the printer sends it: up to and with each form feed's line
// end, the rest at the end.
inline bool WriteByPages(int fd, const std::string& printed) {
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t feed = printed.find('\x0C', at);
        std::size_t end = feed == std::string::npos ? printed.size() : std::min(printed.size(), feed + 3);
        if (!WriteAll(fd, printed.data() + at, end - at)) return false;
        at = end;
    }
    return true;
}

}  // namespace bench
