#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    long frames = 0;
    std::optional<uint64_t> seed;
    std::string screenshot;
    std::string dataDir;
    bool frameStats = false;
    // Each set only when given: otherwise the window opens as the last launch left it.
    std::optional<int> windowWidth, windowHeight;
    std::optional<bool> fullscreen;
    std::string font;
    bool autoplay = false;
    std::string record;
    std::string replay;
    std::string settings;
};

// Parses argv. Returns the exit status to leave with when the program should stop now
// (--help and --version: 0, a bad flag: 2, after printing the usage), else nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
