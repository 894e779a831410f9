// The screens as content builds them: the game's texts are there, every tappable control is a
// showing element on the "UI" layer (so a tap on it never fires the ball), and the panels start
// where the game expects them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameMain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "ui/ScreenSlide.h"
#include "ui/ScreensWorld.h"
#include "ui/UIEventListener.h"
#include "ui/UILookAD.h"
#include "ui/UIPause.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using engine::GameObject;

namespace {
class ScreensContentTest : public screens_test::ScreensWorld {};
}  // namespace

TEST_F(ScreensContentTest, CarriesTheGamesTextsAndPutsEveryControlOnTheUILayer) {
    Build();
    std::set<std::string> texts;
    for (engine::Text* t : rt.FindObjectsOfType<engine::Text>(/*includeInactive*/ true)) texts.insert(t->text);
    for (const char* expected : {"开始游戏", "最好成绩: 0", "音乐", "音效", "振动", "暂停", "继续", "分数:0",
                                 "新纪录!", "重新开始", "观看视频, 原地复活?", "观看", "放弃", "商店", "本游戏", "其他游戏", "关闭"})
        EXPECT_TRUE(texts.count(expected)) << expected;

    const std::vector<UIEventListener*> controls = rt.FindObjectsOfType<UIEventListener>(true);
    EXPECT_EQ(controls.size(), 18u)
        << "start, pause, three toggles, resume, restart, yes, no, store, this game, other game, close, "
           "the guide and about buttons, the guide's close, the about card's guide and close";
    for (UIEventListener* c : controls) {
        EXPECT_EQ(c->gameObject().layer(), engine::LayerMask::NameToLayer("UI")) << c->gameObject().name();
        auto* image = c->GetComponent<engine::Image>();
        EXPECT_TRUE(image && image->raycastTarget) << c->gameObject().name() << " takes taps";
    }

    // A tap on a title control is on the user interface, so it does not fire the ball.
    GameObject& game = GameObject::Create("Game");
    game.AddComponent<GameMain>();
    UIStart& title = *screens.start;
    for (GameObject* control : {&title.BtnStartListener->gameObject(), &title.BtnPause->gameObject(),
                                &title.BtnTapTapUI->gameObject()})
        EXPECT_TRUE(GameMain::Instance().IsTouchedUI(engine::Canvas::CanvasToScreen(control->transform().position())))
            << control->name();
    GameMain::ResetForTests();

    EXPECT_FALSE(screens.pause->gameObject().activeSelf());
    EXPECT_FALSE(screens.lookAd->gameObject().activeSelf());
    EXPECT_TRUE(screens.restart->gameObject().activeSelf());
    EXPECT_EQ(screens.restart->transform().position(), ScreenSlide::kOffScreen);
}
