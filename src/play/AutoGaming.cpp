#include "play/AutoGaming.h"

#include "core/EC.h"
#include "core/SceneObjectBase.h"
#include "engine/base/Log.h"
#include "level/SceneObjectCreator.h"
#include "play/Ball.h"

void AutoGaming::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AutoGaming::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND, ECPlainListener::Bind<&AutoGaming::onSideObstacleEatDiamond>(this),
                    E_Multi);
    OnShot();
}

void AutoGaming::OnDestroy() { RemoveListeners(); }

void AutoGaming::StopMove() { RemoveListeners(); }

void AutoGaming::RemoveListeners() {
    // Removing what is no longer registered does nothing, so StopMove followed by the
    // destruction is harmless.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AutoGaming::GameProcessChange>(this));
    EC::RemoveListener(MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND,
                       ECPlainListener::Bind<&AutoGaming::onSideObstacleEatDiamond>(this));
}

void AutoGaming::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_OnAfterHitDiamond_Normal) OnShot();
}

void AutoGaming::onSideObstacleEatDiamond() {
    // The border may have taken the very diamond the ball was flying at.
    OnShot();
    engine::Log::Error("!!!", engine::LogTag::NotAnError);
}

void AutoGaming::OnShot() {
    auto& diamonds = SceneObjectCreator::Instance().GetAllRunDiamondAfterSort();
    ListRunTimeDiamond = &diamonds;

    // The lowest one still in play: a diamond being recycled (inactive for the moment) is
    // passed over like one already destroyed.
    SceneObjectBase* target = nullptr;
    for (const auto& d : diamonds) {
        SceneObjectBase* candidate = d.Get();
        if (candidate && candidate->gameObject().activeInHierarchy()) {
            target = candidate;
            break;
        }
    }
    Ball* ball = GetComponent<Ball>();
    if (!target || !ball) return;

    engine::Vector3 b = ball->transform().position();
    engine::Vector3 d = target->transform().position();
    ball->SetSpeedVector({d.x - b.x, d.y - b.y});
    ball->SetBallState(E_Ball_State::E_Auto_Move);
}
