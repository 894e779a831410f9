#pragma once
// Every number that shapes the level's look and feel, in one place: diamonds, hit effects, the
// creator's pool and the obstacle groups. World units, seconds, degrees; colours are (r, g, b, a).
//
// Fairness notes. Groups can land on any picture's anchor. Outside picture type 3 the nearest
// slot is 1 unit from an anchor, so every anchored group keeps its pieces within about 0.7 and
// never covers a diamond there; type 3 packs four slots 0.71 around each anchor, where pieces
// sweep close to the diamonds and a shot needs timing. The slider runs along its row across the
// middle of the field and the diagonal saw crosses the view once: both are timed hazards. The
// first groups of the list are taken most, so the list starts with the slow, readable ones.
#include "engine/base/Vector.h"

namespace content::level_tuning {

// ---- Draw order -------------------------------------------------------------------------------
inline constexpr int kDiamondGlowOrder = 8;
inline constexpr int kDiamondOrder = 10;
inline constexpr int kObstacleGlowOrder = 18;
inline constexpr int kObstacleOrder = 20;
inline constexpr int kEffectOrder = 30;

// ---- Diamonds ---------------------------------------------------------------------------------
inline constexpr int kDiamondCount = 12;  // about two pictures filled ahead
inline constexpr float kDiamondTriggerRadius = 0.25f;
inline constexpr float kDiamondSize = 0.55f;  // across the rotated square
inline constexpr float kFacetSize = 0.24f;
inline constexpr engine::Vector2 kFacetOffset{-0.07f, 0.09f};
inline constexpr float kDiamondGlowSize = 0.95f;
inline constexpr engine::Color kDiamondColour{0.70f, 0.95f, 1.0f, 1};
inline constexpr engine::Color kDiamondRim{0.35f, 0.80f, 0.95f, 1};
inline constexpr engine::Color kFacetColour{1, 1, 1, 0.85f};
inline constexpr engine::Color kDiamondGlow{0.55f, 0.92f, 1, 0.28f};
inline constexpr engine::Color kDiamondGlowEdge{0.55f, 0.92f, 1, 0};
// The shimmer: a slow breath of size and brightness.
inline constexpr float kShimmerPeriod = 1.6f;  // seconds for one breath in and out
inline constexpr float kShimmerScale = 1.08f;
inline constexpr float kShimmerAlphaLow = 0.82f;

// ---- Hit effects ------------------------------------------------------------------------------
inline constexpr float kEffectLifetime = 0.6f;
inline constexpr int kNormalSparks = 12;
inline constexpr engine::Color kNormalSparkStart{0.75f, 0.97f, 1, 1};
inline constexpr engine::Color kNormalSparkEnd{0.4f, 0.85f, 1, 0};
inline constexpr int kCriticalSparks = 26;
inline constexpr engine::Color kCriticalSparkStart{1, 0.95f, 0.6f, 1};
inline constexpr engine::Color kCriticalSparkEnd{1, 0.8f, 0.3f, 0};
inline constexpr int kCriticalGlints = 8;  // slow, large diamonds around the burst
inline constexpr engine::Color kCriticalGlint{1, 1, 1, 0.9f};

// ---- Obstacles --------------------------------------------------------------------------------
inline constexpr engine::Color kCoral{1.0f, 0.42f, 0.36f, 1};
inline constexpr engine::Color kOrange{1.0f, 0.58f, 0.18f, 1};
inline constexpr engine::Color kRed{0.93f, 0.2f, 0.22f, 1};
inline constexpr engine::Color kSawMetal{1.0f, 0.72f, 0.45f, 1};
inline constexpr engine::Color kGlow{1.0f, 0.35f, 0.2f, 0.30f};
inline constexpr engine::Color kGlowEdge{1.0f, 0.35f, 0.2f, 0};

// 1. Slider: two squares with a gap the ball fits through, sweeping the row of the anchor.
inline constexpr float kSliderSquare = 0.3f;
inline constexpr float kSliderSpacing = 1.1f;     // between the two squares' centres
inline constexpr float kSliderReach = 0.8f;       // the gap's centre from -reach to +reach
inline constexpr float kSliderSpeedRatio = 0.4f;  // one sweep in 2.5 s
// 2. Spinner: a half-ring about the anchor.
inline constexpr float kSpinnerRadius = 0.6f;
inline constexpr float kSpinnerThickness = 0.12f;
inline constexpr float kSpinnerDegreesPerStep = 1.5f;  // 75 degrees a second
// 3. Door: a bar hinged at its left end, swinging open and shut across the anchor (hinged at
// the end, not the middle, so the middle of the field opens while it swings).
inline constexpr engine::Vector2 kDoorBar{0.8f, 0.14f};
inline constexpr float kDoorSwing = 45;          // degrees either way
inline constexpr float kDoorHalfPeriod = 1.4f;   // seconds from one side to the other
// 4. Breathing triangle: three small triangles moving in and out.
inline constexpr float kTriangleRadius = 0.26f;
inline constexpr float kTriangleSize = 0.22f;
inline constexpr float kBreathHalfPeriod = 1.0f;  // curve time (t__ grows 0.02 a frame)
inline constexpr float kBreathAmount = 0.6f;      // curve value: how far the corners travel
// 5. Gate: a row of squares.
inline constexpr float kGateSquare = 0.26f;
inline constexpr float kGateSpacing = 0.55f;
// 6. Windmill: a cross of two bars.
inline constexpr engine::Vector2 kWindmillBar{1.1f, 0.1f};
inline constexpr float kWindmillDegreesPerStep = -1.2f;
// 7. Saw track: a saw along a thin rectangle, resting at the corners.
inline constexpr float kTrackSawRadius = 0.15f;
inline constexpr engine::Vector2 kTrackHalfSize{0.42f, 0.1f};
inline constexpr float kSawSpinDegreesPerStep = 9;
// 8. Diagonal saw: crosses the whole view once.
inline constexpr float kDiagonalSawRadius = 0.2f;
inline constexpr int kSawTeeth = 8;
inline constexpr float kSawToothLength = 0.08f;

}  // namespace content::level_tuning
