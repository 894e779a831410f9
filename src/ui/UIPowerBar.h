#pragma once
// UIPowerBar: the power bar on screen. While no buff runs it shows the bar's fill with the icon
// of the pick-up the fill will launch, a hint while the bar is empty, and a pulse while it is
// full; while a buff runs the same place drains with what is left of the buff.
//
// Lives on a HUD element; points at its texts, images and backing through Refs, wired by the
// scene; keeps the running buff records by identity until their off message (never owns them).
// Registers as the power bar's one change listener and listens to the buff and process messages
// from Start until destroyed. Main thread only.
#include <cstdint>
#include <vector>

#include "core/BuffBase.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "powerups/PowerbarLogic.h"
#include "ui/ScaleCurve.h"

class UIPowerBar : public engine::Cloneable<UIPowerBar> {
public:
    engine::Ref<engine::Text> TextPowerProgress;
    engine::Ref<engine::Text> TextTips;
    engine::Ref<engine::Image> ImagePorgressPower;
    engine::Ref<engine::Image> ImageProgressBuffPeriod;
    engine::Ref<engine::Image> ImageAim;
    engine::Ref<engine::Image> ImageRocket;
    engine::Ref<engine::Image> ImageBigger;
    std::vector<const BuffBase*> listUIPowerBuff;
    engine::Ref<engine::Image> BackColumn;
    std::int32_t need = 0;
    engine::Ref<ScaleCurve> scaleCurve;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;

    static constexpr float kDimBacking = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PorgressBarDataChange(const PowerbarLogic::PowerbarData& pData);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);
    void GameProcessChange(const ECPayload& o);

private:
    // Cross-fades the backing's opacity from where it is now to `alpha` over kFadeSeconds.
    void FadeBacking(float alpha);
    void ShowBarView();
    void ShowIconOf(E_Buff_Type type);

    float fadeFrom_ = kDimBacking;
    float fadeTo_ = kDimBacking;
    float fadeLeft_ = 0;  // seconds of game time
};
