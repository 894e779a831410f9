#pragma once
// The drawing interface the object model calls once per frame. Coordinates are view
// pixels: the portrait view's own real pixels, origin top-left, y down; the back end puts
// that view in the letterboxed part of its output. Knows nothing of game objects.
//
// Call order each frame: BeginFrame, any Draw*/SetClip/MeasureText, optionally
// SaveScreenshot (it reads what has been drawn so far), then EndFrame, which shows the
// frame. Drawing outside BeginFrame/EndFrame is a programmer error and is ignored.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The portrait view's size in real pixels (fixed for the frame once BeginFrame ran).
    virtual Vector2 ViewSize() const = 0;

    // Starts a frame: the bars outside the view turn black, the view takes `clear`.
    virtual void BeginFrame(Color clear) = 0;
    // Coloured triangles; empty `indices` means every three vertices make one.
    virtual void DrawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices,
                              TextureId texture = 0) = 0;

    // `argb` holds width × height pixels as 0xAARRGGBB, rows top to bottom. `smooth`
    // filters linearly when scaled, otherwise nearest. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb,
                                    bool smooth) = 0;
    // Unknown ids and 0 are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;

    // Size of the text's box at this pixel size ('\n' starts a new line).
    virtual Vector2 MeasureText(std::string_view utf8, float pixelSize) = 0;
    // Draws text with its box placed by `align` against `anchor` and centred on it
    // vertically; rotation (counter-clockwise on screen) and scale turn about the anchor.
    // Glyphs are rasterised at `pixelSize`; `scale` stretches that image, so use it for
    // short animations and pass a new pixel size for a lasting change.
    virtual void DrawText(std::string_view utf8, float pixelSize, Vector2 anchor, Color color,
                          TextAlign align, float rotationDegrees = 0, float scale = 1) = 0;

    // Restricts drawing to a rectangle of the view until ClearClip or the next frame.
    virtual void SetClip(Vector2 topLeft, Vector2 size) = 0;
    virtual void ClearClip() = 0;

    // Shows the frame.
    virtual void EndFrame() = 0;
    // Writes the whole output as drawn so far in this frame (bars included) to a PNG.
    // Only between BeginFrame and EndFrame: after the frame is shown its pixels are gone.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
