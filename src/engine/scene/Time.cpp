/*
 * Advances the frame clock and serves its values to game code. BeginFrame moves the scaled and
 * unscaled times once, then repeated NextFixedStep calls let fixedTime catch up with time. The
 * getters read the installed clock, and some switch to the fixed values while inFixedStep is set.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/base/Installed.h"
#include "engine/scene/FrameClock.h"

namespace engine {
namespace {
FrameClock& C() { return Installed<FrameClock>::Get(); }
}  // namespace

// With timeScale 0.5 and maximumDeltaTime 0.1, a 0.3 s delta adds 0.3 to simulatedRealtime, 0.1 to
// unscaledTime and 0.05 to time.
void FrameClock::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    simulatedRealtime += realDelta;
    double clamped = std::min(realDelta, maximumDeltaTime);
    unscaledDeltaTime = clamped;
    unscaledTime += clamped;
    deltaTime = clamped * timeScale;
    time += deltaTime;
    ++frameCount;
}

// With a step of 0.02, time 0.05 and fixedTime 0 it returns true twice; the remaining 0.01 carries
// over to later frames.
bool FrameClock::NextFixedStep() {
    // A tolerance keeps a frame of exactly n steps from losing one to rounding.
    if (fixedTime + fixedDeltaTime <= time + 1e-9) {
        fixedTime += fixedDeltaTime;
        return true;
    }
    return false;
}

float Time::time() { return float(timeAsDouble()); }
double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return float(C().inFixedStep ? C().fixedDeltaTime : C().deltaTime); }
float Time::unscaledTime() { return float(C().unscaledTime); }
float Time::unscaledDeltaTime() { return float(C().inFixedStep ? C().fixedDeltaTime : C().unscaledDeltaTime); }
float Time::fixedTime() { return float(C().fixedTime); }
float Time::fixedDeltaTime() { return float(C().fixedDeltaTime); }
float Time::timeScale() { return float(C().timeScale); }
void Time::SetTimeScale(float scale) {
    if (scale >= 0) C().timeScale = scale;
}
float Time::maximumDeltaTime() { return float(C().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = std::max<double>(seconds, C().fixedDeltaTime); }
int Time::frameCount() { return C().frameCount; }
double Time::realtimeSinceStartup() { return C().Realtime(); }

int Application::targetFrameRate() { return C().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }

}  // namespace engine
