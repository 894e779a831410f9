// The preference store opening a file that may be anything: another program's database, a
// damaged copy of ours, text. Each input is written as the store's file and opened. It must
// not crash; a store that says it keeps its values on disk must have them there when the file
// is opened again, unless it said that a write failed; and whatever was moved aside must
// leave a file that opens as ours.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

int& WriteFailures() {
    static int count = 0;
    return count;
}

void Empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Says which promise broke, with what the store logged, and stops the run.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    for (const std::string& line : Lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    __builtin_trap();
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetObserver([](const engine::LogLine& line) {
        if (line.text.find("cannot write") != std::string::npos) ++WriteFailures();
        Lines().push_back(line.text);
    });
    // In memory when the machine has a tmpfs: each input is a few file operations.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    Folder() = base / ("facet-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(Folder());
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "preferences.db";
    Empty(Folder());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    WriteFailures() = 0;
    Lines().clear();
    bool kept = false;
    {
        engine::PreferenceStore store = engine::PreferenceStore::Open(file);
        (void)store.GetInt("BestScore");
        (void)store.GetFloat("Volume");
        (void)store.GetString("AntiOpenId");
        store.SetInt("BestScore", 4242);
        store.SetString("AntiOpenId", "fuzz");
        if (store.GetInt("BestScore") != 4242 || store.GetString("AntiOpenId") != "fuzz")
            Broken("a value just set does not read back");
        kept = store.IsPersistent();
    }
    if (kept && WriteFailures() == 0) {
        engine::PreferenceStore again = engine::PreferenceStore::Open(file);
        if (again.GetInt("BestScore") != 4242 || again.GetString("AntiOpenId") != "fuzz")
            Broken("a store that kept its file, and logged no failed write, lost values written to it");
    }
    Empty(Folder());
    return 0;
}
