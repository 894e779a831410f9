// What the program does with bad input from the command line: a bad flag or value is the
// usage and status 2, a recording that cannot be replayed or written is one line and status 1
// before anything runs, a settings file of any kind never stops the game, and nothing ever
// crashes or hangs (every run here is killed after a minute, which reads as status 124).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunFacet.h"

namespace {

namespace fs = std::filesystem;
constexpr int kLimit = 60;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

TEST(BadInput, EachBadFlagValueIsTheUsageAndStatus2) {
    const auto dir = support::TempFolder("bad-flags");
    const struct {
        const char* args;
        const char* says;  // in the line before the usage
    } rows[] = {
        {"--seed -1", "--seed"},                         // would wrap to 2^64 - 1
        {"--seed 18446744073709551616", "--seed"},       // would clamp to 2^64 - 1
        {"--seed 0x10", "--seed"},
        {"--seed ' 7'", "--seed"},
        {"--frames 9223372036854775808", "--frames"},    // past the largest count: would never end
        {"--frames 99999999999999999999", "--frames"},
        {"--frames -1", "--frames"},
        {"--frames 1e3", "--frames"},
        {"--window-size 100x100junk", "--window-size"},
        {"--window-size 100x", "--window-size"},
        {"--window-size 63x100", "--window-size"},
        {"--window-size 100x99999999999", "--window-size"},
        {"--settings --frames 5", "--settings"},         // the flag taken for the file
        {"--replay --headless", "--replay"},
        {"--record --frames 5", "--record"},
        {"--data-dir --headless", "--data-dir"},
        {"--record a.json --replay b.json", "--replay"},
        {"--fullscreen --windowed", "--windowed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args);
        // Were the value taken, the run would end after a few frames with status 0 (or, for a
        // count of frames, be killed at the time limit).
        std::string args = std::string(row.args) + " --data-dir " + dir.string() + " --headless";
        if (args.find("--frames") == std::string::npos) args += " --frames 3";
        const auto r = support::RunFacet(args, dir / "err.txt", {}, kLimit);
        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(r.status, 2) << err;
        EXPECT_EQ(err.rfind("facet: ", 0), 0u) << err;
        EXPECT_NE(Lines(err).at(0).find(row.says), std::string::npos) << err;
        EXPECT_NE(err.find("Usage:"), std::string::npos) << err;
        EXPECT_EQ(r.out, "");
    }
    // The edges of each range are fine.
    for (const char* args : {"--seed 18446744073709551615", "--seed 0", "--window-size 64x16384", "--window-size 16384X64"}) {
        SCOPED_TRACE(args);
        const auto r = support::RunFacet(std::string(args) + " --data-dir " + dir.string() + " --headless --frames 3",
                                         dir / "err.txt", {}, kLimit);
        EXPECT_EQ(r.status, 0) << support::Slurp(dir / "err.txt");
    }
    fs::remove_all(dir);
}

TEST(BadInput, EachRecordingThatCannotBeReplayedIsOneLineAndStatus1) {
    const auto dir = support::TempFolder("bad-replays");
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    auto withVersion = [&](const char* name, const char* version) {
        return write(name, std::string(R"({"version": )") + version + R"(, "seed": 1, "frames": [[0.016, 0, 0, 0, 0, 0]]})");
    };
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    {
        // A regular file just over the size limit (sparse: nothing is written).
        std::ofstream(dir / "huge.json") << "{";
        fs::resize_file(dir / "huge.json", (std::uintmax_t{64} << 20) + 1);
    }
    const struct {
        std::string path;
        const char* says;
    } rows[] = {
        {withVersion("text.json", R"("1")"), "not a recording of this game"},
        {withVersion("null.json", "null"), "not a recording of this game"},
        {withVersion("array.json", "[1]"), "not a recording of this game"},
        {withVersion("fraction.json", "1.5"), "not a recording of this game"},
        {withVersion("true.json", "true"), "not a recording of this game"},
        {withVersion("newer.json", "3"), "another version of the game (version 3)"},
        {withVersion("older.json", "1"), "was made by an older version of facet; record it again"},
        {write("unversioned.json", R"({"seed": 1, "frames": [[0.016, 0, 0, 0, 0, 0]]})"),
         "was made by an older version of facet; record it again"},
        {write("empty.json", R"({"version": 2, "seed": 1, "frames": []})"), "holds no frames"},
        {write("deep.json", R"({"version": 2, "seed": 1, "frames": )" + std::string(5000, '[') + std::string(5000, ']') + "}"),
         "nests deeper than 64 levels"},
        {write("bad-frame.json", R"({"version": 2, "seed": 1, "frames": [[0.016, 0, 1e300, 0, 0, 0]]})"),
         "frame 0 is malformed"},
        {(dir / "folder").string(), "it is a folder"},
        {(dir / "fifo").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "huge.json").string(), "larger than 64 MiB"},
        {(dir / "missing.json").string(), "No such file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // --frames too: an empty recording once turned it into a run without end.
        const auto r = support::RunFacet("--headless --frames 5 --replay " + row.path + " --data-dir " + dir.string(),
                                         dir / "err.txt", {}, kLimit);
        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(r.status, 1) << err;
        ASSERT_EQ(Lines(err).size(), 1u) << err;
        EXPECT_NE(err.find(row.says), std::string::npos) << err;
        EXPECT_NE(err.find(row.path), std::string::npos) << err;
        EXPECT_EQ(r.out, "");
    }
    fs::remove_all(dir);
}

// A run of a million frames takes minutes: being refused within the time limit, without a
// summary, shows that the path was checked before the run, not after it.
TEST(BadInput, ARecordingPathThatCannotBeWrittenIsRefusedBeforeTheRun) {
    const auto dir = support::TempFolder("bad-record");
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "x";
    struct Row {
        std::string path;
        const char* says;
    };
    std::vector<Row> rows = {
        {(dir / "folder").string(), "it is a folder"},
        {(dir / "missing" / "run.json").string(), "No such file"},
        {(dir / "file" / "run.json").string(), "Not a directory"},
        {"/proc/run.json", "cannot write"},  // a folder nobody may create files in, not even root
        {"/dev/null", "not a regular file"},  // renamed over, the device would become a file
    };
    if (::geteuid() != 0) {  // root may write any file
        std::ofstream(dir / "read-only.json") << "{}";
        fs::permissions(dir / "read-only.json", fs::perms::owner_read);
        rows.push_back({(dir / "read-only.json").string(), "Permission denied"});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto r = support::RunFacet("--headless --autoplay --frames 1000000 --record " + row.path + " --data-dir " +
                                             dir.string(),
                                         dir / "err.txt", {}, kLimit);
        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(r.status, 1) << err;
        ASSERT_EQ(Lines(err).size(), 1u) << err;
        EXPECT_NE(err.find("cannot write the recording to " + row.path), std::string::npos) << err;
        EXPECT_NE(err.find(row.says), std::string::npos) << err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists(dir / "folder.tmp"));
    // A good path is checked without a trace left, and written after the run.
    const auto good = dir / "run.json";
    const auto r = support::RunFacet("--headless --frames 3 --record " + good.string() + " --data-dir " + dir.string(),
                                     dir / "err.txt", {}, kLimit);
    EXPECT_EQ(r.status, 0) << support::Slurp(dir / "err.txt");
    EXPECT_TRUE(fs::is_regular_file(good));
    EXPECT_FALSE(fs::exists(dir / "run.json.tmp"));
    fs::remove_all(dir);
}

// Whatever the settings path names, the game starts on the built-in values after one line.
TEST(BadInput, ASettingsFileNeverStopsTheGame) {
    const auto dir = support::TempFolder("bad-settings");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "deep.json") << R"({"ads": )" << std::string(5000, '[') << std::string(5000, ']') << "}";
    for (const fs::path& path : {dir / "deep.json", dir / "fifo", fs::path("/dev/zero"), dir}) {
        SCOPED_TRACE(path);
        const auto r = support::RunFacet("--headless --frames 5 --settings " + path.string() + " --data-dir " +
                                             (dir / "data").string(),
                                         dir / "err.txt", {}, kLimit);
        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(r.status, 0) << err;
        EXPECT_NE(r.out.find("\"frames\":5"), std::string::npos) << r.out;
        int settingsErrors = 0;
        for (const std::string& line : Lines(err)) settingsErrors += line.rfind("[error] settings: ", 0) == 0;
        EXPECT_EQ(settingsErrors, 1) << err;
    }
    fs::remove_all(dir);
}

// The font is read when the window opens.
TEST(BadInput, AFontThatIsNoFileIsAClearLineAndStatus1) {
    const auto dir = support::TempFolder("bad-font");
    for (const fs::path& font : {dir, fs::path("/dev/zero")}) {
        SCOPED_TRACE(font);
        const auto r = support::RunFacet("--frames 5 --font " + font.string() + " --data-dir " + dir.string(),
                                         dir / "err.txt", {}, kLimit);
        const std::string err = support::Slurp(dir / "err.txt");
        EXPECT_EQ(r.status, 1) << err;
        EXPECT_NE(err.find("cannot read font " + font.string()), std::string::npos) << err;
        EXPECT_EQ(Lines(err).size(), 1u) << err;
        EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
    }
    fs::remove_all(dir);
}
