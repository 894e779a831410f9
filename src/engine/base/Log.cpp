/*
 * Sends each line to stderr or a running capture, to the log file if one is open, and to the
 * observer if one is set. All of it shares one state behind one mutex, which Write holds while it
 * outputs and releases before it calls the observer. The file's size is counted as lines are
 * written, and a line that would pass the limit rotates the file first. LogCapture holds no lines
 * itself: it switches the shared state to capturing and reads the lines back from there.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t fileSize = 0;
    std::size_t fileSizeLimit = Log::kDefaultFileSizeLimit;
    bool toStderr = true;
    Log::Observer observer;
    bool capturing = false;
    std::vector<LogLine> captured;
};

// Built on first use, so a line logged from another static object's constructor still finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

// Moves the full log aside and starts a fresh one; lock held. If the old one cannot be moved,
// it is emptied instead: the limit matters more than the old lines.
void Rotate(LogState& s) {
    std::fclose(s.file);
    const std::string kept = s.path + ".1";
    const bool moved = std::rename(s.path.c_str(), kept.c_str()) == 0;
    // If this fails, file is null and later lines skip the file until OpenFile succeeds.
    s.file = std::fopen(s.path.c_str(), moved ? "a" : "w");
    s.fileSize = 0;
}

void WriteToFile(LogState& s, const char* prefix, std::string_view text) {
    // The last 1 is the newline: "[info] " with "hi" counts 7 + 2 + 1 = 10.
    const std::size_t length = std::strlen(prefix) + text.size() + 1;
    // With a limit of 100, a 20-byte line at size 90 rotates first and leaves the new file at 20.
    // The check for a non-empty file lets a line longer than the limit be written whole instead of
    // rotating an empty file.
    if (s.fileSize > 0 && s.fileSize + length > s.fileSizeLimit) Rotate(s);
    if (!s.file) return;
    std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    // Flushed line by line, so what was logged has left the process's buffer if it crashes next.
    std::fflush(s.file);
    s.fileSize += length;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text, LogTag tag) { Write(LogLevel::Error, text, tag); }

void Log::Write(LogLevel level, std::string_view text, LogTag tag) {
    LogState& s = State();
    Observer observer;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = Prefix(level);
        // Capturing replaces stderr only; the file and the observer still get the line.
        if (s.capturing) {
            s.captured.push_back({level, std::string(text), tag});
        } else if (s.toStderr) {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        }
        if (s.file) WriteToFile(s, prefix, text);
        // Copied under the lock and called after it is released: the mutex is not recursive, so an
        // observer that logs or replaces itself would otherwise deadlock.
        observer = s.observer;
    }
    if (observer) observer({level, std::string(text), tag});
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    s.path = path;
    s.fileSize = 0;
    if (!s.file) return false;
    // Appending: what earlier runs left counts towards the limit.
    if (std::fseek(s.file, 0, SEEK_END) == 0) {
        const long size = std::ftell(s.file);
        if (size > 0) s.fileSize = static_cast<std::size_t>(size);
    }
    // A file already at the limit is moved aside now, so the result also depends on the fresh one
    // opening.
    if (s.fileSize >= s.fileSizeLimit) Rotate(s);
    return s.file != nullptr;
}

void Log::SetFileSizeLimit(std::size_t bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.fileSizeLimit = bytes;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Log::SetObserver(Observer observer) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.observer = std::move(observer);
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    s.captured.clear();
}

// Returns a copy taken under the lock, so the queries below can walk it while other threads go on
// logging.
std::vector<LogLine> LogCapture::Lines() const {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level, LogTag tag) const {
    std::vector<std::string> out;
    for (const LogLine& l : Lines())
        if (l.level == level && l.tag == tag) out.push_back(l.text);
    return out;
}

// Matches part of a line, at any level; the text searched has no level prefix, as Write captures
// it without one.
bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& l : Lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : Lines())
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

}  // namespace engine
