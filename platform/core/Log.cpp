#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    Log::Sink sink;
    // The last line written to the console and the file, and how often it came again since.
    std::string last;
    LogLevel lastLevel = LogLevel::Info;
    int repeats = 0;
};

LogState& state() {
    static LogState s;
    return s;
}

// The length of the whole UTF-8 character at the start of `text`; 0 when it starts with no valid one.
std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) n = 2;
    else if (lead >= 0xe0 && lead <= 0xef) n = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) n = 4;
    else return 0;
    if (text.size() < n) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xc0) != 0x80) return 0;
    return n;
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0x0f];
}

void writeOut(LogState& s, LogLevel level, std::string_view line) {
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
}

// Writes the count of repeats of the last line not yet written.
void writeRepeats(LogState& s) {
    if (s.repeats == 0) return;
    writeOut(s, s.lastLevel, fmt::format("(the line above came {} more times)", s.repeats));
    s.repeats = 0;
}

// Room kept for the note of a cut line: " [N more bytes cut]" with the largest N.
constexpr std::size_t CutNoteRoom = 40;

// Writes `text` into `out` with its control characters escaped, as far as `budget` bytes take whole
// characters; returns how many bytes of `text` it took.
std::size_t escapeWithin(std::string_view text, std::size_t budget, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = characterLength(text.substr(i));
        // Control characters and bytes of no valid character are escaped, one byte each.
        const bool escaped = n == 0 || c < 0x20 || c == 0x7f;
        const std::size_t added = !escaped ? n : c == '\n' || c == '\r' || c == '\t' ? 2 : 4;
        if (out.size() + added > budget) break;
        if (escaped) appendEscaped(out, c);
        else out.append(text.substr(i, n));
        i += escaped ? 1 : n;
    }
    return i;
}

} // namespace

std::string Log::printable(std::string_view text) {
    std::string out;
    if (escapeWithin(text, MaxLineBytes, out) == text.size()) return out;
    const std::size_t kept = escapeWithin(text, MaxLineBytes - CutNoteRoom, out);
    return out + fmt::format(" [{} more bytes cut]", text.size() - kept);
}

void Log::write(LogLevel level, std::string_view text) {
    const std::string line = printable(text);
    LogState& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (line == s.last && level == s.lastLevel) {
            if (++s.repeats >= MaxFoldedRepeats) writeRepeats(s);
        } else {
            writeRepeats(s);
            writeOut(s, level, line);
            s.last = line;
            s.lastLevel = level;
        }
        sink = s.sink;
    }
    if (sink) sink(level, line); // outside the lock, so a sink may log too
}

bool Log::setFile(const std::string& path) {
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        writeRepeats(s);
        s.last.clear();
        s.file.close();
        s.file.clear();
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) return true;
    }
    error("Cannot open log file " + path);
    return false;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    writeRepeats(s);
    s.file.close();
}

void Log::setConsole(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

bool Log::consoleEnabled() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.console;
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

} // namespace platform
