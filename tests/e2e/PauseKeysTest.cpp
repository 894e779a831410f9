#include <gtest/gtest.h>

#include <cmath>

#include "support/GameDriver.h"
#include "core/EnumClass.h"
#include "engine/base/Log.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "ui/UIPause.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

using support::GameDriver;

class PauseKeys : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(5);
        start = game.Find<UIStart>();
        ASSERT_NE(start, nullptr);
        game.TapButton(start->BtnStartListener.Get());
        aim = game.Find<AimOperate>();
        ball = game.Find<Ball>();
        ASSERT_TRUE(aim && ball);
        ASSERT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_After_Start; }));
        // Over the play field, away from every button: a press here would fire.
        game.MovePointer({270, 300});
        game.Frames(30);
        rest = ball->transform().position();
    }
    // Not fired: the ball has not left its place (a shot may already have ended on a diamond).
    bool AtRest() {
        const Vector3 p = ball->transform().position();
        return ball->Ball_State() == E_Ball_State::E_Stop && std::abs(p.x - rest.x) < 1e-4f && std::abs(p.y - rest.y) < 1e-4f;
    }
    bool Paused() {
        UIPause* pause = start->PauseUI.Get();
        return pause && pause->gameObject().activeSelf() && Time::timeScale() == 0;
    }
    bool Running() {
        UIPause* pause = start->PauseUI.Get();
        return pause && !pause->gameObject().activeSelf() && Time::timeScale() == 1;
    }

    LogCapture quiet;
    GameDriver game;
    UIStart* start = nullptr;
    AimOperate* aim = nullptr;
    Ball* ball = nullptr;
    Vector3 rest;
};

}  // namespace

// Esc and P pause and resume; Return and Space press the resume button; none of them fires.
TEST_F(PauseKeys, EveryPauseKeyResumesAndNoneFiresTheBall) {
    struct Row {
        KeyCode pause, resume;
        const char* name;
    } rows[] = {
        {KeyCode::Escape, KeyCode::Escape, "Esc, Esc"},
        {KeyCode::P, KeyCode::P, "P, P"},
        {KeyCode::Escape, KeyCode::P, "Esc, P"},
        {KeyCode::P, KeyCode::Return, "P, Return"},
        {KeyCode::Escape, KeyCode::Space, "Esc, Space"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game.KeyTap(row.pause);
        EXPECT_TRUE(Paused());
        game.Frames(20);  // the panel flies in
        EXPECT_TRUE(Paused()) << "a pause holds until a key or the button resumes";
        game.KeyTap(row.resume);
        EXPECT_TRUE(Running());
        game.Frames(30);
        EXPECT_TRUE(AtRest()) << "the key that resumed fired the ball";
    }
}

// The pause panel's button, then Esc: the button pauses too, and a key resumes it.
TEST_F(PauseKeys, ThePauseButtonsPauseEndsWithEsc) {
    game.TapButton(start->BtnPause.Get());
    ASSERT_TRUE(Paused());
    game.Frames(20);
    game.MovePointer({270, 300});
    game.KeyTap(KeyCode::Escape);
    EXPECT_TRUE(Running());
}

// Space held through the resume fires nothing; once let go, the next press fires as usual.
TEST_F(PauseKeys, SpaceThatResumedMustBeLetGoBeforeItFires) {
    game.KeyTap(KeyCode::Escape);
    ASSERT_TRUE(Paused());
    game.HeldTapKey(KeyCode::Space, 40);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(AtRest());
    game.KeyTap(KeyCode::Space);
    EXPECT_EQ(ball->Ball_State(), E_Ball_State::E_Move) << "a fresh press of Space fires";
}

// A fast click on 继续 (down and up within one frame) resumes within that frame: the press
// belongs to the button, not to a shot.
TEST_F(PauseKeys, AQuickClickOnResumeFiresNothing) {
    game.KeyTap(KeyCode::P);
    ASSERT_TRUE(Paused());
    game.Frames(30);  // the card flies in
    UIPause* pause = start->PauseUI.Get();
    game.QuickTap(GameDriver::ScreenCenterOf(pause->BtnStartListener->gameObject()));
    EXPECT_TRUE(Running());
    game.Frames(30);
    EXPECT_TRUE(AtRest()) << "the click on 继续 fired the ball";
}
