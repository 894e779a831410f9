// The assembled game scene points every reference one builder takes from another at the object
// it is meant for: nothing was copied before the builder that makes it had run. And the hit
// sound, which hangs on one of them, plays for a real hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayField.h"
#include "core/GameMain.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/audio/AudioSource.h"
#include "engine/scene/ui/Canvas.h"
#include "flow/ReStartLogic.h"
#include "fx/InvincibleHUD.h"
#include "fx/SoundLogic.h"
#include "level/DiamondNeedEat.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "play/CameraMoveLogic.h"
#include "play/SideCollider.h"
#include "support/GameDriver.h"
#include "ui/UILookAD.h"
#include "ui/UINotificationPanel.h"

using engine::GameObject;
using support::GameDriver;

namespace {

// Walks up the parent chain from child and compares object addresses, so any depth of nesting
// counts. The walk starts at the parent, so an object is not under itself, and a null on either
// side gives false instead of a crash.
bool Under(const GameObject* child, const GameObject* ancestor) {
    if (!child || !ancestor) return false;
    for (const engine::Transform* t = child->transform().parent(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

}  // namespace

// Takes the found objects as the truth and compares addresses with them, so a reference to a
// different object of the same type fails just as an empty one does.
TEST(SceneWiring, EveryReferenceBetweenBuildersIsSetOnceTheSceneIsBuilt) {
    engine::LogCapture quiet;
    GameDriver game;
    game.Frames(1);
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    Ball* ball = game.Find<Ball>();
    ASSERT_NE(ball, nullptr);
    const GameObject* ballObj = &ball->gameObject();
    CameraMoveLogic* camera = game.Find<CameraMoveLogic>();
    SideCollider* side = game.Find<SideCollider>();
    AimOperate* aim = game.Find<AimOperate>();
    ReStartLogic* failure = game.Find<ReStartLogic>();
    // The table below dereferences all four, so a missing one has to end the test here.
    ASSERT_TRUE(camera && side && aim && failure);
    // Inactive objects are counted too. Exactly one match is what lets front() below stand for the
    // template.
    std::vector<DiamondNeedEat*> diamonds = rt.FindObjectsOfType<DiamondNeedEat>(/*includeInactive*/ true);
    ASSERT_EQ(diamonds.size(), 1u) << "the template, before the first run";
    // A scene can hold several canvases, so the one wanted is picked by its object's name.
    engine::Canvas* canvas = nullptr;
    for (engine::Canvas* c : rt.FindObjectsOfType<engine::Canvas>())
        if (c->gameObject().name() == "Canvas") canvas = c;
    ASSERT_NE(canvas, nullptr);

    // Each condition is evaluated while the table is built, before the run starts. The last row
    // tests InvincibleHUDTrans before going through it, so an unset reference becomes a failed
    // row.
    struct Row {
        const char* what;
        bool set;
    } rows[] = {
        {"GameMain.MainBall", GameMain::Instance().MainBall.Get() == ball},
        {"SoundLogic.BallMain", SoundLogic::Instance().BallMain.Get() == ballObj},
        {"CameraMoveLogic.Ball", camera->Ball.Get() == ballObj},
        {"CameraMoveLogic.SideColliders",
         std::any_of(camera->SideColliders.begin(), camera->SideColliders.end(),
                     [&](const engine::Ref<GameObject>& o) { return o.Get() == &side->gameObject(); })},
        {"AimOperate.Ball", aim->Ball.Get() == ballObj},
        {"AimOperate.BMove", aim->BMove.Get() == ball},
        {"AimOperate.AimLine", aim->AimLine && Under(aim->AimLine.Get(), ballObj)},
        {"the diamond template's Ball", diamonds.front()->Ball.Get() == ballObj},
        {"ReStartLogic.BallObj", failure->BallObj.Get() == ball},
        {"ReStartLogic.LookAdUI", failure->LookAdUI.Get() == game.Find<UILookAD>(true)},
        {"ReStartLogic.Panel", failure->Panel.Get() == game.Find<UINotificationPanel>(true)},
        {"the ball's floating word on the canvas",
         ball->InvincibleHUDTrans && Under(&ball->InvincibleHUDTrans->gameObject(), &canvas->gameObject())},
    };
    // EXPECT lets the loop go on, so one run names every reference that is wrong.
    for (const Row& row : rows) EXPECT_TRUE(row.set) << row.what;

    // The run's diamonds, copied from the template, point at the same ball.
    ASSERT_TRUE(game.StartRun());
    for (DiamondNeedEat* d : rt.FindObjectsOfType<DiamondNeedEat>()) EXPECT_EQ(d->Ball.Get(), ballObj);
}

// A real hit of a diamond plays the hit sound where the ball is.
TEST(SceneWiring, ADiamondHitPlaysTheHitSoundAtTheBall) {
    // Declared before the game and so destroyed after it, which keeps the capture in place during
    // the game's teardown.
    engine::LogCapture quiet;
    GameDriver game;
    game.Frames(5);
    ASSERT_TRUE(game.StartRun());
    game.Frames(60);
    e2e::ClearField();
    Ball* ball = game.Find<Ball>();
    AimOperate* aim = game.Find<AimOperate>();
    // The diamond goes 2 units straight above this point and the aim is fixed at 90 degrees, so
    // the flight is vertical and x stays the same.
    const engine::Vector3 rest = ball->transform().position();
    ASSERT_NE(e2e::PlaceDiamond(rest + engine::Vector3{0, 2, 0}), nullptr);
    e2e::FixAim(*aim, 90);
    game.Frames(2);
    game.Tap(e2e::FieldPoint(), 0);
    GameObject* sound = nullptr;
    // The predicate stores what it finds in sound, so the pointer used below comes from the poll
    // that succeeded.
    ASSERT_TRUE(game.Until(
        [&] {
            sound = GameObject::Find("HitAudio");
            return sound != nullptr;
        },
        60))
        << "no hit sound";
    auto* source = sound->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, SoundLogic::Instance().HitAudioClip);
    // The vertical flight allows a tight bound on x. The bound on y is wider, 0.3 units, because y
    // is the axis the ball travels along.
    EXPECT_NEAR(sound->transform().position().x, ball->transform().position().x, 1e-3);
    EXPECT_NEAR(sound->transform().position().y, ball->transform().position().y, 0.3);
}
