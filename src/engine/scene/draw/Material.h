#pragma once
// A renderer's own material instance: the named float and colour properties its drawing reads
// (a background shader's tint and darkening). A handle, not an owner: it points at the
// renderer whose properties it is and reads as absent once that renderer is gone, when sets do
// nothing and gets answer their defaults. Main thread only, like every renderer.
#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer;

class Material {
public:
    Material() = default;
    explicit Material(Renderer& owner);

    explicit operator bool() const { return static_cast<bool>(owner_); }
    Renderer* renderer() const { return owner_.Get(); }

    void SetFloat(const std::string& name, float v) const;
    float GetFloat(const std::string& name, float def = 0) const;
    void SetColor(const std::string& name, Color c) const;
    Color GetColor(const std::string& name, Color def = Color::White()) const;

private:
    Ref<Renderer> owner_;
};

}  // namespace engine
