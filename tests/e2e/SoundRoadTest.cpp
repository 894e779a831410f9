// A whole minute of the assembled game played by the autoplayer, heard through OpenAL Soft's
// loopback device: every sound the content makes reaches the mixer and sounds there at least
// once: the music, both button clicks, the hit at the pitch of a normal and of a critical hit,
// and the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FrameSource.h"
#include "content/SoundContent.h"
#include "engine/base/Log.h"
#include "engine/scene/audio/AudioSystem.h"
#include "fx/SoundLogic.h"
#include "support/GameDriver.h"
#include "support/HeardAudio.h"

using support::GameDriver;
using support::HeardAudio;

TEST(SoundRoad, AnAutoplayedMinutePlaysEverySoundOfTheGame) {
    engine::LogCapture quiet;
    // A seed whose minute holds a critical hit: the autoplayer lands about one a run.
    constexpr uint64_t kSeed = 3;
    constexpr double kFrame = 1.0 / 60;
    GameDriver game({.seed = kSeed});
    std::unique_ptr<HeardAudio> owned = HeardAudio::Create();
    ASSERT_NE(owned, nullptr) << "no loopback device";
    HeardAudio& heard = *owned;
    engine::AudioSystem::SetBackend(std::move(owned));
    AutoplayFrames player(kSeed);
    UseFrameSource(game.engine(), player);
    game.engine().afterFrame = [&] { heard.Render(kFrame); };

    game.Frames(60 * 60);

    const content::SoundClips& clips = content::GameSoundClips();
    struct Row {
        const char* what;
        const engine::AudioClip& clip;
        float pitch;
    } rows[] = {
        {"the music", *clips.music, 1},
        {"the start and resume click", *clips.click0, 1},
        {"the restart click", *clips.click1, 1},
        {"a normal hit", *clips.hit, SoundLogic::kPitchNormalHit},
        {"a critical hit", *clips.hit, SoundLogic::kPitchCriticalHit},
        {"the failure", *clips.failed, 1},
    };
    for (const Row& row : rows) {
        const auto& plays = heard.plays();
        const bool sounded = std::any_of(plays.begin(), plays.end(), [&](const HeardAudio::PlayRecord& p) {
            return p.clip == row.clip.samples().data() && std::fabs(p.pitch - row.pitch) < 1e-4f && p.sounded;
        });
        EXPECT_TRUE(sounded) << row.what << " was never heard";
    }
    EXPECT_GT(heard.energy(), 0);
    game.engine().afterFrame = nullptr;
    engine::AudioSystem::SetBackend(nullptr);
}
