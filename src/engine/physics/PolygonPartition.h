#pragma once
// Plane geometry for polygon colliders: Box2D only takes convex polygons of at most
// b2_maxPolygonVertices points, while the game's outlines (saw teeth, notched blocks) are
// neither. Pure functions on point lists; they know nothing of Box2D's world.
#include <span>
#include <vector>

#include "engine/base/Vector.h"

namespace engine::polygon {

// Positive for counter-clockwise outlines.
double SignedArea(std::span<const Vector2> outline);

// Drops points within `weldDistance` of their predecessor and points that lie on the line
// through their neighbours (they add nothing but numerical trouble).
std::vector<Vector2> Clean(std::span<const Vector2> outline, float weldDistance);

// True when no two edges meet except neighbours at their shared point.
bool IsSimple(std::span<const Vector2> outline);

// True for a counter-clockwise outline that turns left at every point.
bool IsConvex(std::span<const Vector2> ccwOutline);

// Counter-clockwise hull without collinear points.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);

// Splits a simple counter-clockwise outline into convex counter-clockwise pieces of at most
// `maxVertices` points that cover it exactly: ear clipping, then neighbouring pieces merged
// while they stay convex. False (and `pieces` unspecified) if no ear is found, which only
// happens for outlines that are not simple after all.
bool PartitionConvex(std::span<const Vector2> ccwOutline, int maxVertices,
                     std::vector<std::vector<Vector2>>& pieces);

}  // namespace engine::polygon
