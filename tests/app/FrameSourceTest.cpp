// Frame sources: a replay gives back each recorded frame in order and then the real ones, the
// window's quit always reaching the game; a recorder keeps exactly what the game got, so its
// recording replays frame for frame; the autoplayer plays at the real pace.
#include "FrameSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"

using engine::FrameFeed;
using engine::FrameInput;

namespace {

RecordedFrame Frame(double delta, bool pressed, float x = 0) {
    RecordedFrame f;
    f.delta = delta;
    f.input.pointerPressed = f.input.pointerHeld = pressed;
    f.input.pointerPosition = {x, 10};
    return f;
}

FrameInput Quit() {
    FrameInput in;
    in.quit = true;
    return in;
}

// What a source gave, frame by frame, for the given real deltas and window inputs.
std::vector<FrameFeed> Drive(FrameSource& source, const std::vector<std::pair<double, FrameInput>>& frames) {
    std::vector<FrameFeed> out;
    for (const auto& [delta, window] : frames) out.push_back(source.Next(delta, window));
    return out;
}

void ExpectSame(const std::vector<FrameFeed>& got, const std::vector<RecordedFrame>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].delta, expected[i].delta) << "frame " << i;
        EXPECT_EQ(got[i].input, expected[i].input) << "frame " << i;
    }
}

}  // namespace

TEST(FrameSource, AReplayGivesItsFramesInOrderThenRealOnesAndTheWindowMayAlwaysQuit) {
    Recording r;
    r.frames = {Frame(0.02, false), Frame(0.05, true, 3), Frame(0.01, false, 4)};
    ReplayFrames replay(r);
    EXPECT_EQ(replay.Length(), 3u);

    RecordedFrame quitMidway = r.frames[1];
    quitMidway.input.quit = true;
    RecordedFrame pastTheEnd = Frame(1.0 / 60, false);
    pastTheEnd.input.pointerPosition = {};
    RecordedFrame pastTheEndQuit = pastTheEnd;
    pastTheEndQuit.input.quit = true;
    // The window's own input and delta count for nothing while recorded frames last, but its
    // quit does; past the end the frames are the real ones, with no input but a quit.
    FrameInput busyWindow;
    busyWindow.pointerPressed = busyWindow.pointerHeld = true;
    busyWindow.pointerPosition = {500, 500};
    const auto got = Drive(replay, {{0.3, busyWindow}, {0.3, Quit()}, {0.3, {}}, {1.0 / 60, busyWindow}, {1.0 / 60, Quit()}});
    ExpectSame(got, {r.frames[0], quitMidway, r.frames[2], pastTheEnd, pastTheEndQuit});
}

TEST(FrameSource, ARecorderKeepsWhatTheGameGotAndItsRecordingReplaysFrameForFrame) {
    Recording r;
    r.seed = 77;
    r.frames = {Frame(0.02, false), Frame(0.05, true, 3), Frame(0.01, false, 4)};
    RecordingFrames recorder(std::make_unique<ReplayFrames>(r), 5);
    const auto given = Drive(recorder, {{0.3, {}}, {0.3, Quit()}, {0.3, {}}, {0.25, {}}});

    const Recording& kept = recorder.recording();
    EXPECT_EQ(kept.seed, 5u);
    ASSERT_EQ(kept.frames.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(kept.frames[i].delta, given[i].delta) << "frame " << i;
        EXPECT_EQ(kept.frames[i].input, given[i].input) << "frame " << i;
    }
    EXPECT_TRUE(kept.frames[1].input.quit) << "the quit the game got is kept";
    EXPECT_EQ(kept.frames[3].delta, 0.25) << "a real frame past the replay's end is kept as it ran";

    // Saved and read back, the recording gives the game the same frames again.
    Recording loaded;
    std::string error;
    ASSERT_TRUE(Recording::Parse(kept.ToText(), "kept", loaded, error)) << error;
    ReplayFrames again(std::move(loaded));
    std::vector<std::pair<double, FrameInput>> quiet(given.size(), {1.0 / 60, FrameInput{}});
    ExpectSame(Drive(again, quiet), kept.frames);
}

TEST(FrameSource, TheWindowAndTheAutoplayerRunAtTheRealPace) {
    WindowFrames window;
    FrameInput tap;
    tap.pointerPressed = tap.pointerHeld = true;
    tap.pointerPosition = {20, 30};
    const FrameFeed own = window.Next(0.034, tap);
    EXPECT_EQ(own.delta, 0.034);
    EXPECT_EQ(own.input, tap);

    // In an empty scene the autoplayer has nothing to look at and presses nothing, but it
    // keeps the window's quit.
    engine::SceneRuntime empty;
    AutoplayFrames autoplay(3);
    const FrameFeed played = autoplay.Next(0.021, Quit());
    EXPECT_EQ(played.delta, 0.021);
    EXPECT_TRUE(played.input.quit);
    EXPECT_FALSE(played.input.pointerPressed);
}
