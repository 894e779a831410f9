// The floating word over the ball: it takes the text and colour, starts at the ball's height
// in the middle of the screen, rises and fades along its curves, and hides after about a
// second; shown again it restarts from where the ball is then.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "core/GameMain.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "fx/InvincibleHUD.h"
#include "play/Ball.h"

namespace {

class InvincibleHUDTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    InvincibleHUDTest() {
        EC::ResetForTests();
        GameMain::ResetForTests();
        auto& cam = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
        cam.orthographicSize = 5;
        engine::GameObject& game = engine::GameObject::Create("Game");
        game.AddComponent<GameMain>().MainBall = &ballObject.AddComponent<Ball>();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& word = engine::GameObject::Create("Word", &canvas.transform());
        word.AddComponent<engine::RectTransform>();
        text = &word.AddComponent<engine::Text>();
        hud = &word.AddComponent<InvincibleHUD>();
        hud->PositionCurve = engine::Curve::Linear(0, 0, 4, 400);  // 100 pixels per curve second
        hud->ColorCurve = engine::Curve::Linear(0, 1, 4, -1);
        word.SetActive(false);
        rt.Frame(kFrame);
    }
    ~InvincibleHUDTest() override {
        EC::ResetForTests();
        GameMain::ResetForTests();
    }
    engine::Vector2 Where() const { return hud->GetComponent<engine::RectTransform>()->anchoredPosition(); }

    engine::SceneRuntime rt;
    engine::GameObject& ballObject = engine::GameObject::Create("Ball");
    engine::Text* text = nullptr;
    InvincibleHUD* hud = nullptr;
};

}  // namespace

TEST_F(InvincibleHUDTest, RisesFromTheBallFadesAndHides) {
    ballObject.transform().SetPosition({1.5f, -2.5f, 0});  // a quarter of the view height
    hud->SetShow("重生", {0, 1, 0, 1});
    EXPECT_TRUE(hud->gameObject().activeSelf());
    EXPECT_EQ(text->text, "重生");
    // One step at once (half a curve second): canvas units are twice the pixels here.
    EXPECT_FLOAT_EQ(Where().x, 540);
    EXPECT_FLOAT_EQ(Where().y, (240 + 50) * 2);
    EXPECT_FLOAT_EQ(text->color.a, 0.75f);
    EXPECT_EQ(text->color.g, 1);

    rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(Where().y, (240 + 100) * 2);
    for (int i = 0; i < 3; ++i) rt.Frame(kFrame);
    EXPECT_TRUE(hud->gameObject().activeSelf());
    rt.Frame(kFrame);  // past two curve seconds: gone
    EXPECT_FALSE(hud->gameObject().activeSelf());

    // Shown again, from the ball's new place, in a new colour.
    ballObject.transform().SetPosition({0, 0, 0});
    hud->SetShow("无敌", {1, 0, 0, 1});
    EXPECT_TRUE(hud->gameObject().activeSelf());
    EXPECT_EQ(text->text, "无敌");
    EXPECT_EQ(text->color.r, 1);
    EXPECT_EQ(text->color.g, 0);
    EXPECT_FLOAT_EQ(Where().y, (480 + 50) * 2);
}
