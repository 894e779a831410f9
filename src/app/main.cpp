// Facet: starts the engine in a window or headless, opens the first scene and runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "CommandLine.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace {

// Counts the error lines that are real errors, for the run summary.
struct ErrorCounter {
    int errors = 0;
};

void PrintFrameStats(const engine::FrameStats& stats) {
    std::vector<float> ms = stats.frameMs;
    if (ms.empty()) {
        std::fprintf(stderr, "frame stats: no timed frames\n");
        return;
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) { return ms[std::min(ms.size() - 1, size_t(p * double(ms.size() - 1) + 0.5))]; };
    long over = std::count_if(ms.begin(), ms.end(), [](float v) { return v > 16.7f; });
    std::fprintf(stderr, "frame stats: %zu frames, median %.2f ms, p99 %.2f ms, over 16.7 ms: %ld, first frame %.0f ms\n",
                 ms.size(), pct(0.5), pct(0.99), over, stats.firstFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto status = ParseCommandLine(argc, argv, cl)) return *status;

    namespace fs = std::filesystem;
    fs::path data = cl.dataDir.empty() ? engine::PreferenceStore::DefaultFolder() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    if (!engine::Log::OpenFile((data / "facet.log").string()))
        engine::Log::Warning("cannot write the log file in " + data.string() + "; logging to the terminal only");

    ErrorCounter counter;
    engine::Log::SetObserver([&counter](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && content::IsRealError(line.text)) ++counter.errors;
    });

    engine::EngineSettings settings;
    settings.headless = cl.headless;
    settings.dataFolder = data;
    settings.fontPath = cl.font;
    settings.windowWidth = cl.windowWidth;
    settings.windowHeight = cl.windowHeight;
    settings.seed = cl.seed.value_or(
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string error;
    auto eng = engine::Engine::Create(settings, error);
    if (!eng) {
        std::cerr << "facet: " << error << "\n";
        if (error.find("font") == std::string::npos)
            std::cerr << "facet: cannot open a window (no display?); run with --headless to play without one\n";
        engine::Log::SetObserver(nullptr);
        return 1;
    }

    content::OpenFirstScene(*eng);
    bool shotOk = eng->Run(cl.frames, cl.screenshot);
    if (!cl.screenshot.empty() && !shotOk) {
        std::cerr << "facet: could not save the screenshot to " << cl.screenshot
                  << (cl.headless ? " (headless runs draw nothing)" : "") << "\n";
    }
    if (cl.frameStats) PrintFrameStats(eng->stats());

    nlohmann::json summary = content::RunSummary();
    summary["frames"] = eng->frameCount();
    summary["seed"] = settings.seed;
    summary["errors"] = counter.errors;
    eng.reset();
    engine::Log::SetObserver(nullptr);
    if (cl.headless) std::cout << summary.dump() << std::endl;
    return (!cl.screenshot.empty() && !shotOk) ? 1 : 0;
}
