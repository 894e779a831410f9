// Recordings: what is saved is read back exactly, and every value read from a file is
// checked before it reaches the game, so a file that is not ours is refused by the frame.
#include "Recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on side by side out of each other's folders, and the
// removal clears what an earlier process with the same id left. The folder is always new and
// empty; the caller removes it at the end.
fs::path TempFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("facet-recording-" + std::string(name) + "-" +
                                                     std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Puts the given frame after a good one. Frames are counted from zero, so an error about it names
// frame 1, and a reader that kept the good frame before refusing would be noticed.
std::string WithFrame(const std::string& frame) {
    return R"({"version": 2, "seed": 9, "frames": [[0.016, 0, 0, 0, 0, 0], )" + frame + "]}";
}

}  // namespace

TEST(Recording, WhatIsSavedLoadsBackExactly) {
    const fs::path dir = TempFolder("round-trip");
    Recording saved;
    // The largest 64-bit value: it would change if the seed passed through a double or a signed
    // number.
    saved.seed = 18446744073709551615u;
    RecordedFrame a;
    // Has no exact decimal form of a few digits, so it comes back equal only if enough digits are
    // saved.
    a.delta = 1.0 / 60.0;
    a.input.pointerHeld = a.input.pointerPressed = true;
    // A pointer may lie left of the window, so a negative x is valid, and 1e5 is inside the range
    // that refuses 1e7 below.
    a.input.pointerPosition = {-12.5f, 1e5f};
    // The highest value accepted for keys; one more, 4294967296, is refused in the next test.
    a.input.keysPressed = 0xffffffffu;
    RecordedFrame b;
    b.delta = 0.3337;
    // With the two set in the first frame, these cover five input flags, so one lost or swapped in
    // the file shows up.
    b.input.pointerReleased = b.input.focusLost = b.input.quit = true;
    b.input.keysHeld = 5;
    saved.frames = {a, b};
    std::string error;
    ASSERT_TRUE(Recording::CheckWritable((dir / "run.json").string(), error)) << error;
    ASSERT_TRUE(saved.Save((dir / "run.json").string(), error)) << error;
    Recording loaded;
    ASSERT_TRUE(Recording::Load((dir / "run.json").string(), loaded, error)) << error;
    EXPECT_EQ(loaded.seed, saved.seed);
    ASSERT_EQ(loaded.frames.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Compared for equality and not for closeness: a replay that drifts by a rounding error is
        // no longer the same run.
        EXPECT_EQ(loaded.frames[i].delta, saved.frames[i].delta);
        EXPECT_EQ(loaded.frames[i].input, saved.frames[i].input);
    }
    fs::remove_all(dir);
}

