/*
 * Forwards named property reads and writes to the renderer behind the handle, which is looked up
 * again on each call. The values live in that renderer, so copies of a handle see each other's
 * changes.
 */
#include "engine/scene/draw/Material.h"

#include "engine/scene/draw/Renderer.h"

namespace engine {

Material::Material(Renderer& owner) : owner_(owner) {}

void Material::SetFloat(const std::string& name, float v) const {
    if (Renderer* r = owner_.Get()) r->SetFloat(name, v);
}
float Material::GetFloat(const std::string& name, float def) const {
    const Renderer* r = owner_.Get();
    return r ? r->GetFloat(name, def) : def;
}
void Material::SetColor(const std::string& name, Color c) const {
    if (Renderer* r = owner_.Get()) r->SetColor(name, c);
}
Color Material::GetColor(const std::string& name, Color def) const {
    const Renderer* r = owner_.Get();
    return r ? r->GetColor(name, def) : def;
}

}  // namespace engine
