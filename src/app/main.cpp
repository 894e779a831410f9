// Facet: starts the engine in a window or headless, opens the game scene and runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "AttractMode.h"
#include "CommandLine.h"
#include "FrameSource.h"
#include "Recording.h"
#include "RunStats.h"
#include "content/Scenes.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/base/QuitSignal.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "platform/settings/SettingsFile.h"

namespace {

void PrintFrameStats(const engine::FrameStats& stats) {
    auto line = [](const char* what, std::vector<float> ms) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        auto pct = [&](double p) { return ms[std::min(ms.size() - 1, size_t(p * double(ms.size() - 1) + 0.5))]; };
        long over = std::count_if(ms.begin(), ms.end(), [](float v) { return v > 16.7f; });
        std::fprintf(stderr, "%s: %zu frames, median %.2f ms, p99 %.2f ms, max %.2f ms, over 16.7 ms: %ld\n", what,
                     ms.size(), pct(0.5), pct(0.99), ms.back(), over);
    };
    if (stats.frameMs.empty()) {
        std::fprintf(stderr, "frame stats: no timed frames\n");
    } else {
        line("frame stats", stats.frameMs);
        line("work per frame", stats.workMs);
    }
    // A run of one frame has no frame-to-frame times, but its first frame was timed.
    if (stats.firstFrameMs >= 0) std::fprintf(stderr, "first frame after %.0f ms\n", stats.firstFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a Ctrl-C from here on ends the game at the next frame, with its summary
    // and recording written.
    engine::QuitSignal::Install();
    CommandLine cl;
    if (auto status = ParseCommandLine(argc, argv, cl)) return *status;

    namespace fs = std::filesystem;
    fs::path data = cl.dataDir.empty() ? engine::PreferenceStore::DefaultFolder() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    if (!engine::Log::OpenFile((data / "facet.log").string()))
        engine::Log::Warning("cannot write the log file in " + data.string() + "; logging to the terminal only");

    int errors = 0;
    engine::Log::SetObserver([&errors](const engine::LogLine& line) {
        if (CountsAsRunError(line)) ++errors;
    });

    Recording replay;
    if (!cl.replay.empty()) {
        std::string why;
        if (!Recording::Load(cl.replay, replay, why)) {
            std::cerr << "facet: " << why << "\n";
            engine::Log::SetObserver(nullptr);
            return 1;
        }
        if (cl.frames <= 0 || cl.frames > long(replay.frames.size())) cl.frames = long(replay.frames.size());
    }
    // A recording that cannot be written is refused now, not after the run it was to keep.
    if (std::string why; !cl.record.empty() && !Recording::CheckWritable(cl.record, why)) {
        std::cerr << "facet: " << why << "\n";
        engine::Log::SetObserver(nullptr);
        return 1;
    }

    engine::EngineSettings settings;
    settings.headless = cl.headless;
    settings.dataFolder = data;
    settings.fontPath = cl.font;
    if (cl.windowWidth && cl.windowHeight) settings.windowSize = engine::WindowSize{*cl.windowWidth, *cl.windowHeight};
    settings.fullscreen = cl.fullscreen;
    settings.seed = !cl.replay.empty() ? replay.seed
                                       : cl.seed.value_or(uint64_t(
                                             std::chrono::steady_clock::now().time_since_epoch().count()));
    platform::SettingsFile::LoadAndUse(cl.settings.empty() ? platform::SettingsFile::DefaultPath() : fs::path(cl.settings));

    std::string error;
    auto eng = engine::Engine::Create(settings, error);
    if (!eng) {
        // A missing font has been logged; a missing display is ours to report, with the way
        // around it on the same line.
        if (error.starts_with("cannot open a window"))
            engine::Log::Error(error + "; run with --headless to play without one");
        engine::Log::SetObserver(nullptr);
        return 1;
    }

    // In a window, a tap, a key or a button hands the autoplayer's game to the player;
    // headless runs have no player, and the autoplayer plays throughout.
    std::unique_ptr<FrameSource> frames;
    if (!cl.replay.empty())
        frames = std::make_unique<ReplayFrames>(std::move(replay));
    else if (cl.autoplay && cl.headless)
        frames = std::make_unique<AutoplayFrames>(settings.seed);
    else if (cl.autoplay)
        frames = std::make_unique<AttractMode>(settings.seed);
    else
        frames = std::make_unique<WindowFrames>();
    RecordingFrames* recorder = nullptr;
    if (!cl.record.empty()) {
        auto kept = std::make_unique<RecordingFrames>(std::move(frames), settings.seed);
        recorder = kept.get();
        frames = std::move(kept);
    }
    UseFrameSource(*eng, *frames);

    content::OpenFirstScene(*eng);
    RunStats stats;
    stats.Attach();
    bool shotOk = eng->Run(cl.frames, cl.screenshot);
    if (engine::QuitSignal::Requested()) engine::Log::Info(std::string(engine::QuitSignal::Name()) + ": quitting");
    if (!cl.screenshot.empty() && !shotOk) {
        std::cerr << "facet: could not save the screenshot to " << cl.screenshot
                  << (cl.headless ? " (headless runs draw nothing)" : "") << "\n";
    }
    if (cl.frameStats) PrintFrameStats(eng->stats());
    int status = (!cl.screenshot.empty() && !shotOk) ? 1 : 0;
    if (recorder) {
        std::string why;
        if (!recorder->recording().Save(cl.record, why)) {
            std::cerr << "facet: " << why << "\n";
            status = 1;
        }
    }

    nlohmann::json summary = stats.Summary(SaveFile::Instance().BESTSCORE());
    summary["frames"] = eng->frameCount();
    summary["seed"] = settings.seed;
    stats.Detach();
    eng.reset();
    summary["errors"] = errors;
    engine::Log::SetObserver(nullptr);
    if (cl.headless) std::cout << summary.dump() << std::endl;
    engine::QuitSignal::EndProcessAsAsked();
    return status;
}
