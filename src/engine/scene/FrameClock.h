#pragma once
// The engine's time state behind the Time accessors; advanced by the frame loop. One of
// the runtime's systems: Time reads the installed one.

namespace engine {

struct FrameClock {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    int frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    // The sum of the frames' real deltas: what real-time waits and realtimeSinceStartup read.
    double simulatedRealtime = 0;

    // Starts a frame with the real time that passed since the previous one.
    void BeginFrame(double realDelta);
    // True while another fixed step is due; advances fixedTime.
    bool NextFixedStep();
    double Realtime() const { return simulatedRealtime; }
};

}  // namespace engine
