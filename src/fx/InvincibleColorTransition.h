#pragma once
// InvincibleColorTransition: the glow over the invincible ball. A sprite whose alpha follows
// ColorCurve while the ball is invincible; once told to flash it runs on for FlashOverTime
// seconds and then hides itself. It carries no rule: the ball decides when to call it.
//
// Lives on its own object (a child of the ball), which it activates and deactivates itself.
// Points at the sprite renderer on that object (looked up at Start). Listens to
// MSG_GAME_PROCESS_CHANGE from Start until destroyed (a failure hides the glow at once).
// Main thread only.
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/SpriteRenderer.h"

class InvincibleColorTransition : public engine::Cloneable<InvincibleColorTransition> {
public:
    // Shows the glow from the start of its curve, with no end until StartFlsah.
    void StartTrans();
    // Starts the end: the glow runs FlashOverTime more seconds, at three times its pace.
    void StartFlsah();

    void GameProcessChange(const ECPayload& o);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Curve ColorCurve;
    engine::Color ColorT{1, 1, 1, 1};
    engine::Ref<engine::SpriteRenderer> spr;
    bool canStart = false;
    float FlashOverTime = 4;
    bool isStartFlash = false;
    float t__ = 0;
    float speed = 1;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
};
