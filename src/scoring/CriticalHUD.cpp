/*
 * Starts a banner on a qualifying critical hit and then keeps it beside the moving ball. The
 * handler only sets the flag, the progress and the text; Update does the placing, fading and
 * scaling. The listener is bound in Start and must be removed with the same binding on
 * destruction, since it holds a raw this.
 */
#include "scoring/CriticalHUD.h"

#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "powerups/BuffLogic.h"

void CriticalHUD::Start() {
    EC::AddListener(MSG_HIT_DATA, ECListener::Bind<&CriticalHUD::onHitThings>(this), E_Multi);
}

void CriticalHUD::OnDestroy() {
    EC::RemoveListener(MSG_HIT_DATA, ECListener::Bind<&CriticalHUD::onHitThings>(this));
}

void CriticalHUD::onHitThings(const ECPayload& o) {
    const HitType* hit = o.As<HitType>();
    if (!hit) return;
    if (!hit->Has(Hit_Type::E_CRILTICAL)) return;
    // During a buff the power bar gains nothing from the hit, so there is nothing to announce.
    if (!BuffLogic::Instance().HasNoBuff()) return;
    canShow = true;
    aNumber.SetNumByUpdate(0);
    if (tmp) tmp->text = "+10";
}

void CriticalHUD::Update() {
    if (!canShow) return;
    // Three advances a frame: position, alpha, scale.
    const float rise = PositionCurve.Evaluate(aNumber.NumByUpdate());
    // Looked up anew each frame, so the banner follows the ball. Without a ball or camera it keeps
    // its last position, but the fade and scale go on.
    const engine::Transform* ball = GameMain::Instance().MainBallTransform();
    engine::Camera* cam = engine::Camera::main();
    if (ball && cam) {
        engine::Vector3 screen = cam->WorldToScreenPoint(ball->position());
        engine::Vector2 canvas = engine::Canvas::ScreenToCanvas({screen.x, screen.y});
        transform().SetPosition({canvas.x, canvas.y + rise, 0});
    }
    const float alpha = ColorCurve.Evaluate(aNumber.NumByUpdate());
    if (tmp) {
        tmp->color.a = alpha;
        // Copied after the alpha is written, so the icon fades in step with the text.
        if (imgPower) imgPower->color = tmp->color;
    }
    const float scale = ScaleCurve.Evaluate(aNumber.NumByUpdate());
    transform().SetLocalScale(engine::Vector3::One() * scale);
}
