/*
 * Shows the power gained from a hit tool as a text that rises above it. The hit handler stores the
 * tool and the number; FixedUpdate then moves and fades the text until the progress reaches 1, and
 * resets for the next hit. Game process messages only update the stored state.
 */
#include "scoring/PowerToolHUD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EC.h"
#include "core/ToolObjectData.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"

void PowerToolHUD::Start() {
    tmp = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerToolHUD::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerToolHUD::onHitTools>(this), E_Multi);
    aNumber.SetAddSpeed(kSpeed);
    canShow = false;
}

void PowerToolHUD::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&PowerToolHUD::GameProcessChange>(this));
    EC::RemoveListener(MSG_HIT_TOOLS, ECListener::Bind<&PowerToolHUD::onHitTools>(this));
}

void PowerToolHUD::GameProcessChange(const ECPayload& o) {
    if (o.IsProcess()) eStateNow = o.Process();
}

void PowerToolHUD::onHitTools(const ECPayload& o) {
    const PowerToolData* hit = o.As<PowerToolData>();
    if (!hit) return;
    canShow = true;
    // Rounds down to whole percent: a power value of 0.256 shows "+25".
    powerToolObj = hit->ToolObject();
    // The progress is kept: a hit during the rise carries it on.
    if (engine::Text* t = tmp.Get())
        t->text = "+" + std::to_string(static_cast<int>(std::floor(hit->PowerValue() * 100.0f)));
}

void PowerToolHUD::FixedUpdate() {
    engine::Text* text = tmp.Get();
    const engine::GameObject* tool = powerToolObj.Get();
    if (!canShow || !tool) {
        // Alpha 0 hides the text while the object stays active, so its fixed steps keep running.
        if (text) text->color.a = 0;
        return;
    }
    // Steps the field directly by fixed time; NumByUpdate would add the frame time instead.
    if (aNumber.numByUpdate < 1)
        aNumber.numByUpdate = std::min(1.0f, aNumber.numByUpdate + engine::Time::fixedDeltaTime() * kSpeed);
    const float progress = aNumber.numByUpdate;
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(tool->transform().position());
        const engine::Vector2 canvas = engine::Canvas::ScreenToCanvas({screen.x, screen.y});
        transform().SetPosition({canvas.x, canvas.y + PositionCurve.Evaluate(progress), 0});
    }
    if (text) text->color.a = ColorCurve.Evaluate(progress);
    // The exact comparison works because std::min returns the literal 1.0f at the cap. The last
    // curve values are shown for this step, and the next one hides the text.
    if (progress == 1) {
        canShow = false;
        aNumber.numByUpdate = 0;
    }
}
