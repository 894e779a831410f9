#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = true;
    Log::Observer observer;
    bool capturing = false;
    std::vector<LogLine> captured;
};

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

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    Observer observer;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = Prefix(level);
        if (s.capturing) {
            s.captured.push_back({level, std::string(text)});
        } else if (s.toStderr) {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
            std::fflush(s.file);
        }
        observer = s.observer;
    }
    if (observer) observer({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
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
