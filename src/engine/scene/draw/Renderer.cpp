/*
 * Keeps a renderer registered with the current RenderSystem while it is enabled.
 */
#include "engine/scene/draw/Renderer.h"

#include "engine/scene/draw/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() { RenderSystem::Current().Register(*this); }
void Renderer::OnDisable() { RenderSystem::Current().Unregister(*this); }

}  // namespace engine