TEST(Recording, EachValueOutsideItsRangeMakesTheFrameMalformed) {
    const struct {
        const char* frame;
        const char* why;
    } rows[] = {
        {"[-0.016, 0, 0, 0, 0, 0]", "a frame that took negative time"},
        {"[1e300, 0, 0, 0, 0, 0]", "a frame longer than any run"},
        {"[0.016, 32, 0, 0, 0, 0]", "an input flag nobody writes"},
        {"[0.016, -1, 0, 0, 0, 0]", "negative flags"},
        {"[0.016, 1.5, 0, 0, 0, 0]", "fractional flags"},
        {"[0.016, 0, 1e300, 0, 0, 0]", "x beyond a float"},
        {"[0.016, 0, 0, -1e7, 0, 0]", "y far outside any window"},
        {"[0.016, 0, 0, 0, 4294967296, 0]", "keys beyond 32 bits"},
        {"[0.016, 0, 0, 0, 0, -1]", "negative keys"},
        {"[0.016, 0, 0, 0, 0]", "five values"},
        {"[0.016, 0, 0, 0, 0, 0, 0]", "seven values"},
        {R"([0.016, 0, "0", 0, 0, 0])", "text for a number"},
        {R"({"delta": 0.016})", "an object"},
        {"null", "null"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Recording out;
        // A mark that differs from the 9 in the document, so a seed written before the bad frame
        // was found would show.
        out.seed = 77;
        std::string error;
        EXPECT_FALSE(Recording::Parse(WithFrame(row.frame), "run.json", out, error));
        // The message gives the file and the frame but not which value was wrong, so it is the
        // same for each row.
        EXPECT_EQ(error, "run.json: frame 1 is malformed");
        EXPECT_EQ(out.seed, 77u);  // untouched by a refused file
        EXPECT_TRUE(out.frames.empty());
    }
}

// A missing version counts as an older one only when the rest has the right shape: {"frames": 3}
// has no version either, yet is refused as no recording at all. The version must be a whole
// number, so 2.0 is refused while 3 and -3 are named in the message. In the last row the object,
// the frames list and 64 brackets make 66 levels, over the limit of 64.
TEST(Recording, ADocumentThatIsNotARecordingOfThisGameIsRefusedWithItsReason) {
    const struct {
        std::string text;
        const char* says;
    } rows[] = {
        {"", "is not a recording of this game (it is not valid JSON"},
        {R"({"version": 2, "seed": 1, "frames": [)", "is not a recording of this game (it is not valid JSON"},
        {"[1, 2]", "is not a recording of this game"},
        {R"({"seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "was made by an older version of facet; record it again"},
        {R"({"version": 1, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "was made by an older version of facet; record it again"},
        {R"({"version": 3, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "another version of the game (version 3)"},
        {R"({"frames": 3})", "is not a recording of this game"},
        {R"({"version": 2.0, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "is not a recording of this game"},
        {R"({"version": {}, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "is not a recording of this game"},
        {R"({"version": 0, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "another version of the game (version 0)"},
        {R"({"version": -3, "seed": 1, "frames": [[0, 0, 0, 0, 0, 0]]})", "another version of the game (version -3)"},
        {R"({"version": 2, "seed": -1, "frames": [[0, 0, 0, 0, 0, 0]]})", "is not a recording of this game"},
        {R"({"version": 2, "seed": 1.5, "frames": [[0, 0, 0, 0, 0, 0]]})", "is not a recording of this game"},
        {R"({"version": 2, "seed": 1, "frames": {}})", "is not a recording of this game"},
        {R"({"version": 2, "seed": 1, "frames": []})", "holds no frames"},
        {R"({"version": 2, "seed": 1, "frames": [)" + std::string(64, '[') + std::string(64, ']') + "]}",
         "nests deeper than 64 levels"},
    };
    for (const auto& row : rows) {
        // Cut to 80 characters, so the deeply nested row doesn't flood the trace.
        SCOPED_TRACE(row.text.substr(0, 80));
        Recording out;
        std::string error;
        EXPECT_FALSE(Recording::Parse(row.text, "run.json", out, error));
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the file's name.
        EXPECT_EQ(error.rfind("run.json", 0), 0u) << error;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

// Frames are read as the parser meets them, so this is the reader's own doing: only the
// top-level list counts, and a repeated key means its last value, as in any JSON document.
TEST(Recording, FramesComeFromTheTopLevelListOnly) {
    // In the first row the malformed [[-1]] does no harm, because the later list replaces it; in
    // the second the later list is empty, so the good frame before it is dropped and the file
    // refused. A list inside "other" is passed over even though its frames are malformed. The last
    // row has one good frame before the 7, and that one must not be handed out either.
    const struct {
        std::string text;
        std::size_t frames;  // 0: refused
    } rows[] = {
        {R"({"version": 2, "seed": 1, "frames": [[-1]], "frames": [[0.016, 0, 0, 0, 0, 0]]})", 1},
        {R"({"frames": [[0.016, 0, 0, 0, 0, 0]], "version": 2, "seed": 1, "frames": []})", 0},
        {R"({"version": 2, "seed": 1, "other": {"frames": [[-1], 5]},
             "frames": [[0.016, 0, 0, 0, 0, 0], [0.02, 1, 3, 4, 0, 0]]})", 2},
        {R"({"version": 2, "seed": 1, "frames": {"first": [0.016, 0, 0, 0, 0, 0]}})", 0},
        {R"({"version": 2, "seed": 1, "frames": [[0.016, 0, 0, 0, 0, 0], 7]})", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        Recording out;
        std::string error;
        // One number serves both checks: a file is accepted exactly when it yields frames, and a
        // refused one leaves the list empty.
        EXPECT_EQ(Recording::Parse(row.text, "run.json", out, error), row.frames > 0) << error;
        EXPECT_EQ(out.frames.size(), row.frames);
    }
}

// The check before a run makes the temporary file the save will use, and removes it again;
// one a crashed run left behind is kept, as the save overwrites it anyway.
TEST(Recording, CheckingAPathLeavesNothingBehind) {
    const fs::path dir = TempFolder("check");
    std::string error;
    EXPECT_TRUE(Recording::CheckWritable((dir / "run.json").string(), error)) << error;
    // Neither the recording nor its temporary file may remain.
    EXPECT_TRUE(fs::is_empty(dir));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the check looks at it.
    std::ofstream(dir / "run.json.tmp") << "left behind";
    EXPECT_TRUE(Recording::CheckWritable((dir / "run.json").string(), error)) << error;
    EXPECT_TRUE(fs::exists(dir / "run.json.tmp"));
    // Has to go first, as a folder can't be created where a file of that name exists.
    fs::remove(dir / "run.json.tmp");
    // A folder under the temporary file's name can't be opened for writing, so the check refuses
    // before a run is played for nothing.
    fs::create_directories(dir / "run.json.tmp");
    EXPECT_FALSE(Recording::CheckWritable((dir / "run.json").string(), error));
    EXPECT_NE(error.find("run.json.tmp is in the way"), std::string::npos) << error;
    fs::remove_all(dir);
}
