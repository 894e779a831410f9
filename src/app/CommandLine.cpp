/*
 * Turns argv into a CommandLine with CLI11, and tells the caller whether to go on or which exit
 * status to leave with. Flags and paths are bound straight to the caller's struct. Numbers and the
 * window size go to local strings first, so that the strict parsers here see the raw text: once as
 * a check while CLI11 parses, and again afterwards to store the value. Options left out leave the
 * struct's defaults in place.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>
#include <string_view>

namespace {

// Decimal digits only, all of them used and in T's range: no sign, no spaces, no hexadecimal,
// no exponent, and no value that a looser parser would wrap (-1) or clamp (2^64).
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    // The empty test must come first, since front() needs a character. from_chars takes a leading
    // minus for a signed T, so -5 has to be stopped here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success: 12x gives 12
    // with end at the x. Only the comparison with the end of the text refuses it.
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

constexpr int kSmallestSide = 64, kLargestSide = 16384;

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    // 540x960 splits at index 3 into 540 and 960. In 1x2x3 the height text is 2x3, which
    // ParseWhole refuses, as it does the empty side of x960 or 540x.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) return false;
    width = w;
    height = h;
    return true;
}

// A file or folder value that begins with '-' is far more often the next flag, taken as the
// value because the value was left out (`--settings --frames 5`).
std::string NotAFlag(const std::string& value) {
    // An empty result is how a CLI11 check accepts a value; other text becomes the error.
    if (!value.empty() && value.front() == '-')
        return "expected a path, not " + value + " (write ./" + value + " for a file of that name)";
    return {};
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Facet: aim, fire, hit the diamonds, dodge the obstacles."};
    app.set_version_flag("--version", std::string("facet ") + FACET_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window, sound or real time (fixed 1/60 s frames)");
    // Empty means not given in the conversions below; the checks refuse an empty value, so the two
    // can't be confused.
    std::string frames, seed, windowSize;
    app.add_option("--frames", frames, "Quit after N frames")->type_name("N")->check([](const std::string& v) {
        // The same type as out.frames, so a value that passes here also fits there.
        long n = 0;
        return ParseWhole(v, n) ? std::string() : "expected a whole number of frames from 0 to " +
                                                      std::to_string(std::numeric_limits<long>::max());
    });
    app.add_option("--seed", seed, "Seed of the random numbers (default: the clock)")
        ->type_name("S")
        ->check([](const std::string& v) {
            uint64_t s = 0;
            return ParseWhole(v, s) ? std::string() : "expected a whole number from 0 to " +
                                                          std::to_string(std::numeric_limits<uint64_t>::max());
        });
    app.add_option("--screenshot", out.screenshot, "Save a PNG of the last frame to FILE before quitting")
        ->type_name("FILE")
        ->check(NotAFlag);
    app.add_option("--data-dir", out.dataDir, "Folder for saved data and the log (default: $XDG_DATA_HOME/facet)")
        ->type_name("DIR")
        ->check(NotAFlag);
    app.add_option("--font", out.font, "Font file for the texts (default: the WenQuanYi Micro Hei font)")
        ->type_name("FILE")
        ->check(NotAFlag);
    app.add_flag("--autoplay", out.autoplay, "Let the game play itself (an attract mode in a window)");
    // Kept so that --replay can exclude it: giving both is a parse error.
    auto* rec = app.add_option("--record", out.record, "Write the seed and every frame's input to FILE")
                    ->type_name("FILE")
                    ->check(NotAFlag);
    app.add_option("--replay", out.replay, "Play back a recording made with --record")
        ->type_name("FILE")
        ->check(NotAFlag)
        ->excludes(rec);
    app.add_option("--settings", out.settings, "Settings file (default: $XDG_CONFIG_HOME/facet/settings.json)")
        ->type_name("FILE")
        ->check(NotAFlag);
    app.add_flag("--frame-stats", out.frameStats, "Print frame-time statistics at exit");
    app.add_option("--window-size", windowSize, "Window size this time, WIDTHxHEIGHT (default: the last one, first 540x960)")
        ->type_name("WxH")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            return ParseWindowSize(v, w, h) ? std::string()
                                            : "expected WIDTHxHEIGHT, each a whole number from " +
                                                  std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide);
        });
    // Locals, because out.fullscreen must stay empty when neither flag is given.
    bool fullscreen = false, windowed = false;
    auto* full = app.add_flag("--fullscreen", fullscreen, "Open fullscreen this time (F11 or Alt+Enter toggles)");
    app.add_flag("--windowed", windowed, "Open in a window this time")->excludes(full);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp and CallForVersion derive from ParseError, so they are caught first;
        // otherwise --help would end with status 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "facet: " << e.what() << "\n" << app.help();
        return 2;
    }
    // The checks above passed, so these conversions succeed.
    if (!frames.empty()) ParseWhole(frames, out.frames);
    // The seed is optional, so --seed 0 stays distinct from no seed.
    if (!seed.empty()) {
        uint64_t s = 0;
        ParseWhole(seed, s);
        out.seed = s;
    }
    if (!windowSize.empty()) {
        int w = 0, h = 0;
        ParseWindowSize(windowSize, w, h);
        out.windowWidth = w;
        out.windowHeight = h;
    }
    // The flags exclude each other, so fullscreen alone decides: --windowed stores false.
    if (fullscreen || windowed) out.fullscreen = fullscreen;
    return std::nullopt;
}
