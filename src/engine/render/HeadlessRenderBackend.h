#pragma once
// RenderBackend for runs without a window (tests, soak runs, replays): draws nothing,
// keeps the default view size, and estimates text sizes so layout code runs unchanged.
#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
public:
    // Share of the pixel size one character takes: Latin about half, CJK a full square.
    static constexpr float kNarrowAdvance = 0.55f;
    static constexpr float kWideAdvance = 1.0f;
    // Line height and spacing against the pixel size, close to the real font's.
    static constexpr float kLineHeight = 1.2f;

    Vector2 ViewSize() const override;
    void BeginFrame(Color) override {}
    void DrawGeometry(std::span<const RenderVertex>, std::span<const int>, TextureId = 0) override {}
    // Hands out distinct ids, so callers' "0 means none" checks behave as with a window.
    TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb, bool smooth) override;
    void DestroyTexture(TextureId) override {}
    Vector2 MeasureText(std::string_view utf8, float pixelSize) override;
    void DrawText(std::string_view, float, Vector2, Color, TextAlign, float = 0, float = 1) override {}
    void SetClip(Vector2, Vector2) override {}
    void ClearClip() override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

private:
    TextureId nextTexture_ = 1;
};

}  // namespace engine
