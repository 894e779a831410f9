#pragma once
// RenderBackend drawing through an SDL_Renderer into an SdlWindow: the accelerated
// renderer when there is one, SDL's software renderer otherwise. The view is letterboxed
// with an SDL viewport, so everything drawn is in view pixels and the bars stay black.
// Owns the renderer, the font, the textures it creates and the text cache; the window it
// was made for must outlive it. Main thread only.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/TextCache.h"

namespace engine {

struct RenderSettings {
    std::string fontPath = Font::kDefaultPath;
    bool vsync = true;
    // Skips the accelerated renderer.
    bool software = false;
    TextCacheLimits textCache;
};

class SdlRenderBackend final : public RenderBackend {
public:
    // Null when the font or the renderer cannot be made; `error` then holds a one-line
    // reason (a missing font names its Debian package), which has also been logged.
    static std::unique_ptr<SdlRenderBackend> Create(SdlWindow& window, const RenderSettings& settings,
                                                    std::string& error);
    ~SdlRenderBackend() override;

    Vector2 ViewSize() const override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices,
                      TextureId texture = 0) override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb, bool smooth) override;
    void DestroyTexture(TextureId texture) override;
    Vector2 MeasureText(std::string_view utf8, float pixelSize) override;
    void DrawText(std::string_view utf8, float pixelSize, Vector2 anchor, Color color, TextAlign align,
                  float rotationDegrees = 0, float scale = 1) override;
    void SetClip(Vector2 topLeft, Vector2 size) override;
    void ClearClip() override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    // SDL's name for the renderer in use ("opengl", "software", ...).
    std::string RendererName() const;
    const TextCache& Texts() const { return *texts_; }

private:
    SdlRenderBackend() = default;
    Letterbox CurrentView() const;
    void Submit(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Font> font_;
    std::unique_ptr<TextCache> texts_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
    Letterbox view_;
    int presentedWidth_ = 0, presentedHeight_ = 0;
    bool inFrame_ = false;
    std::vector<SDL_Vertex> converted_;
};

}  // namespace engine
