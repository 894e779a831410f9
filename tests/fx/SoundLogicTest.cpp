// The sound logic on the null audio back end: which requests reach it under the two switches,
// the spacing of hit sounds, and the hit sound's own short-lived source.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/SoundContent.h"
#include "core/EC.h"
#include "core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "fx/SoundLogic.h"
#include "ui/ScreensWorld.h"

using namespace EnumClass;
using engine::GameObject;
using screens_test::kFrame;

namespace {

// Each test calls Start itself instead of relying on a ready-made sound logic, because the
// switches have to be in place before the component starts.
class SoundLogicTest : public screens_test::ScreensWorld {
protected:
    // The sound logic alone, started, with every switch as given.
    SoundLogic& Start(bool bgm, bool sfx) {
        // The settings go in before BuildSound and the first frame: whether the music plays is
        // settled at start, so a switch set later would leave MainBgm in the wrong state for the
        // row.
        Settings::Instance().SetBGM(bgm);
        Settings::Instance().SetSFX(sfx);
        ball = engine::Ref<GameObject>(GameObject::Create("Ball"));
        ball->transform().SetPosition({1.5f, -2, 0});
        // BuildSound gets the ball through refs, so it has to be filled in first; hit sounds are
        // placed at this ball's position.
        refs.ball = ball;
        sound = content::BuildSound(refs);
        // One frame lets the component start before the caller uses the reference.
        Frames(1);
        return *sound;
    }

    // Back to no sound logic and no requests, for the next row of a table.
    void Clear() {
        // On the first row of a table nothing has been built yet, so both checks skip.
        if (sound) GameObject::Destroy(sound->gameObject());
        if (ball) GameObject::Destroy(*ball);
        // The frame lets the destruction finish while the singletons still stand; they are reset
        // only afterwards.
        Frames(1);
        screens_test::ResetSingletons();
        // Requests pile up in the audio back end, so without this a row would also count the
        // sounds of the rows before it.
        audio().ClearPlayRequests();
    }

    // A play request carries the buffer and not the clip, so requests are matched by the clip's
    // buffer.
    std::size_t RequestsOf(const engine::AudioClipPtr& clip) {
        const engine::BufferId buffer = clip->Buffer();
        const auto& r = audio().PlayRequests();
        return static_cast<std::size_t>(
            std::count_if(r.begin(), r.end(), [&](const engine::PlayRequest& p) { return p.buffer == buffer; }));
    }

    const content::SoundClips& clips = content::GameSoundClips();
};

}  // namespace

TEST_F(SoundLogicTest, EachSwitchGatesItsOwnSounds) {
    struct Row {
        bool bgm, sfx;
    } rows[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Row& row : rows) {
        Clear();
        SoundLogic& logic = Start(row.bgm, row.sfx);
        SCOPED_TRACE(testing::Message() << "music " << row.bgm << ", effects " << row.sfx);

        EXPECT_EQ(logic.MainBgm->isPlaying(), row.bgm);
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
        logic.PlayButtonSound(0);
        logic.PlayButtonSound(1);
        // Thirty frames make 0.5 s, so six make 0.1 s, twice the 50 ms spacing.
        Frames(6);  // past the first hit's spacing from game time 0
        logic.PlaySoundHit(SoundLogic::kPitchNormalHit);

        // The effects count depends on sfx alone and the music count on bgm alone, so the two
        // mixed rows show that neither switch leaks into the other.
        const std::size_t effects = row.sfx ? 1 : 0;
        EXPECT_EQ(RequestsOf(clips.failed), effects);
        EXPECT_EQ(RequestsOf(clips.click0), effects);
        EXPECT_EQ(RequestsOf(clips.click1), effects);
        EXPECT_EQ(RequestsOf(clips.hit), effects);
        EXPECT_EQ(RequestsOf(clips.music), row.bgm ? 1u : 0u);
        EXPECT_EQ(logic.eGameState, e_Failed);
    }
}

