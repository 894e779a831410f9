#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Facet: aim, fire, hit the diamonds, dodge the obstacles."};
    app.set_version_flag("--version", std::string("facet ") + FACET_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window, sound or real time (fixed 1/60 s frames)");
    app.add_option("--frames", out.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random numbers (default: the clock)");
    app.add_option("--screenshot", out.screenshot, "Save a PNG of the last frame to FILE before quitting");
    app.add_option("--data-dir", out.dataDir, "Folder for saved data and the log (default: $XDG_DATA_HOME/facet)");
    app.add_option("--font", out.font, "Font file for the texts (default: the WenQuanYi Micro Hei font)");
    app.add_flag("--autoplay", out.autoplay, "Let the game play itself (an attract mode in a window)");
    auto* rec = app.add_option("--record", out.record, "Write the seed and every frame's input to FILE");
    app.add_option("--replay", out.replay, "Play back a recording made with --record")->excludes(rec);
    app.add_option("--settings", out.settings, "Settings file (default: $XDG_CONFIG_HOME/facet/settings.json)");
    app.add_flag("--frame-stats", out.frameStats, "Print frame-time statistics at exit");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Initial window size, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& v) -> std::string {
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
                w > 16384 || h > 16384)
                return "expected WIDTHxHEIGHT, each 64..16384";
            return {};
        });
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "facet: " << e.what() << "\n" << app.help();
        return 2;
    }
    if (seedOpt->count() > 0) out.seed = seed;
    if (!windowSize.empty()) {
        char x = 0;
        std::sscanf(windowSize.c_str(), "%d%c%d", &out.windowWidth, &x, &out.windowHeight);
    }
    return std::nullopt;
}
