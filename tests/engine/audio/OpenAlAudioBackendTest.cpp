// Real mixing through OpenAL Soft's loopback device: pitch, panning, gain and looping are
// checked on the rendered samples.
#include "engine/audio/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioSignal.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using test::Render;
using test::Rms;

TEST(OpenAlAudioBackendCreate, FallsBackToTheNullBackendWithOneWarning) {
    {
        LogCapture log;
        auto audio = OpenAlAudioBackend::Create("no such device");
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(audio.get()), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("audio: no output device, sounds are muted"));
    }
    {
        // The default device exists only where a driver opens one (ALSOFT_DRIVERS=null does).
        LogCapture log;
        // Both outcomes are valid here, as they depend on the machine. The test ties them to the
        // log: a muted backend must have warned once, a real one not at all.
        auto audio = OpenAlAudioBackend::Create();
        ASSERT_NE(audio, nullptr);
        const bool muted = dynamic_cast<NullAudioBackend*>(audio.get()) != nullptr;
        EXPECT_EQ(log.Count(LogLevel::Warning), muted ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

class Loopback : public ::testing::Test {
protected:
    // The tests dereference the backend without checking it. A fatal failure in SetUp makes gtest
    // skip the test body, so a failed CreateLoopback is reported instead of crashing.
    void SetUp() override { ASSERT_NE(audio, nullptr); }

    // Makes a fresh mono 440 Hz clip and a source that holds it, but does not start it, so callers
    // can still set position, gain or looping before Play. Callers that measure several cases
    // destroy the source afterwards, or its sound would mix into the next measurement.
    SourceId Tone(double seconds, float pitch = 1) {
        const BufferId clip = audio->CreateBuffer(test::Sine(440, seconds), 1, test::kRate);
        const SourceId s = audio->CreateSource();
        audio->SetBuffer(s, clip);
        audio->SetPitch(s, pitch);
        return s;
    }

    std::unique_ptr<OpenAlAudioBackend> audio = OpenAlAudioBackend::CreateLoopback(test::kRate);
};

// The expected values are 440 times the pitch: 0.7 gives 308 Hz and 1.5 gives 660 Hz.
TEST_F(Loopback, PitchScalesTheHeardFrequency) {
    struct Case {
        float pitch;
        bool setWhilePlaying;
        double hz;
    };
    const Case cases[] = {{1, false, 440}, {0.7f, false, 308}, {0.7f, true, 308}, {1.5f, false, 660}};
    for (const Case& c : cases) {
        // The case that changes pitch while playing starts at 1, so only the later SetPitch can
        // bring the tone down to 308 Hz.
        const SourceId s = Tone(1, c.setWhilePlaying ? 1 : c.pitch);
        audio->Play(s);
        if (c.setWhilePlaying) audio->SetPitch(s, c.pitch);
        // Short enough to stay inside the clip: at pitch 1.5, 0.4 s of output uses up 0.6 s of the
        // one-second tone.
        const auto out = Render(*audio, 0.4);
        EXPECT_NEAR(test::FrequencyHz(out, test::kRate), c.hz, c.hz * 0.01) << "pitch " << c.pitch;
        audio->DestroySource(s);
    }
}

TEST_F(Loopback, PositionedSoundsPanTowardTheirSide) {
    enum class Side { Left, Centre, Right };
    struct Case {
        const char* name;
        Vector3 position;
        float blend;
        Vector3 listener;
        Side louder;
    };
    const Case cases[] = {
        {"right of the listener", {2, 0, 0}, 1, {}, Side::Right},
        {"left of the listener", {-2, 0, 0}, 1, {}, Side::Left},
        {"slightly right", {0.5f, 0, 0}, 1, {}, Side::Right},
        {"listener moved past it", {1, 0, 0}, 1, {3, 0, 0}, Side::Left},
        {"half blend, listener moved past it", {2, 0, 0}, 0.5f, {4, 0, 0}, Side::Left},
        {"half blend still leans right", {2, 0, 0}, 0.5f, {}, Side::Right},
        {"plain 2D ignores position", {2, 0, 0}, 0, {}, Side::Centre},
        {"straight above is centred", {0, 3, 0}, 1, {}, Side::Centre},
    };
    // What counts is the offset from the listener: a sound at x = 1 with the listener at x = 3
    // lies 2 to the left, so the left channel must be louder.
    for (const Case& c : cases) {
        const SourceId s = Tone(1);
        audio->SetPosition(s, c.position);
        audio->SetSpatialBlend(s, c.blend);
        audio->Play(s);
        // After Play: moving the listener must also move sounds already playing.
        audio->SetListenerPosition(c.listener);
        const auto out = Render(*audio, 0.2);
        const double left = Rms(out, 0), right = Rms(out, 1);
        // Without this, two silent channels would pass the Centre check, since 0 is near 0.
        ASSERT_GT(left + right, 0.01) << c.name;
        switch (c.louder) {
            case Side::Right: EXPECT_GT(right, 1.2 * left) << c.name; break;
            case Side::Left: EXPECT_GT(left, 1.2 * right) << c.name; break;
            case Side::Centre: EXPECT_NEAR(left, right, 0.01 * (left + right)) << c.name; break;
        }
        audio->DestroySource(s);
        // The listener belongs to the backend, not to the source. Putting it back lets the next
        // case begin at the origin, so its move after Play is a real change.
        audio->SetListenerPosition({});
    }
}

TEST_F(Loopback, StereoClipsKeepTheirChannelsWherePlaced) {
    const auto tone = test::Sine(440, 0.5);
    // The vector starts zeroed and the loop fills just the even slots, the left sample of each
    // frame, so the right channel stays silent.
    std::vector<std::int16_t> leftOnly(2 * tone.size());
    for (std::size_t i = 0; i < tone.size(); ++i) leftOnly[2 * i] = tone[i];
    const SourceId s = audio->CreateSource();
    audio->SetBuffer(s, audio->CreateBuffer(leftOnly, 2, test::kRate));
    // Placed to the right with full blend, where a mono clip would lean right. The sound staying
    // on the left shows that a stereo clip is not panned.
    audio->SetPosition(s, {2, 0, 0});
    audio->SetSpatialBlend(s, 1);
    audio->Play(s);
    const auto out = Render(*audio, 0.2);
    EXPECT_GT(Rms(out, 0), 0.1);
    EXPECT_LT(Rms(out, 1), 1e-3);
}

TEST_F(Loopback, FarSoundsGetQuieterButNeverSilent) {
    // Plays a tone at the given position by itself and returns its level over both channels. The
    // source is destroyed before returning, so the next call does not hear it too.
    auto loudness = [&](Vector3 position) {
        const SourceId s = Tone(1);
        audio->SetPosition(s, position);
        audio->SetSpatialBlend(s, 1);
        audio->Play(s);
        const double rms = Rms(Render(*audio, 0.2));
        audio->DestroySource(s);
        return rms;
    };
    const double near = loudness({0, 0, 0});
    // About 4.7 units from the listener, as the root of 2.5 squared plus 4 squared.
    const double edge = loudness({2.5f, 4, 0});
    const double far = loudness({0, 1000, 0});
    EXPECT_LT(edge, near);
    EXPECT_LT(far, edge);
    EXPECT_GT(far, 0.15 * near);  // the clamp holds it near a quarter
}

TEST_F(Loopback, SourceAndMasterGainScaleTheOutput) {
    struct Case {
        const char* name;
        float gain, master;
        double ratio;  // to full volume
    };
    const Case cases[] = {
        {"source gain 0 is silent", 0, 1, 0},     {"master gain 0 is silent", 1, 0, 0},
        {"half source gain", 0.5f, 1, 0.5},      {"half of each", 0.5f, 0.5f, 0.25},
        {"gain above 1 is clamped", 4, 1, 1},
    };
    // Sets both gains on every call, because the master gain stays on the backend and would
    // otherwise carry over from the case before.
    auto loudness = [&](float gain, float master) {
        const SourceId s = Tone(1);
        audio->SetGain(s, gain);
        audio->SetMasterGain(master);
        audio->Play(s);
        const double rms = Rms(Render(*audio, 0.2));
        audio->DestroySource(s);
        return rms;
    };
    const double full = loudness(1, 1);
    // The cases below divide by this level, so a silent reference must stop the test here.
    ASSERT_GT(full, 0.1);
    for (const Case& c : cases) {
        EXPECT_NEAR(loudness(c.gain, c.master) / full, c.ratio, 0.01) << c.name;
    }
}

TEST_F(Loopback, OnlyALoopOutlastsItsClip) {
    for (bool looping : {true, false}) {
        const SourceId s = Tone(0.1);
        audio->SetLooping(s, looping);
        audio->Play(s);
        // Three times the clip's length, so a one-shot has ended before the tail is taken while a
        // loop is still sounding.
        Render(*audio, 0.3);
        const auto tail = Render(*audio, 0.05);
        EXPECT_EQ(audio->IsPlaying(s), looping) << "looping " << looping;
        EXPECT_EQ(Rms(tail) > 0.1, looping) << "looping " << looping;
        audio->DestroySource(s);
    }
}

// The clip lasts 0.2 s and is rendered for 0.15 s twice. Carried on, it would reach 0.3 and be
// over; started again, it stands at 0.15 and still plays. A paused source must behave the same,
// not resume from where it was held.
TEST_F(Loopback, PlayStartsOverEvenWhenPaused) {
    for (bool pausedFirst : {false, true}) {
        const SourceId s = Tone(0.2);
        audio->Play(s);
        Render(*audio, 0.15);
        if (pausedFirst) audio->Pause(s);
        audio->Play(s);
        Render(*audio, 0.15);  // past the clip's end had it carried on from 0.15
        EXPECT_TRUE(audio->IsPlaying(s)) << "paused first " << pausedFirst;
        audio->DestroySource(s);
    }
}

// The playhead stops at 0.1 of 0.2 s. The 0.5 s rendered during the pause is longer than the whole
// clip, so a playhead that kept moving would leave nothing to resume. After it, 0.05 s reaches
// 0.15, still playing, and 0.1 s more passes the end.
TEST_F(Loopback, PauseHoldsThePlayhead) {
    const SourceId s = Tone(0.2);
    audio->Play(s);
    Render(*audio, 0.1);
    audio->Pause(s);
    EXPECT_LT(Rms(Render(*audio, 0.5)), 1e-4);
    audio->Resume(s);
    EXPECT_GT(Rms(Render(*audio, 0.05)), 0.1);
    EXPECT_TRUE(audio->IsPlaying(s));
    Render(*audio, 0.1);
    EXPECT_FALSE(audio->IsPlaying(s));
    audio->Resume(s);  // a clip that ran out is not paused
    EXPECT_FALSE(audio->IsPlaying(s));
}

// Nothing is rendered, so no clip runs out by itself and each play past the voice count has to
// take a voice in use. Four extra plays must therefore cut sources 0 to 3 and leave the rest.
TEST_F(Loopback, MoreOneShotsThanVoicesCutTheOldest) {
    constexpr int extra = 4;
    std::vector<SourceId> sources;
    for (int i = 0; i < OpenAlAudioBackend::kVoiceCount + extra; ++i) {
        sources.push_back(Tone(1));
        audio->Play(sources.back());
    }
    for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
        EXPECT_EQ(audio->IsPlaying(sources[i]), i >= extra) << "source " << i;
    }
}

// The long tone is the oldest and the short ones fill the remaining voices. Rendering 0.1 s ends
// the 0.05 s clips, so the next play must reuse one of their voices.
TEST_F(Loopback, FinishedSoundsGiveUpTheirVoicesFirst) {
    const SourceId longest = Tone(1);
    audio->Play(longest);
    for (int i = 1; i < OpenAlAudioBackend::kVoiceCount; ++i) audio->Play(Tone(0.05));
    Render(*audio, 0.1);
    const SourceId next = Tone(1);
    audio->Play(next);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_TRUE(audio->IsPlaying(longest)) << "the oldest was cut although others had finished";
}

TEST_F(Loopback, LoopsAreNeverCutForAOneShot) {
    std::vector<SourceId> loops;
    for (int i = 0; i < OpenAlAudioBackend::kVoiceCount; ++i) {
        loops.push_back(Tone(1));
        audio->SetLooping(loops.back(), true);
        audio->Play(loops.back());
    }
    // Captured after the loops have started, so the count covers just the two refused plays below,
    // which must share one warning.
    LogCapture log;
    const SourceId shot = Tone(1);
    audio->Play(shot);
    audio->Play(shot);
    EXPECT_FALSE(audio->IsPlaying(shot));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    for (SourceId loop : loops) EXPECT_TRUE(audio->IsPlaying(loop));

    // A finished one frees its voice for the next sound.
    audio->Stop(loops.front());
    // Being refused earlier must not bar the source: the same one plays as soon as a voice is
    // free.
    audio->Play(shot);
    EXPECT_TRUE(audio->IsPlaying(shot));
}

}  // namespace
}  // namespace engine
