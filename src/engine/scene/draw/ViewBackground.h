#pragma once
// The look of a sprite drawn as the background of the view (SpriteShape::ViewBackground). It
// fills the whole view whatever the camera's position, zoom and roll, so the sprite's own pose
// and size do not count: a soft vertical gradient from a tint at the top to a shade of it at
// the bottom, darkened in a soft round patch around a point given in viewport units (0 to 1
// across the view, y up). The tint and the patch's centre are material properties whose names
// content gives; an empty name or a property never set falls back to white (the tint, times
// the renderer's colour) and the view's centre (the patch).
#include <string>

namespace engine {

class Renderer;
struct RenderContext;

struct ViewBackground {
    std::string tintProperty;                     // colour
    std::string patchXProperty, patchYProperty;   // floats, viewport units
    float topShade = 1;         // the tint times this at the top edge
    float bottomShade = 0.4f;   // and times this at the bottom edge
    float patchRadius = 0.5f;   // of the view's width
    float patchDarkness = 0.35f;  // share of the colour taken at the patch's centre; 0: no patch
};

// Appends and flushes the background's triangles: one gradient over the view, then the patch.
void DrawViewBackground(RenderContext& ctx, const Renderer& renderer, const ViewBackground& look);

}  // namespace engine
