/*
 * Shows a score text at the spot of a hit and animates it until its timer runs out. SetScore
 * resets text, progress, position and timer, and activates the object before the first step.
 */
#include "scoring/HUD.h"

#include <string>

#include "core/GameMain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"

void HUD::SetScore(std::int32_t score) {
    if (tmp) tmp->text = "+" + std::to_string(score);
    aNumber.speed = kProgressSpeed;
    aNumber.SetNumByUpdate(0);
    // Stored once, so the banner stays at the hit while the ball moves on.
    if (const engine::Transform* ball = GameMain::Instance().MainBallTransform()) cacheBallPos = ball->position();
    gameObject().SetActive(true);
    // Two reads at speed 0.5 add about 1 per second, so the curves end after about 1 s and hold
    // for the last 0.5 s.
    destroyTimer = kShowSeconds;
    StepBanner();
}

bool HUD::IsShow() const { return gameObject().activeSelf(); }

void HUD::StepBanner() {
    destroyTimer -= engine::Time::deltaTime();
    // Inactive is free: HUDScoreLogic may hand the banner the next hit.
    if (destroyTimer < 0) gameObject().SetActive(false);

    // The reads below advance the progress: two per frame set the banner's real speed.
    const float rise = PositionCurve.Evaluate(aNumber.NumByUpdate());
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vector3 screen = cam->WorldToScreenPoint(cacheBallPos);
        engine::Vector2 canvas = engine::Canvas::ScreenToCanvas({screen.x, screen.y});
        transform().SetPosition({canvas.x, canvas.y + rise, 0});
    }
    const float alpha = ColorCurve.Evaluate(aNumber.NumByUpdate());
    if (tmp) tmp->color.a = alpha;
}
