#pragma once
// AutoGaming: the rocket's autopilot. While attached to the ball (the ball adds it when the
// rocket buff starts and destroys it when the buff ends) it aims the ball at the lowest diamond
// in play and sets it auto-moving: when it starts, after every stop that follows a hit, and at
// once when a side border has taken a diamond (possibly the target), logging "!!!".
//
// Sits on the ball's object. Points at the creator's own list of diamonds (the creator lives
// for the whole program); reads it only while aiming. Listens to MSG_GAME_PROCESS_CHANGE and,
// in the plain form, MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND from Start until StopMove or its
// destruction. Main thread only.
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SceneObjectBase;

class AutoGaming : public engine::Cloneable<AutoGaming> {
public:
    const std::vector<engine::Ref<SceneObjectBase>>* ListRunTimeDiamond = nullptr;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;

    void Start() override;
    void OnDestroy() override;

    // Aims the ball at the lowest diamond in play and sets it auto-moving; with no diamond the
    // ball keeps its state and direction.
    void OnShot();
    // Stops listening; the ball then destroys this component.
    void StopMove();

    void GameProcessChange(const ECPayload& o);
    void onSideObstacleEatDiamond();

private:
    void RemoveListeners();
};
