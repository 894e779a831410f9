#pragma once
// Base of everything drawn in the world. Renderers are drawn back to front by sorting
// order (then by the order they were enabled in). Named material properties let content
// tint or darken a renderer without knowing its kind.
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/draw/Material.h"
#include "engine/scene/draw/RenderContext.h"

namespace engine {

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = Color::White();

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float def = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? def : it->second;
    }
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name, Color def = Color::White()) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? def : it->second;
    }

    // This renderer's material instance: a handle on the properties above.
    Material material() { return Material(*this); }

    void OnEnable() override;
    void OnDisable() override;
    virtual void Draw(RenderContext& ctx) = 0;

private:
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, Color> colors_;
};

}  // namespace engine
