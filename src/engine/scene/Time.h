#pragma once
// Frame time as the game reads it. Values are fixed for the whole frame; inside a fixed
// step, deltaTime reads the fixed step and time reads the fixed time. The real frame delta
// is clamped to maximumDeltaTime, then scaled. A new timeScale applies from the next frame.
namespace engine {

class Time {
public:
    static float time();
    // The same clock unrounded: as a 32-bit float, a clock that has run for an hour moves in
    // steps of a quarter of a millisecond, too coarse to compare differences of a few frames.
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are ignored
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    // The clock that real-time waits use: the wall clock in a window, the simulated clock
    // (advanced by each frame's real delta) in headless runs, so replays stay exact.
    static double realtimeSinceStartup();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: as fast as possible
};

}  // namespace engine
