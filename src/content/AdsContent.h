#pragma once
// The scene data of the rewarded ads and the failure logic: the ReStartLogic manager with its
// failure effect, and the rewarded-video SDK stand-in's full-screen video overlay on a canvas
// of its own above every other. Sizes, colours, texts and the effect are tuned in
// AdsContent.cpp, in one place at its top.
#include "content/GameSceneRefs.h"
#include "content/ScreensContent.h"
#include "engine/scene/Ref.h"

class ReStartLogic;
namespace adsdk {
class VideoOverlay;
}

namespace content {

struct AdsRefs {
    engine::Ref<ReStartLogic> restart;
    engine::Ref<adsdk::VideoOverlay> overlay;
};

// Builds ReStartLogic on a root object of its own (it is kept across scene loads), pointing at
// refs.ball's Ball and at the offer dialog and toast panel of screens (looked up under
// refs.screensLayer when screens leaves them unset), with a failure burst as its HitEffect.
// Run after the ball and the screens are built.
engine::Ref<ReStartLogic> BuildRestartLogic(GameSceneRefs& refs, const ScreensRefs& screens);

// Builds the SDK's video overlay: a root canvas with a high sorting order, hidden until a video
// plays. Any scene that may show a video needs one.
engine::Ref<adsdk::VideoOverlay> BuildAdVideoOverlay();

// Both of the above.
AdsRefs BuildAds(GameSceneRefs& refs, const ScreensRefs& screens);

}  // namespace content
