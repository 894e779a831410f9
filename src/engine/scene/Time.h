#pragma once
// Frame time as the game reads it. Values are fixed for the whole frame; inside a fixed
// step, deltaTime reads the fixed step and time reads the fixed time. The real frame delta
// is clamped to maximumDeltaTime, then scaled. A new timeScale applies from the next frame.
// They read the clock of the running scene runtime.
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
    // The clock that real-time waits use: the sum of the real deltas the frames ran on (the
    // measured ones, unless the engine's frame hook gave others), never the wall clock itself.
    // In a window it so follows the wall clock a frame at a time, from the first frame;
    // headless it moves 1/60 s a frame, and a replay moves it by the recorded deltas, so a run
    // depends only on its deltas and input and replays stay exact.
    static double realtimeSinceStartup();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: as fast as possible
};

}  // namespace engine
