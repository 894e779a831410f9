// The title screen on the real screens: one start per title, the slide away during a run and
// the return after a restart, the best-score line, and pausing from the keys and a lost focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "ui/ScreensWorld.h"
#include "ui/UIPause.h"
#include "ui/UIStart.h"

using namespace EnumClass;
using engine::GameObject;

namespace {

// Fixture for the title screen tests. The helpers look the objects up through screens.start on
// each call, so they are usable only after Build(). Positions come back by value, so a snapshot
// taken before a frame stays put while the title moves.
class UIStartTest : public screens_test::ScreensWorld {
protected:
    UIStart& title() { return *screens.start; }
    GameObject& startButton() { return title().BtnStartListener->gameObject(); }
    engine::Vector3 StartPos() { return startButton().transform().position(); }
    engine::Vector3 ArtPos() { return title().Background->transform().position(); }
};

}  // namespace

TEST_F(UIStartTest, StartPressedTwiceDispatchesStateOneOnceAndAgainAfterARestart) {
    Build();
    screens_test::StateLog log;
    engine::LogCapture lines;
    // Drops whatever play requests building the screens made, so the count of 2 below comes from
    // the two taps alone.
    audio().ClearPlayRequests();

    TapObject(startButton());
    TapObject(startButton());
    // Two taps leave one entry: the second press still logs its line and clicks, but dispatches no
    // state.
    EXPECT_EQ(log.states, std::vector<E_Game_Processs>{e_On_StartButtonTransition});
    EXPECT_EQ(title().eGameState, e_On_StartButtonTransition);
    EXPECT_FALSE(title().BackgroundMask->activeSelf());
    EXPECT_EQ(lines.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"CLICK START GAME!!!", "CLICK START GAME!!!"}));
    EXPECT_EQ(audio().PlayCount(), 2u) << "the second press still clicks";

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, E_AfterRestart);
    // Emptied after the restart dispatch, so the comparison below sees only what the third tap
    // sends.
    log.states.clear();
    TapObject(startButton());
    EXPECT_EQ(log.states, std::vector<E_Game_Processs>{e_On_StartButtonTransition});
}

TEST_F(UIStartTest, TheTitleSlidesAwayOnlyDuringARunAndIsBackAtOnceAfterARestart) {
    // Saved before Build() so the title's first text already has to show 17.
    SaveFile::Instance().SaveBestScore(17);
    Build();
    EXPECT_EQ(title().TextBest->text, "最好成绩: 17");
    const engine::Vector3 start0 = StartPos(), art0 = ArtPos();
    EXPECT_EQ(title().posTextStart, start0);
    EXPECT_EQ(title().posImgStart, art0);

    struct Row {
        E_Game_Processs state;
        bool slides;
    } rows[] = {{e_Before_Start, false}, {e_On_StartButtonTransition, true}, {e_OnHitDiamond_Normal, true},
                {e_WillReborn, true},    {e_BeforeRestart, false},          {E_OnRestartTransation, false}};
    for (const Row& row : rows) {
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, row.state);
        // Sampled after the dispatch and before the frame, so only movement made by the frame
        // itself counts as sliding. Positions carry over between rows: e_BeforeRestart follows
        // three sliding rows and must hold the title wherever they left it, not bring it home.
        const engine::Vector3 s = StartPos(), a = ArtPos();
        Frames(1);
        EXPECT_EQ(StartPos() != s, row.slides) << EnumClass::ProcessName(row.state);
        EXPECT_EQ(ArtPos() != a, row.slides) << EnumClass::ProcessName(row.state);
    }

    // Two seconds into a run the button is off the right edge and the artwork below the bottom,
    // each still heading for its target and keeping its other axes.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_Ball_Move);
    Frames(120);
    EXPECT_GT(StartPos().x, 1080 + 300);
    EXPECT_LT(StartPos().x, UIStart::kStartButtonTargetX);
    EXPECT_FLOAT_EQ(StartPos().y, start0.y);
    EXPECT_LT(ArtPos().y, -300);
    EXPECT_GT(ArtPos().y, UIStart::kBackgroundTargetY);
    EXPECT_FLOAT_EQ(ArtPos().x, art0.x);

    SaveFile::Instance().SaveBestScore(42);
    // The mask is hidden and the best score raised to 42 by hand, so the restart has something to
    // restore. No frame runs between the dispatch and the checks, which means the title must be
    // reset within the dispatch itself.
    title().BackgroundMask->SetActive(false);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, E_AfterRestart);
    EXPECT_EQ(StartPos(), start0);
    EXPECT_EQ(ArtPos(), art0);
    EXPECT_TRUE(title().BackgroundMask->activeSelf());
    EXPECT_EQ(title().TextBest->text, "最好成绩: 42");
}

TEST_F(UIStartTest, EscPAndALostFocusPauseOnlyWhileTheBallIsInPlay) {
    Build();
    struct Row {
        E_Game_Processs state;
        const char* what;
        engine::FrameInput input;
        bool pauses;
    };
    engine::FrameInput esc, p, focus;
    esc.PressKey(engine::KeyCode::Escape);
    p.PressKey(engine::KeyCode::P);
    focus.focusLost = true;
    const Row rows[] = {
        {e_Before_Start, "Esc on the title", esc, false},   {e_On_Ball_Move, "Esc", esc, true},
        {e_On_Aim, "P", p, true},                           {e_OnAfterHitDiamond_Normal, "lost focus", focus, true},
        {e_Failed, "Esc during the failure", esc, false},   {E_AfterRestart, "P after a restart", p, false},
    };
    for (const Row& row : rows) {
        EC::Dispatch(MSG_GAME_PROCESS_CHANGE, row.state);
        FrameWith(row.input);
        EXPECT_EQ(engine::Time::timeScale() == 0, row.pauses) << row.what;
        EXPECT_EQ(screens.pause->gameObject().activeSelf(), row.pauses) << row.what;
        // Closes the pause before the next row. Otherwise a row such as Esc during the failure,
        // which expects no pause, would still find the time scale at 0 and the panel active from
        // the lost focus row before it.
        if (row.pauses) screens.pause->OnClickStartBtn();
    }
}
