#pragma once
// A component that records which callbacks ran, in order, into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace probe {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Cloneable<Probe> {
public:
    std::string tag = "p";
    std::function<void(Probe&)> onUpdate;  // optional extra work inside Update
    std::function<void(Probe&)> onFixedUpdate;
    std::function<void(Probe&)> onAwake;
    void Awake() override { Log("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override {
        Log("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) { Journal().push_back(tag + "." + what); }
};

// Builds "tag.Hook" entries for compact expectations.
inline std::vector<std::string> Seq(std::initializer_list<const char*> items) { return {items.begin(), items.end()}; }

}  // namespace probe
