#include "engine/scene/draw/Renderer.h"

#include "engine/scene/draw/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() { RenderSystem::Register(*this); }
void Renderer::OnDisable() { RenderSystem::Unregister(*this); }

}  // namespace engine
