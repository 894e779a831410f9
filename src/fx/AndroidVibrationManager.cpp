#include "fx/AndroidVibrationManager.h"

#include "core/Settings.h"

void AndroidVibrationManager::Start() { VibratorTool = ::VibratorTool::Obtain(); }

void AndroidVibrationManager::CVibrateOneShot(std::int64_t milliseconds, std::int32_t cAmplitude) {
    if (!Settings::Instance().GetVirabriation()) return;
    // A manager made on demand by the first request has not started yet; that request must
    // not be lost.
    if (!VibratorTool) VibratorTool = ::VibratorTool::Obtain();
    VibratorTool.CallStatic(milliseconds, cAmplitude);
}
