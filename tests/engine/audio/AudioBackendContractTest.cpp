// Rules every back end keeps, run on the null one and on OpenAL's loopback mixer, so the game
// behaves the same with and without a sound card.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AudioSignal.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct BackendKind {
    const char* name;
    // Called once per test from SetUp, so tests share no sources, buffers or play state. Both
    // lambdas return the base pointer type, which lets one test body drive either back end.
    std::function<std::unique_ptr<AudioBackend>()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BackendKind. Without it a failing parameter would be printed as raw bytes instead of its name.
void PrintTo(const BackendKind& kind, std::ostream* os) { *os << kind.name; }

class AudioBackendContract : public ::testing::TestWithParam<BackendKind> {
protected:
    // Leaves every test with a stopped source that already holds a clip. A back end that could not
    // be made fails the assertion here, and GoogleTest then skips the test body, so the null
    // pointer is never used.
    void SetUp() override {
        audio = GetParam().make();
        ASSERT_NE(audio, nullptr);
        const auto tone = test::Sine(440, 0.5);
        clip = audio->CreateBuffer(tone, 1, test::kRate);
        otherClip = audio->CreateBuffer(tone, 1, test::kRate);
        source = audio->CreateSource();
        audio->SetBuffer(source, clip);
    }

    std::unique_ptr<AudioBackend> audio;
    // Handles issued by this test's back end. They mean nothing to another instance, and there is
    // no TearDown: the tests leave them to go with the back end.
    BufferId clip{}, otherClip{};
    SourceId source{};
};

// Runs every source call on an id that was valid once and on the None id. Play comes before the
// IsPlaying check, so a back end that revived a dead id would be noticed.
TEST_P(AudioBackendContract, StaleAndNoneIdsDoNothing) {
    const SourceId gone = audio->CreateSource();
    audio->SetBuffer(gone, clip);
    audio->DestroySource(gone);
    const BufferId goneClip = audio->CreateBuffer(test::Sine(440, 0.1), 1, test::kRate);
    audio->DestroyBuffer(goneClip);

    for (SourceId id : {gone, SourceId::None}) {
        audio->SetBuffer(id, clip);
        audio->SetLooping(id, true);
        audio->SetGain(id, 0.5f);
        audio->SetPitch(id, 2);
        audio->SetPosition(id, {1, 2, 3});
        audio->SetSpatialBlend(id, 1);
        audio->Play(id);
        audio->Pause(id);
        audio->Resume(id);
        EXPECT_FALSE(audio->IsPlaying(id));
        audio->Stop(id);
        audio->DestroySource(id);
    }
    // A second destroy of the same clip must be as harmless as destroying None.
    audio->DestroyBuffer(goneClip);
    audio->DestroyBuffer(BufferId::None);

    // A stale clip must not replace the live one.
    audio->SetBuffer(source, goneClip);
    audio->Play(source);
    EXPECT_TRUE(audio->IsPlaying(source));
}

// The rows form one continuous sequence on a single source, each starting from the state the row
// before left, so their order matters. Resume gives true after a pause, even a doubled one, but
// false before the first play and after a stop.
TEST_P(AudioBackendContract, PlayPauseResumeStopSequence) {
    struct Step {
        const char* action;
        void (AudioBackend::*call)(SourceId);
        bool playing;
    };
    const Step steps[] = {
        {"pause before any play", &AudioBackend::Pause, false},
        {"resume before any play", &AudioBackend::Resume, false},
        {"play", &AudioBackend::Play, true},
        {"pause", &AudioBackend::Pause, false},
        {"pause again", &AudioBackend::Pause, false},
        {"resume", &AudioBackend::Resume, true},
        {"resume while playing", &AudioBackend::Resume, true},
        {"play while playing", &AudioBackend::Play, true},
        {"stop", &AudioBackend::Stop, false},
        {"pause after stop", &AudioBackend::Pause, false},
        {"resume after stop", &AudioBackend::Resume, false},
        {"play after stop", &AudioBackend::Play, true},
    };
    for (const Step& step : steps) {
        (audio.get()->*step.call)(source);
        EXPECT_EQ(audio->IsPlaying(source), step.playing) << step.action;
    }
}

TEST_P(AudioBackendContract, LosingTheClipStopsTheSource) {
    enum class Change { OtherClip, ClearClip, DestroyClip };
    struct Case {
        const char* name;
        Change change;
        bool playsAgain;
    };
    const Case cases[] = {
        {"another clip set", Change::OtherClip, true},
        {"clip cleared", Change::ClearClip, false},
        {"clip destroyed", Change::DestroyClip, false},
    };
    for (const Case& c : cases) {
        // A source and clip of its own for each case, so destroying the clip cannot disturb the
        // fixture's or the next case.
        const SourceId s = audio->CreateSource();
        const BufferId own = audio->CreateBuffer(test::Sine(440, 0.5), 1, test::kRate);
        audio->SetBuffer(s, own);
        audio->Play(s);
        switch (c.change) {
            case Change::OtherClip: audio->SetBuffer(s, otherClip); break;
            case Change::ClearClip: audio->SetBuffer(s, BufferId::None); break;
            case Change::DestroyClip: audio->DestroyBuffer(own); break;
        }
        EXPECT_FALSE(audio->IsPlaying(s)) << c.name;
        // Tells a stopped source from an empty one: with otherClip set there is something to play,
        // while a cleared or destroyed clip leaves Play without effect.
        audio->Play(s);
        EXPECT_EQ(audio->IsPlaying(s), c.playsAgain) << c.name;
    }
}

TEST_P(AudioBackendContract, MalformedClipsAreRefusedWithOneWarning) {
    struct Case {
        const char* name;
        std::size_t samples;
        int channels;
        int rate;
    };
    // Each row breaks one rule and keeps the rest: 99 samples divide evenly into 33 frames of
    // three channels, so only the channel count is wrong, while 101 samples in stereo make 50
    // frames and a half.
    const Case cases[] = {
        {"no channels", 100, 0, test::kRate},
        {"three channels", 99, 3, test::kRate},
        {"zero rate", 100, 1, 0},
        {"absurd rate", 100, 1, 10'000'000},
        {"half a stereo frame", 101, 2, test::kRate},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one cannot include warnings from earlier
        // rows.
        LogCapture log;
        const std::vector<std::int16_t> samples(c.samples);
        EXPECT_EQ(audio->CreateBuffer(samples, c.channels, c.rate), BufferId::None) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, AudioBackendContract,
    ::testing::Values(BackendKind{"Null", [] { return std::unique_ptr<AudioBackend>(new NullAudioBackend); }},
                      BackendKind{"OpenAlLoopback",
                                  [] { return std::unique_ptr<AudioBackend>(OpenAlAudioBackend::CreateLoopback(test::kRate)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
