/*
 * Eases the background's tint and dark spot through values kept between frames. The message
 * handler stores the state and, after a normal hit, new target channels; it never touches the
 * material. Update does the writing, and does nothing if Start found no sprite, since the material
 * handle then stays empty.
 */
#include "fx/BackgroundColorLogic.h"

#include "core/EC.h"
#include "core/GameMain.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/draw/Camera.h"

void BackgroundColorLogic::Start() {
    if (engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        spRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        gradualMat = sprite->material();
    }
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BackgroundColorLogic::GameProcessChange>(this), E_Multi);
}

void BackgroundColorLogic::OnDestroy() {
    // Binds the same method and object as Start did, so the bus stops calling this component once
    // it is gone.
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BackgroundColorLogic::GameProcessChange>(this));
}

void BackgroundColorLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState != EnumClass::e_OnAfterHitDiamond_Normal) return;
    // Three draws in this order: a recorded run replays the same tints.
    targetBackgroundColorR = engine::Random::Range(0.1f, 0.9f);
    targetBackgroundColorG = engine::Random::Range(0.1f, 0.9f);
    targetBackgroundColorB = engine::Random::Range(0.1f, 0.9f);
}

void BackgroundColorLogic::Update() {
    if (!gradualMat) return;
    const float dt = engine::Time::deltaTime();
    // Shares of the remaining distance covered this frame: at dt 0.02, k is 0.1 and m 0.02. The
    // clamp makes a long frame land on the target instead of passing it: dt 0.5 would give k 2.5.
    const float k = engine::Mathf::Clamp(5 * dt, 0, 1);
    const float m = engine::Mathf::Clamp(dt, 0, 1);

    const engine::Transform* ball = GameMain::Instance().MainBallTransform();
    if (const engine::Camera* cam = engine::Camera::main(); ball && cam) {
        const engine::Vector3 viewport = cam->WorldToViewportPoint(ball->position());
        darkRatioY += (viewport.y - darkRatioY) * k;
        gradualMat.SetFloat(kDarkYProperty, darkRatioY);
        darkRatioX += (viewport.x - darkRatioX) * k;
        gradualMat.SetFloat(kDarkXProperty, darkRatioX);
    }

    // The tint is read back from the material, so easing continues from whatever it holds. Red 0.5
    // heading for 0.9 with m 0.02 becomes 0.508; alpha heads for 1.
    const engine::Color c = gradualMat.GetColor(kTintProperty);
    colorLerpTarget = {c.r + (targetBackgroundColorR - c.r) * m, c.g + (targetBackgroundColorG - c.g) * m,
                       c.b + (targetBackgroundColorB - c.b) * m, c.a + (1 - c.a) * m};
    gradualMat.SetColor(kTintProperty, colorLerpTarget);
}
