#pragma once
// PowerbarLogic: the power bar. Critical hits and power tool hits fill it from 0 to 1; when it is
// full it launches the pick-up drawn for this fill (the rocket or the aim pick-up) above the
// ball, and when that pick-up leaves the field (taken, flown out or drifted out) a new fill
// begins. While a buff is on, critical hits add nothing; tool hits always add.
//
// Owns its PowerbarData (one instance for its whole life; the change listener gets it every
// time) and the list of buff records now on, kept by identity until their off message. Points
// at the two pick-ups (wired in the scene). Sends no messages.
//
// A ComponentSingleton: the tools read CurrentPowerProgress() and the bar's display sets the
// one change listener. Listens from Start until destroyed; the pick-up callbacks it sets are
// left in place when it goes. Main thread only.
#include <functional>
#include <vector>

#include "core/BuffBase.h"
#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/E_Buff_Type.h"
#include "core/EnumClass.h"
#include "engine/scene/Ref.h"

class BuffObject;
class BuffRocket;
class BuffAim;

class PowerbarLogic : public ComponentSingleton<PowerbarLogic> {
public:
    class PowerbarData {
    public:
        [[nodiscard]] float ProgressValue() const { return progressValue; }
        void ProgressValue(float v) { progressValue = v; }
        [[nodiscard]] E_Buff_Type BuffType() const { return buffType; }
        void BuffType(E_Buff_Type t) { buffType = t; }

        float progressValue = 0;  // set to exactly 1 when the bar is full
        E_Buff_Type buffType = E_Buff_Type::E_NONE;
    };
    using PowerDataChange = std::function<void(const PowerbarData&)>;

    engine::Ref<BuffRocket> RocketBuff;
    engine::Ref<BuffAim> AimtBuff;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    PowerDataChange funcPowerDataChange;
    PowerbarData pData;
    std::vector<const BuffBase*> listPowerWillHandleBuff;
    // The aim pick-up's share of the draws, 0 to 1 (the settings file's powerbar.aimShare).
    // At 0, the given draw: every fill launches the rocket.
    float aimShare = 0;

    [[nodiscard]] float CurrentPowerProgress() const { return pData.progressValue; }
    // Replaces any earlier listener; an empty one means none.
    void AddProgressBarChangeListener(PowerDataChange act) { funcPowerDataChange = std::move(act); }

    void Start() override;
    void OnDestroy() override;

    // Event-center handlers; payloads of another kind are ignored.
    void GameProcessChange(const ECPayload& o);
    void BuffOn(const ECPayload& o);
    void BuffOff(const ECPayload& o);
    void onCriticalHit(const ECPayload& o);
    void onHitTools(const ECPayload& o);
    // The pick-ups' state-change callbacks.
    void OnRocketStateChange(BuffObject& buffObj);
    void OnAimStateChange(BuffObject& buffObj);

    // Starts a new fill: 0, a new draw, the listener told.
    void reRandomData();
    // Adds f to a fill of the drawn kind, launching its pick-up when full; the listener is told.
    void OnPlusPowerData(float f);

    // The kind a fill launches for a uniform draw r in [0, 1].
    [[nodiscard]] static E_Buff_Type DrawBuffType(float r, float aimShare);

private:
    void Notify();
};
