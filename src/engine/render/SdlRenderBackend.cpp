/*
 * Turns view-pixel drawing calls into SDL renderer calls. BeginFrame measures the output, fixes
 * the letterboxed view for the frame and sets it as the viewport; geometry and text then both pass
 * through Submit, and EndFrame presents the result. The in-frame flag ties these together: it
 * decides whether the view size is the frame's own or freshly measured, and whether geometry, text
 * and screenshots are accepted. Text is rasterised at whole pixel sizes, and the fractional
 * remainder is made up by scaling.
 */
#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127. The clamp keeps
// out-of-range colours from overflowing the byte.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(SdlWindow& window, const RenderSettings& settings,
                                                           std::string& error) {
    // Held by the smart pointer from the start, so each early return below runs the destructor,
    // which copes with a renderer or cache that was not made yet.
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    // The font first: a missing package is the likelier failure and needs no renderer.
    b->font_ = Font::Open(settings.fontPath, error);
    if (!b->font_) return nullptr;
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The offscreen driver's GL surface keeps the window's first size for good, so a
    // resized window would be drawn cut off; its software framebuffer follows the size.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool software = settings.software || (driver && std::string_view(driver) == "offscreen");
    if (!software) {
        b->renderer_ = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!b->renderer_) Log::Info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Reached both when software was chosen above and when the accelerated attempt failed.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!b->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Log::Error(error);
        return nullptr;
    }
    Log::Info("renderer: " + b->RendererName());
    b->texts_ = std::make_unique<TextCache>(b->renderer_, *b->font_, settings.textCache);
    // Recording the starting size keeps the first BeginFrame from taking it for a resize and
    // presenting an extra black frame.
    SDL_GetRendererOutputSize(b->renderer_, &b->presentedWidth_, &b->presentedHeight_);
    b->view_ = Letterbox::Fit(b->presentedWidth_, b->presentedHeight_);
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    // The order matters: the cache was built on the renderer and the font, and SDL frees a
    // renderer's textures along with it, so textures must be destroyed while the renderer still
    // exists.
    texts_.reset();
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string SdlRenderBackend::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

Letterbox SdlRenderBackend::CurrentView() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(w, h);
}

// During a frame this is the view BeginFrame fixed, so layout and drawing agree even if the window
// is resized midway. Between frames the output is measured again.
Vector2 SdlRenderBackend::ViewSize() const { return (inFrame_ ? view_ : CurrentView()).ViewSize(); }

void SdlRenderBackend::BeginFrame(Color clear) {
    assert(!inFrame_ && "BeginFrame twice without EndFrame");
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    view_ = Letterbox::Fit(outputWidth, outputHeight);
    SDL_RenderSetViewport(renderer_, nullptr);
    // A clip left over from the last frame would otherwise limit the background fill below to its
    // rectangle.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (outputWidth != presentedWidth_ || outputHeight != presentedHeight_) {
        // Mesa's software GL (Xvfb) learns a window's new size only when a frame is
        // swapped, so the first frame after a resize would be cut to the old size. Show
        // one black frame to let it catch up.
        SDL_RenderPresent(renderer_);
        // The back buffer's contents are undefined after a present, so the bars have to be cleared
        // again.
        SDL_RenderClear(renderer_);
        presentedWidth_ = outputWidth;
        presentedHeight_ = outputHeight;
    }
    const SDL_Rect rect{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetViewport(renderer_, &rect);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The alpha of `clear` is ignored: the view always starts opaque.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);  // the whole viewport
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    inFrame_ = true;
}

