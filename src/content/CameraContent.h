#pragma once
// The main camera of the game scene and what rides on it: the camera logic with its curves and
// tints, the critical-hit highlight, the waiting-too-long overlay, and the side collider with its
// four screen-edge borders. All tuning numbers are at the top of CameraContent.cpp.
#include "content/GameSceneRefs.h"
#include "engine/scene/Ref.h"

class CameraMoveLogic;
class SideCollider;

namespace content {

// Builds the "Main Camera" (orthographic, settled at a visible width of 5, resting 2.2 above the
// ball's start) with CameraMoveLogic, then the side collider as its child (BuildSideCollider).
// Fills refs.camera and refs.sideCollider. If refs.ball is already built the camera follows it;
// otherwise call ConnectCameraToBall once the ball exists.
engine::Ref<CameraMoveLogic> BuildCamera(GameSceneRefs& refs);

// The side collider under refs.camera (or at the root if there is no camera yet), with four
// border objects: left, right and bottom fail the ball and recycle the diamonds they touch
// (SideBorderObstacle); the top one only fails the ball (Obstacle), so a climbing camera never
// pushes the field ahead of itself. The borders are movers so that they meet the diamonds.
// Fills refs.sideCollider and adds it to the camera logic's rolling objects.
engine::Ref<SideCollider> BuildSideCollider(GameSceneRefs& refs);

// Points the camera logic at refs.ball. Does nothing while either is missing.
void ConnectCameraToBall(GameSceneRefs& refs);

}  // namespace content
