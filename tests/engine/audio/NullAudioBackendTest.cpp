/*
 * Checks the backend that keeps a record of plays by reading that record back, with no samples to
 * listen to. The fixture holds one backend and one silent clip, and every test creates its own
 * sources on them, sets them up and calls Play. What follows is read from the recorded play
 * requests, the stored source state or the playing flag. The tests move time on themselves through
 * Advance, so a clip's end is reached without waiting for it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <limits>

#include "AudioSignal.h"

namespace engine {
namespace {

class NullAudio : public ::testing::Test {
protected:
    // Must stay declared above the clip: members are initialised in declaration order, and the
    // clip's initialiser calls CreateBuffer on this one.
    NullAudioBackend audio;
    // Lasts one second at pitch 1.
    BufferId second = audio.CreateBuffer(std::vector<std::int16_t>(test::kRate), 1, test::kRate);
};

TEST_F(NullAudio, RecordsEachPlayWithTheSettingsItSoundsWith) {
    struct Case {
        const char* name;
        float gain, pitch, blend;
        Vector3 position;
        bool looping;
        float heardGain, heardPitch, heardBlend;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"plain 2D ping", 1, 1, 0, {}, false, 1, 1, 0},
        {"quiet low positioned hit", 0.4f, 0.7f, 1, {1.5f, -2, 0}, false, 0.4f, 0.7f, 1},
        {"looping tune", 0.8f, 1, 0, {}, true, 0.8f, 1, 0},
        {"out of range values clamp", 3, 100, -1, {}, false, 1, AudioBackend::kMaxPitch, 0},
        {"tiny pitch and blend past 1 clamp", -1, 0, 7, {}, false, 0, AudioBackend::kMinPitch, 1},
        {"NaN gain is silent, NaN pitch plain", nan, nan, 0, {}, false, 0, 1, 0},
    };
    // The sources are left alive and the requests pile up, so back() is the play of the current
    // case and the final count equals the number of cases.
    for (const Case& c : cases) {
        const SourceId s = audio.CreateSource();
        audio.SetBuffer(s, second);
        audio.SetGain(s, c.gain);
        audio.SetPitch(s, c.pitch);
        audio.SetSpatialBlend(s, c.blend);
        audio.SetPosition(s, c.position);
        audio.SetLooping(s, c.looping);
        audio.Play(s);

        // Fatal on failure, because back() on an empty list would be undefined.
        ASSERT_FALSE(audio.PlayRequests().empty()) << c.name;
        const PlayRequest& r = audio.PlayRequests().back();
        EXPECT_EQ(r.source, s) << c.name;
        EXPECT_EQ(r.buffer, second) << c.name;
        EXPECT_FLOAT_EQ(r.gain, c.heardGain) << c.name;
        EXPECT_FLOAT_EQ(r.pitch, c.heardPitch) << c.name;
        EXPECT_FLOAT_EQ(r.spatialBlend, c.heardBlend) << c.name;
        EXPECT_EQ(r.position, c.position) << c.name;
        EXPECT_EQ(r.looping, c.looping) << c.name;
    }
    EXPECT_EQ(audio.PlayCount(), std::size(cases));
}

TEST_F(NullAudio, IgnoresStaleIdsAndPlaysWithoutAClip) {
    const SourceId live = audio.CreateSource();
    audio.SetBuffer(live, second);
    audio.SetGain(live, 0.5f);
    const SourceId gone = audio.CreateSource();
    audio.DestroySource(gone);
    const BufferId goneClip = audio.CreateBuffer(std::vector<std::int16_t>(10), 1, test::kRate);
    audio.DestroyBuffer(goneClip);
    const SourceId empty = audio.CreateSource();

    audio.SetBuffer(gone, second);
    audio.Play(gone);
    audio.Play(SourceId::None);
    audio.Play(empty);
    // The clip id is stale, so the call must leave the earlier clip in place, which the buffer
    // check below confirms.
    audio.SetBuffer(live, goneClip);
    audio.SetGain(gone, 0.1f);

    EXPECT_EQ(audio.PlayCount(), 0u);
    EXPECT_EQ(audio.FindSource(gone), nullptr);
    EXPECT_FALSE(audio.HasBuffer(goneClip));
    ASSERT_NE(audio.FindSource(live), nullptr);
    EXPECT_EQ(audio.FindSource(live)->buffer, second);
    EXPECT_FLOAT_EQ(audio.FindSource(live)->gain, 0.5f);
    // Three sources were made and one destroyed, leaving live and empty. Of the two clips the
    // fixture's own remains.
    EXPECT_EQ(audio.SourceCount(), 2u);
    EXPECT_EQ(audio.BufferCount(), 1u);
}

TEST_F(NullAudio, AdvanceEndsAOneShotAfterItsLength) {
    struct Case {
        const char* name;
        bool looping;
        float pitch;
        float seconds;
        bool playing;
        // Zero means no second Play, since the loop below skips frame 0.
        float playAgainAt = 0;
    };
    const Case cases[] = {
        {"just before the end", false, 1, 0.99f, true},
        {"just past the end", false, 1, 1.01f, false},
        {"slowed down lasts longer", false, 0.5f, 1.5f, true},
        {"sped up ends sooner", false, 2, 0.51f, false},
        {"a loop never ends", true, 1, 10, true},
        {"played again halfway starts over", false, 1, 1.2f, true, 0.6f},
    };
    for (const Case& c : cases) {
        const SourceId s = audio.CreateSource();
        audio.SetBuffer(s, second);
        audio.SetLooping(s, c.looping);
        audio.SetPitch(s, c.pitch);
        audio.Play(s);
        // In frame-sized steps, as the engine calls it.
        for (int frame = 0; frame < static_cast<int>(c.seconds * 100 + 0.5f); ++frame) {
            // The added half rounds to the nearest step: 0.6 gives frame 60 even if the float
            // product lands just under it. That case runs 120 steps, with the restart after 60, so
            // it ends 0.6 s into a one-second clip and still plays.
            if (frame == static_cast<int>(c.playAgainAt * 100 + 0.5f) && frame > 0) audio.Play(s);
            audio.Advance(0.01f);
        }
        EXPECT_EQ(audio.IsPlaying(s), c.playing) << c.name;
    }
}

// The clip has played 0.6 s when paused, and the 5 s spent paused must not count. Another 0.3 s
// makes 0.9, still inside the clip, and 0.2 more makes 1.1, past its end.
TEST_F(NullAudio, APausedSourceKeepsItsPlace) {
    const SourceId s = audio.CreateSource();
    audio.SetBuffer(s, second);
    audio.Play(s);
    audio.Advance(0.6f);
    audio.Pause(s);
    audio.Advance(5);
    EXPECT_TRUE(audio.IsPaused(s));
    audio.Resume(s);
    audio.Advance(0.3f);
    EXPECT_TRUE(audio.IsPlaying(s));
    audio.Advance(0.2f);
    EXPECT_FALSE(audio.IsPlaying(s));
}

}  // namespace
}  // namespace engine
