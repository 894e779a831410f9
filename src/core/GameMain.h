#pragma once
// GameMain: the main game component. It holds the player's ball for the code that needs it,
// has the play field built when the start button has been pressed, tells the aiming code
// whether a touch landed on the user interface, and carries the camera's height above the ball.
//
// Keeps its copy of the run's state like every listener of MSG_GAME_PROCESS_CHANGE; it listens
// from Start until it is destroyed. It only points at the ball (set in the scene, never changed
// by code). A ComponentSingleton: the scene places it, everyone else reads Instance(). Main
// thread only.
#include <functional>

#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
class Ball;

class GameMain : public ComponentSingleton<GameMain> {
public:
    // Height of the camera's resting point above the ball, in world units.
    static constexpr float BALL_POS_Y_NUM = 2.2f;

    // The scene object creator's first creation (its CreateThingsFirst): builds the run's
    // diamonds and tools and, as its last step, sends e_After_Start. Called on
    // e_On_StartButtonTransition. The creator sits in a layer above this one, so content sets
    // this when it builds the scene; while it is empty, pressing start builds nothing.
    static inline std::function<void()> CreatorCreateThingsFirst;

    engine::Ref<Ball> MainBall;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;

    // Where the ball is, for the layers below the ball's own: null without a ball.
    [[nodiscard]] engine::Transform* MainBallTransform() const;

    void Start() override;
    void OnDestroy() override;

    // Listener of MSG_GAME_PROCESS_CHANGE: keeps the state; ignores payloads that are no state.
    void GameProcessChange(const ECPayload& o);

    // True when a showing (active in the hierarchy) element of the layer "UI" is under the
    // point (screen pixels), whatever hidden or other-layer elements lie above it: a hidden
    // overlay on top must not turn a tap on a button into a shot.
    [[nodiscard]] bool IsTouchedUI(engine::Vector2 screenPosition) const;
    // True when this frame's press arrived over a showing "UI" element, judged before any
    // click handler ran: a click within one frame on a button that hides its panel (resume)
    // leaves nothing under the pointer by the time the aiming code looks, yet was a tap on
    // the user interface.
    [[nodiscard]] bool IsPressOnUI() const;
};
