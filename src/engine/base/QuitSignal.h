#pragma once
// Turns SIGINT and SIGTERM into a request to quit that the main loop sees at its next frame,
// so a game stopped from the terminal or by a supervisor still ends its frame, keeps what it
// writes (recordings, the summary, the log) and leaves like a closed window. A second signal
// of the same kind ends the process at once, for a game that no longer reaches its loop.
//
// Install from the main thread before other threads start. Requested and Which may be read on
// any thread.
namespace engine {

class QuitSignal {
public:
    static void Install();
    [[nodiscard]] static bool Requested();
    // The signal that asked to quit; 0 when none did.
    [[nodiscard]] static int Which();
    // "SIGINT" or "SIGTERM" for the signal that asked; empty when none did.
    [[nodiscard]] static const char* Name();
    // After everything is written: dies of the signal that asked (if one did), so a shell or a
    // supervisor sees how the game ended. Returns only when no signal asked.
    static void EndProcessAsAsked();
};

}  // namespace engine