TEST_F(SoundLogicTest, MusicOffAtStartStaysSilentUntilPlayedAndStopsWhenStopped) {
    SoundLogic& logic = Start(false, true);
    Frames(30);
    EXPECT_FALSE(logic.MainBgm->isPlaying());
    EXPECT_EQ(RequestsOf(clips.music), 0u);

    // Nothing here turns the music setting on first: the explicit call is enough to start it.
    logic.PlayBGM();
    Frames(30);
    EXPECT_TRUE(logic.MainBgm->isPlaying());
    logic.StopBGM();
    EXPECT_FALSE(logic.MainBgm->isPlaying());
}

TEST_F(SoundLogicTest, HitsCloserThanFiftyMillisecondsShareOneSound) {
    struct Row {
        double gap;
        std::size_t sounds;
    } rows[] = {{0.0, 1}, {0.04, 1}, {0.049, 1}, {0.05, 2}, {0.2, 2}};
    for (const Row& row : rows) {
        Clear();
        SoundLogic& logic = Start(false, true);
        Frames(30);  // game time 0.5 s: as far from 0 as a real first hit is

        logic.PlaySoundHit(SoundLogic::kPitchNormalHit);
        // A gap of zero runs no frame, so both hits fall on the same game time.
        if (row.gap > 0) rt.Frame(row.gap);
        // The second hit has another pitch, so the spacing holds across kinds of hit.
        logic.PlaySoundHit(SoundLogic::kPitchCriticalHit);
        EXPECT_EQ(RequestsOf(clips.hit), row.sounds) << "hits " << row.gap << " s apart";
    }
}

TEST_F(SoundLogicTest, AHitSoundIsPositionalAtTheBallWithItsPitchAndEndsWithTheClip) {
    SoundLogic& logic = Start(false, true);
    Frames(30);
    logic.PlaySoundHit(SoundLogic::kPitchCriticalHit);

    ASSERT_EQ(RequestsOf(clips.hit), 1u);
    // With the music off the hit is the latest request, and the assertion above keeps back() off
    // an empty list.
    const engine::PlayRequest& hit = audio().PlayRequests().back();
    EXPECT_FLOAT_EQ(hit.pitch, 0.7f);
    EXPECT_FLOAT_EQ(hit.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(hit.gain, 1.0f);
    EXPECT_EQ(hit.position, (engine::Vector3{1.5f, -2, 0}));
    ASSERT_NE(GameObject::Find("HitAudio"), nullptr);

    // At pitch 0.7 the clip sounds for length / 0.7; the source lives that long, no longer.
    const float heard = clips.hit->length() / 0.7f;
    // One frame is enough: a clip of at most 0.18 s gives 0.18 / 0.7 - 0.02, about 0.237 s, which
    // stays under the quarter second at which frames are clamped.
    rt.Frame(heard - 0.02);
    EXPECT_NE(GameObject::Find("HitAudio"), nullptr) << "cut off before the bell has rung out";
    // Three frames add 0.05 s, which ends 0.03 s after the clip does.
    Frames(3);
    EXPECT_EQ(GameObject::Find("HitAudio"), nullptr);
}

TEST_F(SoundLogicTest, ButtonIndexWithoutAClipPlaysNothingAndForeignPayloadsAreIgnored) {
    SoundLogic& logic = Start(false, true);
    const std::uint64_t before = audio().PlayCount();
    logic.PlayButtonSound(2);
    logic.PlayButtonSound(-1);
    // This covers a slot that exists but holds no clip, where the calls above use indexes outside
    // the list.
    logic.listButtonClick.push_back(nullptr);
    logic.PlayButtonSound(2);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_Failed});  // a number, not a state
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE);
    EXPECT_EQ(audio().PlayCount(), before);
    EXPECT_EQ(logic.eGameState, e_Before_Start);
}

TEST_F(SoundLogicTest, ListensFromStartUntilDestroyed) {
    const std::size_t before = EC::TotalListenerCount();
    SoundLogic& logic = Start(false, true);
    // Counted against the number before Start, so listeners of the surrounding world do not
    // matter.
    EXPECT_EQ(EC::TotalListenerCount(), before + 3);
    EC::Dispatch(MSG_GAME_BUFF_ON);  // the buff listeners do nothing
    GameObject::Destroy(logic.gameObject());
    Frames(1);
    EXPECT_EQ(EC::TotalListenerCount(), before);
}
