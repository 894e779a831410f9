// The rebirth video on the assembled game: a video longer than the failure logic's patience is
// watched to its end and pays the rebirth, while a show that never answers still ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayField.h"
#include "RunStats.h"
#include "core/ScoreCalculate.h"
#include "engine/base/Log.h"
#include "engine/scene/ui/Text.h"
#include "flow/ReStartLogic.h"
#include "platform/adsdk/VideoOverlay.h"
#include "support/GameDriver.h"
#include "ui/NotificationView.h"
#include "ui/UILookAD.h"
#include "ui/UIRestart.h"

using namespace EnumClass;
using support::GameDriver;

namespace {

// The tests count time in frames, so a wait in seconds is multiplied by this: 110 s is 6600
// frames.
constexpr int kFramesPerSecond = 60;

// Every process state sent, in order.
struct StateLog {
    // States are kept in arrival order with repeats, so Count can tell a state sent once from one
    // sent twice.
    std::vector<E_Game_Processs> seen;
    StateLog() { EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::On>(this), E_Multi); }
    ~StateLog() { EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::On>(this)); }
    // The listener is bound to this object's address, so a copy would not be registered itself,
    // yet its destructor would still ask for a removal.
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;
    void On(const ECPayload& o) {
        // Payloads that carry no process state are skipped before Process() is read.
        if (o.IsProcess()) seen.push_back(o.Process());
    }
    int Count(E_Game_Processs s) const { return int(std::count(seen.begin(), seen.end(), s)); }
};

std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (NotificationView* v : engine::SceneRuntime::Current().FindObjectsOfType<NotificationView>())
        if (engine::Text* t = v->mTextContent.Get()) texts.push_back(t->text);
    return texts;
}

// Fails a run with a score that earns the offer and accepts it.
void AcceptTheOffer(GameDriver& game) {
    // The score is set once the run is under way and before the ball fails, so that the failure
    // finds enough points for the offer. A failed ASSERT here only leaves this helper, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    game.Frames(5);
    ASSERT_TRUE(game.StartRun());
    game.Frames(3 * kFramesPerSecond);  // the SDK has started and loaded its video
    ScoreCalculate::Instance().score = ReStartLogic::kRebornScoreNeed;
    ASSERT_TRUE(e2e::FailRun(game));
    UILookAD* offer = game.Find<UILookAD>(true);
    ASSERT_TRUE(offer && offer->gameObject().activeSelf());
    game.TapButton(offer->Yes.Get());
}

}  // namespace

TEST(RebirthVideo, AVideoLongerThanNinetySecondsWatchedToItsEndRebirths) {
    engine::LogCapture quiet;
    adsdk::SdkConfig sdk;
    sdk.videoSeconds = 120;
    sdk.autoClose = adsdk::AutoClose::AfterReward;  // the viewer closes it once rewarded
    GameDriver game({.sdk = sdk});
    // Declared after the game, so it is destroyed first and removes its listener while the game
    // still exists.
    StateLog states;
    RunStats stats;
    stats.Attach();
    // A failed ASSERT returns from the test early; this guard detaches the stats on that path too,
    // before they are destroyed.
    struct Detach {
        RunStats& stats;
        ~Detach() { stats.Detach(); }
    } detach{stats};
    ASSERT_NO_FATAL_FAILURE(AcceptTheOffer(game));
    adsdk::VideoOverlay* video = game.Find<adsdk::VideoOverlay>();
    ASSERT_TRUE(game.Until([&] { return video->Cover->activeInHierarchy(); }, 60)) << "the video plays";

    // 110 s lies beyond the ninety-second limit but short of the 120 s video, so a limit that
    // ignored playback would show up here.
    game.Frames(110 * kFramesPerSecond);
    EXPECT_TRUE(video->Cover->activeInHierarchy()) << "still playing after 110 s";
    EXPECT_TRUE(game.Find<ReStartLogic>()->IsWaitingForVideo());
    EXPECT_EQ(states.Count(e_WillShowRestart), 0) << "the run was given up while the video played";

    // With 110 s already played, 20 s more reaches past the video's end at 120 s and leaves about
    // 10 s for the closing and the rebirth.
    ASSERT_TRUE(game.Until([&] { return states.Count(e_Ball_Force_Stop) > 0; }, 20 * kFramesPerSecond)) << "reborn";
    EXPECT_EQ(states.Count(e_WillReborn), 1);
    EXPECT_EQ(states.Count(e_WillShowRestart), 0);
    EXPECT_EQ(stats.rebirthsByVideo, 1);
    EXPECT_EQ(stats.rebirthsByLife, 0);
    EXPECT_FALSE(video->Cover->activeInHierarchy());
    EXPECT_TRUE(Toasts().empty());
}

TEST(RebirthVideo, AShowThatNeverAnswersStillEndsTheRunAfterNinetySeconds) {
    engine::LogCapture quiet;
    adsdk::SdkConfig sdk;
    sdk.silentShow = true;
    GameDriver game({.sdk = sdk});
    StateLog states;
    ASSERT_NO_FATAL_FAILURE(AcceptTheOffer(game));
    adsdk::VideoOverlay* video = game.Find<adsdk::VideoOverlay>();

    // The two waits bracket the limit: still waiting after 89 s, given up by 91 s.
    game.Frames(89 * kFramesPerSecond);
    EXPECT_FALSE(video->Cover->activeInHierarchy());
    EXPECT_TRUE(game.Find<ReStartLogic>()->IsWaitingForVideo());
    EXPECT_EQ(states.Count(e_WillShowRestart), 0);

    game.Frames(2 * kFramesPerSecond);
    EXPECT_FALSE(game.Find<ReStartLogic>()->IsWaitingForVideo());
    EXPECT_EQ(states.Count(e_WillShowRestart), 1);
    EXPECT_EQ(game.Find<UIRestart>()->eGameState, e_BeforeRestart) << "the result card comes in";
    // Comparing the whole list also fails on a repeated or additional toast.
    EXPECT_EQ(Toasts(), std::vector<std::string>{ReStartLogic::kTextVideoNotReady});
    EXPECT_EQ(states.Count(e_WillReborn), 0);
}
