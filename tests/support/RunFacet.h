#pragma once
// Starts the real game program for whole-game tests and captures its output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace support {

struct RunResult {
    int status = -1;  // exit status, or -1 if it did not exit normally
    std::string out;  // stdout
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A fresh folder under the test's temporary directory.
inline std::filesystem::path TempFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("facet-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs `facet <args>` through the shell, with `env` (VAR=value ...) in front; stderr goes
// to the given file. Windowed runs leave leak checks off: the GL driver keeps allocations
// that SDL unloads before the sanitizer looks. A run still going after timeoutSeconds (when
// not 0) is killed and reads as status 124, so a test of something that must end fails
// instead of hanging.
inline RunResult RunFacet(const std::string& args, const std::filesystem::path& stderrFile, std::string env = {},
                          int timeoutSeconds = 0) {
    if (args.find("--headless") == std::string::npos) env += " ASAN_OPTIONS=detect_leaks=0";
    if (!std::getenv("DISPLAY") && env.find("DISPLAY") == std::string::npos) env += " SDL_VIDEODRIVER=offscreen";
    env = "env " + env + " ";
    const std::string limit = timeoutSeconds > 0 ? "timeout -k 5 " + std::to_string(timeoutSeconds) + " " : "";
    std::string cmd =
        env + "ALSOFT_DRIVERS=null " + limit + std::string(FACET_BINARY) + " " + args + " 2>" + stderrFile.string();
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace support
