#pragma once
// BackgroundColorLogic: the play-field background's tint and its darkening around the ball.
// After every hit it picks a new random target tint; every frame it eases the tint written to
// the background's material towards that target and tells the material, smoothly, where the
// ball is on the screen. It carries no rule of the game.
//
// Sits on the background's object. Points at that object's sprite renderer and its material
// instance (looked up at Start); reaches the ball through GameMain and the camera through
// Camera::main, and does nothing of what needs one while it is missing. Listens to
// MSG_GAME_PROCESS_CHANGE from Start until destroyed. Main thread only.
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/Material.h"
#include "engine/scene/draw/SpriteRenderer.h"

class BackgroundColorLogic : public engine::Cloneable<BackgroundColorLogic> {
public:
    // The material properties the background's shader reads.
    static constexpr const char* kDarkXProperty = "_DarkColorRatioA";  // float, viewport x
    static constexpr const char* kDarkYProperty = "_DarkColorRatioB";  // float, viewport y
    static constexpr const char* kTintProperty = "_Color2";            // colour

    engine::Material gradualMat;
    engine::Ref<engine::SpriteRenderer> spRenderer;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    float darkRatioY = 0;
    float darkRatioX = 0;
    float targetBackgroundColorR = 0;
    float targetBackgroundColorG = 0.76f;
    float targetBackgroundColorB = 1;
    engine::Color colorLerpTarget{1, 1, 1, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Listener of MSG_GAME_PROCESS_CHANGE: keeps the state; a hit's end picks a new target tint.
    void GameProcessChange(const ECPayload& o);
};
