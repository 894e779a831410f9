#pragma once
// The convex pieces a PhysicsShape is made of, in the body's local units at scale 1, and their
// scaled Box2D shapes. Built once per description. Box2D asserts on shapes it cannot handle
// (no area, too many points, not convex), so a description that cannot be used as given is
// replaced by the nearest safe stand-in and the reason is kept in error() for the caller to log.
#include <array>
#include <span>
#include <string>
#include <vector>

#include <box2d/b2_settings.h>

#include "engine/base/Vector.h"
#include "engine/physics/PhysicsShape.h"

class b2Shape;

namespace engine {

struct ConvexPiece {
    bool circle = false;
    Vector2 center{};  // circle only
    float radius = 0;  // circle only
    std::array<Vector2, b2_maxPolygonVertices> points{};  // counter-clockwise, convex
    int count = 0;
};

class ConvexPieces {
public:
    // Smallest side (or diameter) a piece keeps, whatever the description or scale says.
    static constexpr float kMinExtent = 1e-3f;

    static ConvexPieces Build(const PhysicsShape& shape);

    std::span<const ConvexPiece> pieces() const { return pieces_; }
    // Why the description was replaced; empty when it was used as given.
    const std::string& error() const { return error_; }
    // Same number and kinds of pieces: the fixtures of one can be rewritten as the other.
    bool SameLayout(const ConvexPieces& other) const;
    // Writes piece `index` under `scale` into `out`: a b2CircleShape for a circle piece,
    // a b2PolygonShape otherwise. A mirroring scale keeps the winding counter-clockwise.
    void WriteScaled(size_t index, Vector2 scale, b2Shape& out) const;
    // The smaller side of the local bounding box under `scale`.
    float SmallestExtent(Vector2 scale) const;

private:
    void AddPolygon(std::span<const Vector2> ccwConvex);
    void BuildPolygon(std::span<const Vector2> points);
    void FallBackToBox(std::span<const Vector2> points);

    std::vector<ConvexPiece> pieces_;
    std::string error_;
};

}  // namespace engine
