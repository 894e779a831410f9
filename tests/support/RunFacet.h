#pragma once
// Starts the real game program for whole-game tests and captures its output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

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

// The shell command line that starts `facet <args>` with `env` (VAR=value ...) in front and
// stderr to the given file. Windowed runs leave leak checks off: the GL driver keeps
// allocations that SDL unloads before the sanitizer looks. A run still going after
// timeoutSeconds (when not 0) is killed and reads as status 124, so a test of something that
// must end fails instead of hanging.
inline std::string FacetCommand(const std::string& args, const std::filesystem::path& stderrFile, std::string env,
                                int timeoutSeconds = 0) {
    if (args.find("--headless") == std::string::npos) env += " ASAN_OPTIONS=detect_leaks=0";
    if (!std::getenv("DISPLAY") && env.find("DISPLAY") == std::string::npos) env += " SDL_VIDEODRIVER=offscreen";
    if (env.find("ALSOFT_DRIVERS") == std::string::npos) env += " ALSOFT_DRIVERS=null";
    env = "env " + env + " ";
    const std::string limit = timeoutSeconds > 0 ? "timeout -k 5 " + std::to_string(timeoutSeconds) + " " : "";
    return env + limit + std::string(FACET_BINARY) + " " + args + " 2>" + stderrFile.string();
}

// Runs a shell command line (one that starts the game, see FacetCommand) and captures its stdout.
inline RunResult RunShell(const std::string& cmd) {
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

// Runs `facet <args>` through the shell, as FacetCommand says.
inline RunResult RunFacet(const std::string& args, const std::filesystem::path& stderrFile, std::string env = {},
                          int timeoutSeconds = 0) {
    return RunShell(FacetCommand(args, stderrFile, std::move(env), timeoutSeconds));
}

// The game running in the background, for tests that act on it while it runs (signals,
// timing). Started as RunFacet starts it; the destructor kills it if it is still running.
class RunningFacet {
public:
    RunningFacet(const std::string& args, const std::filesystem::path& stderrFile, std::string env = {})
        : stderrFile_(stderrFile) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        // exec all the way down, so the pid is the game's own.
        const std::string cmd = "exec " + FacetCommand(args, stderrFile, std::move(env));
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~RunningFacet() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    RunningFacet(const RunningFacet&) = delete;
    RunningFacet& operator=(const RunningFacet&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signalNumber) const {
        if (pid_ > 0 && !ended_) ::kill(pid_, signalNumber);
    }
    // Waits until the game's stderr holds `text`; false after `limit` or when it ended first.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Slurp(stderrFile_).find(text) != std::string::npos) return true;
            if (Wait(std::chrono::milliseconds(10))) return false;
        }
        return false;
    }
    // Waits for the game to end, reading its stdout meanwhile; false if it still runs after `limit`.
    bool Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!ended_) {
            Drain(1);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                status_ = status;
                while (Drain(0)) {
                }
                break;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
        }
        return true;
    }
    // After Wait: how it ended.
    bool exited() const { return ended_ && WIFEXITED(status_); }
    int exitStatus() const { return exited() ? WEXITSTATUS(status_) : -1; }
    int killedBy() const { return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    const std::string& out() const { return stdout_; }

private:
    // Reads what stdout has, waiting up to `ms`; false when nothing came.
    bool Drain(int ms) {
        if (out_ < 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        stdout_.append(buf, static_cast<size_t>(n));
        return true;
    }

    std::filesystem::path stderrFile_;
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string stdout_;
};

}  // namespace support
