#pragma once
// The engine's log: information and error lines to stderr and to an optional log file.
// Tests install a capture to assert on the lines the game writes. Thread-safe.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// What an error-level line is. A program may have texts of its own that its design writes at
// error level without their being errors; it tags them NotAnError, so that whoever counts
// errors can leave them out. A tagged line reads exactly as any other.
enum class LogTag { Plain, NotAnError };

struct LogLine {
    LogLevel level;
    std::string text;
    LogTag tag = LogTag::Plain;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text, LogTag tag = LogTag::Plain);
    static void Write(LogLevel level, std::string_view text, LogTag tag = LogTag::Plain);

    // Appends every later line to this file as well (created if missing). False if it can't be opened.
    // The file is kept under the size limit: a line that would pass it first moves the file
    // to <path>.1 (replacing the one kept there) and starts a fresh one, so at most twice the
    // limit is ever on disk.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static constexpr std::size_t kDefaultFileSizeLimit = 4 * 1024 * 1024;
    // Takes effect from the next line written; at least one line always goes in a fresh file.
    static void SetFileSizeLimit(std::size_t bytes);
    // Lines still go to stderr unless muted (headless summaries keep stdout clean either way).
    static void SetStderrEnabled(bool enabled);
    // Called for every line with the level, on the writing thread; null removes it.
    using Observer = std::function<void(const LogLine&)>;
    static void SetObserver(Observer observer);
};

// Collects the lines written while it lives; stderr stays quiet meanwhile. Not nestable.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Texts(LogLevel level, LogTag tag) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();
};

}  // namespace engine
