#include "fx/InvincibleHUD.h"

#include "core/GameMain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"

namespace {
// Seconds of curve time the word lives; it runs at twice the frame time, so about a second.
constexpr float kShowLength = 2;
constexpr float kPace = 2;
}  // namespace

void InvincibleHUD::SetShow(const std::string& str, engine::Color c) {
    if (!tmp) tmp = GetComponent<engine::Text>();
    if (tmp) {
        tmp->color = c;
        tmp->text = str;
    }
    t__ = 0;
    canShow = true;
    gameObject().SetActive(true);
    if (const engine::Transform* ball = GameMain::Instance().MainBallTransform()) cachePos = ball->position();
    Step();
}

void InvincibleHUD::Update() {
    if (canShow) Step();
}

void InvincibleHUD::Step() {
    if (t__ > kShowLength) {
        gameObject().SetActive(false);
        return;
    }
    t__ += kPace * engine::Time::deltaTime();
    if (engine::Camera* cam = engine::Camera::main()) {
        const float screenY = cam->WorldToScreenPoint(cachePos).y + PositionCurve.Evaluate(t__);
        // The curve and the ball's height are screen pixels; the element sits in canvas units.
        const engine::Vector2 canvasPoint = engine::Canvas::ScreenToCanvas({engine::Screen::width() / 2, screenY});
        if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(canvasPoint);
        else transform().SetLocalPosition({canvasPoint.x, canvasPoint.y, 0});
    }
    if (tmp) tmp->color.a = ColorCurve.Evaluate(t__);
}
