#pragma once
// Hand-made situations on the assembled game's play field: a fixed aim, the field cleared of
// every diamond and obstacle but the ones a test places, shots on a tap of the field, and a
// probe that counts the ball's flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EC.h"
#include "core/EnumClass.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/ui/Canvas.h"
#include "level/DiamondNeedEat.h"
#include "level/ObstacleLogic.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "support/GameDriver.h"

namespace e2e {

// Counts the frames in which the ball flew (each sends e_On_Ball_Move) while it is alive.
struct FlightProbe {
    int flights = 0;
    FlightProbe() { EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&FlightProbe::On>(this), E_Multi); }
    ~FlightProbe() { EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&FlightProbe::On>(this)); }
    FlightProbe(const FlightProbe&) = delete;
    FlightProbe& operator=(const FlightProbe&) = delete;
    void On(const ECPayload& o) {
        if (o.IsProcess() && o.Process() == EnumClass::e_On_Ball_Move) ++flights;
    }
};

// A screen point over the middle of the play field, where no screen of a run has a control.
inline engine::Vector2 FieldPoint() { return engine::Canvas::CanvasToScreen({540, 900}); }

// The aim line stops swinging and points at `degrees` (0: right, 90: up) from the next step on.
inline void FixAim(AimOperate& aim, float degrees) { aim.AimTowards = engine::Curve{{engine::Keyframe{0, degrees}}}; }

// Every diamond of the run far off to the side, in a column nothing reaches, and every
// obstacle group hidden: the field is empty until a test places something.
inline void ClearField() {
    engine::SceneRuntime& rt = engine::SceneRuntime::Current();
    float y = 0;
    for (DiamondNeedEat* d : rt.FindObjectsOfType<DiamondNeedEat>()) {
        d->transform().SetPosition({60, y, 0});
        y += 3;
    }
    for (ObstacleLogic* logic : rt.FindObjectsOfType<ObstacleLogic>())
        for (const auto& group : logic->ListAllWillShowObstacle)
            if (engine::GameObject* g = group.Get()) g->SetActive(false);
}

// The run's copies of a tool, without the templates they are copied from.
template <class T>
std::vector<T*> RunCopies() {
    std::vector<T*> out;
    for (T* t : engine::SceneRuntime::Current().FindObjectsOfType<T>(true))
        if (t->gameObject().name().find("Template") == std::string::npos) out.push_back(t);
    return out;
}

// One diamond of the run, put at `at` (world units).
inline DiamondNeedEat* PlaceDiamond(engine::Vector3 at) {
    std::vector<DiamondNeedEat*> all = engine::SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>();
    if (all.empty()) return nullptr;
    all.front()->transform().SetPosition(at);
    return all.front();
}

// Fires the resting ball to the right, into the border: the run fails with the score it has.
inline bool FailRun(support::GameDriver& game) {
    AimOperate* aim = game.Find<AimOperate>();
    if (!aim) return false;
    FixAim(*aim, 0);
    game.Frames(1);
    game.Tap(FieldPoint());
    return game.Until([&] { return aim->eGameState >= EnumClass::e_Failed; }, 600);
}

}  // namespace e2e
