#pragma once
// The small value types every drawing back end and shape builder share.
#include <cstdint>

#include "engine/base/Vector.h"

namespace engine {

// A texture made by a back end; 0 means "no texture" (plain coloured triangles).
using TextureId = std::uint32_t;

// One corner of a triangle, in view pixels (origin top-left, y down). uv is 0..1 across
// the texture and ignored without one; the colour modulates the texture when there is one.
struct RenderVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Horizontal placement of text against its anchor; vertically text is always centred.
enum class TextAlign { Left, Center, Right };

}  // namespace engine