void SdlRenderBackend::Submit(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                              std::span<const int> indices) {
    // With null indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::DrawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                    TextureId texture) {
    assert(inFrame_ && "DrawGeometry outside BeginFrame/EndFrame");
    if (!inFrame_ || vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    if (texture != 0) {
        const auto it = textures_.find(texture);
        // An unknown id draws nothing, rather than falling back to untextured triangles.
        if (it == textures_.end()) return;
        tex = it->second;
    }
    // The buffer is a member so that its capacity carries over from call to call.
    converted_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        converted_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    Submit(tex, converted_, indices);
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, std::span<const std::uint32_t> argb,
                                          bool smooth) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("texture pixels do not match its size");
        return 0;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    // The pitch is in bytes: four per ARGB8888 pixel, with no padding between rows.
    SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const TextureId id = nextTexture_++;
    textures_.emplace(id, t);
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

Vector2 SdlRenderBackend::MeasureText(std::string_view utf8, float pixelSize) {
    // Written as a negation so that NaN is turned away along with zero and negative sizes.
    if (!(pixelSize > 0)) return {};
    // The font works in whole pixels, so the result is scaled back: 18.4 measures at 18 and
    // multiplies by about 1.022. The minimum of 1 avoids dividing by zero for sizes that round to
    // 0. DrawText must round the same way, or text would not fit its measured box.
    const int raster = std::max(1, static_cast<int>(std::lround(pixelSize)));
    return font_->Measure(utf8, raster) * (pixelSize / static_cast<float>(raster));
}

void SdlRenderBackend::DrawText(std::string_view utf8, float pixelSize, Vector2 anchor, Color color,
                                TextAlign align, float rotationDegrees, float scale) {
    assert(inFrame_ && "DrawText outside BeginFrame/EndFrame");
    // Text that could not show returns before the cache is asked for it.
    if (!inFrame_ || utf8.empty() || !(pixelSize > 0) || scale == 0 || !(color.a > 0)) return;
    const int raster = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const TextCache::Entry* e = texts_->Get(utf8, raster, align);
    if (!e) return;
    const float k = pixelSize / static_cast<float>(raster) * scale;
    const float w = static_cast<float>(e->width) * k, h = static_cast<float>(e->height) * k;
    // left and top are offsets from the anchor, not view positions, so that rotation below turns
    // about the anchor.
    float left = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -0.5f * w : -w;
    float top = -0.5f * h;
    const bool upright = rotationDegrees == 0 && k == 1;
    if (upright) {
        // Whole pixels keep unscaled glyphs exactly as FreeType drew them.
        left = std::round(anchor.x + left) - anchor.x;
        top = std::round(anchor.y + top) - anchor.y;
    }
    const float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const SDL_Color c = ToSdl(color);
    auto corner = [&](float x, float y, float u, float v) {
        // Counter-clockwise on screen with y down, as Transform2D.
        return SDL_Vertex{{anchor.x + x * cs + y * sn, anchor.y - x * sn + y * cs}, c, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(left, top, 0, 0), corner(left + w, top, 1, 0),
                                corner(left + w, top + h, 1, 1), corner(left, top + h, 0, 1)};
    // Two triangles sharing the diagonal from top left to bottom right.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(e->texture, quad, kQuad);
}

void SdlRenderBackend::SetClip(Vector2 topLeft, Vector2 size) {
    const SDL_Rect r{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                     static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
    SDL_RenderSetClipRect(renderer_, &r);  // relative to the viewport, like all drawing
}

void SdlRenderBackend::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlRenderBackend::EndFrame() {
    assert(inFrame_ && "EndFrame without BeginFrame");
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    // Comes after the present, when this frame's draws no longer need the cached textures.
    texts_->EndFrame();
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    if (!inFrame_) {
        Log::Error("screenshot outside a frame: call it between BeginFrame and EndFrame");
        return false;
    }
    // The whole output, bars included: read with the viewport reset, since reads are
    // relative to it, and size the buffer from the output itself.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    // The clip is saved because a screenshot may be taken mid-frame, with more drawing to follow.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetViewport(renderer_, nullptr);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    const SDL_Rect rect{view_.x, view_.y, view_.width, view_.height};
    // Viewport and clip are put back before the read's result is checked, so a failed read also
    // leaves the frame ready for further drawing.
    SDL_RenderSetViewport(renderer_, &rect);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!read) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The window's alpha is whatever the driver left there; a picture of it is opaque.
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    std::string why;
    const bool saved = WritePng(path, w, h, pixels, why);
    if (!saved) Log::Error("cannot save screenshot " + path + ": " + why);
    return saved;
}

}  // namespace engine
