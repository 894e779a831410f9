#pragma once
// AndroidVibrationManager: the game's short haptic pulses (a light tick for a diamond hit, a
// stronger one for a critical or tool hit, a long full-strength one when the run fails). Every
// request is gated by the saved vibration switch, read at the moment of the request, and then
// passed on at once to the native VibratorTool; nothing is queued or merged.
//
// A ComponentSingleton reached with Instance(). It holds only the handle to the native class,
// obtained when it starts (or at the first request, if one comes before). Main thread only.
#include <cstdint>

#include "core/ComponentSingleton.h"
#include "platform/vibrator/VibratorTool.h"

using VibratorToolHandle = VibratorTool::Handle;

class AndroidVibrationManager : public ComponentSingleton<AndroidVibrationManager> {
public:
    // Pulses the game asks for (duration in milliseconds, amplitude 0..255).
    static constexpr std::int64_t kNormalHitMs = 1;
    static constexpr std::int32_t kNormalHitAmplitude = 80;
    static constexpr std::int64_t kCriticalHitMs = 5;  // also the power, word and bullet tools
    static constexpr std::int32_t kCriticalHitAmplitude = 150;
    static constexpr std::int64_t kFailedMs = 50;
    static constexpr std::int32_t kFailedAmplitude = 255;

    VibratorToolHandle VibratorTool;

    void Start() override;

    // One pulse, unless vibration is switched off.
    void CVibrateOneShot(std::int64_t milliseconds, std::int32_t cAmplitude);
};
