#pragma once
// The one instance of an engine system that the running engine owns. The owner (the scene
// runtime, for the systems it holds) installs it for as long as it lives; the static
// facades the game calls (Time, Input, Random, Screen, ...) reach it through here. So a
// module serves the current runtime without seeing the runtime, and a fresh runtime means
// a fresh set of systems. Main thread only.
#include <cassert>

namespace engine {

template <class T>
class Installed {
public:
    static T& Get() {
        assert(instance_ && "no engine runtime: this system lives in SceneRuntime");
        return *instance_;
    }
    static T* Find() { return instance_; }
    static void Set(T* instance) { instance_ = instance; }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
