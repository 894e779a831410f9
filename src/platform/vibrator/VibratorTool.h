#pragma once
// VibratorTool: the desktop stand-in for the phone app's native vibrator class. Its one static
// method makes one pulse of the given length and strength and returns at once: here it rumbles
// the first connected game controller, with the phone's amplitude (1..255) scaled to the
// rumble's 0..1. Headless, or with no controller, it does nothing.
//
// The game reaches it the way it reaches a native class on the phone: it obtains a Handle once
// and calls the static method through it. Tests put a fake sink behind every handle to see each
// request that would reach the device. Main thread only; owns nothing.
#include <cstdint>
#include <functional>

class VibratorTool {
public:
    // The phone's strongest amplitude.
    static constexpr std::int32_t kMaxAmplitude = 255;

    // One pulse of `milliseconds` at `amplitude` (0..255). A pulse of no length or no strength
    // does nothing, as the phone refuses it.
    static void CVibrateOneShot(std::int64_t milliseconds, std::int32_t amplitude);

    // The rumble strength (0..1) for a phone amplitude; out-of-range amplitudes are clamped.
    [[nodiscard]] static float RumbleStrength(std::int32_t amplitude);

    // What the game holds instead of the native class: a way to call its static method.
    class Handle {
    public:
        [[nodiscard]] explicit operator bool() const { return call_ != nullptr; }
        // Calls the static method "CVibrateOneShot" with (64-bit duration, 32-bit amplitude).
        void CallStatic(std::int64_t milliseconds, std::int32_t amplitude) const {
            if (call_) call_(milliseconds, amplitude);
        }

    private:
        friend class VibratorTool;
        using OneShot = void (*)(std::int64_t, std::int32_t);
        OneShot call_ = nullptr;
    };

    // The handle to this class; always valid on the desktop.
    [[nodiscard]] static Handle Obtain();

    // Tests only: every pulse goes to `sink` instead of the controller; an empty sink restores
    // the controller.
    static void SetSinkForTests(std::function<void(std::int64_t, std::int32_t)> sink);
};
