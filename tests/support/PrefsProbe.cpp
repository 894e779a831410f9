// The preference store as the kill test drives it, one process per step:
//   facet_prefs_probe write FILE FIRST  sets "BestScore" to FIRST, FIRST + 1, ... for ever, as
//                                       a run beating its best does, and prints each value on
//                                       stdout once its Set returned, i.e. once it is committed;
//   facet_prefs_probe read FILE         prints the stored "BestScore" and fails (status 3) when
//                                       the store did not open as a file of ours, quietly.
// scripts/killtest kills the writer at random moments and checks with the reader that the
// store never holds less than the last value printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

int errorLines = 0;

int Usage() {
    std::fprintf(stderr, "usage: facet_prefs_probe write FILE FIRST | read FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    const std::filesystem::path file = argv[2];
    engine::Log::SetObserver([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++errorLines;
    });

    if (mode == "write" && argc == 4) {
        engine::PreferenceStore store = engine::PreferenceStore::Open(file);
        if (!store.IsPersistent() || errorLines > 0) return 3;
        for (long value = std::atol(argv[3]);; ++value) {
            store.SetInt("BestScore", static_cast<std::int32_t>(value));
            // A write that failed is only in memory: it must not be reported as committed.
            if (errorLines > 0) return 3;
            std::printf("%ld\n", value);
            std::fflush(stdout);
        }
    }
    if (mode == "read" && argc == 3) {
        engine::PreferenceStore store = engine::PreferenceStore::Open(file);
        std::printf("%d\n", store.GetInt("BestScore", -1));
        return store.IsPersistent() && errorLines == 0 ? 0 : 3;
    }
    return Usage();
}
