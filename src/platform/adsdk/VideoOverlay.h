#pragma once
// The view in which the SDK stand-in plays a rewarded video: a full-screen cover over the game,
// drawn on the top-most canvas, with a countdown and then a close button. It shows whatever
// RewardedVideo::CurrentPresentation says, so the SDK's thread never touches it; the viewer's
// taps go back through ViewerClosed and ViewerClicked.
//
// Sits on the root of its own canvas, which stays active; Cover is the child shown while a
// video plays. Points at its parts through Refs set by the content that builds it. Registers
// itself as a view of the shared SDK while enabled. Main thread only.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace adsdk {

class VideoOverlay : public engine::Cloneable<VideoOverlay> {
public:
    engine::Ref<engine::GameObject> Cover;        // the whole overlay, shown while a video plays
    engine::Ref<engine::Text> Countdown;          // seconds left, then the reward line
    engine::Ref<engine::GameObject> CloseButton;  // "×" during the countdown, "关闭" after it
    engine::Ref<engine::Text> CloseLabel;
    engine::Ref<engine::GameObject> Picture;      // the advert's moving picture
    engine::Ref<engine::Image> Progress;          // how much of the video has played (fill)

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // From the buttons of the overlay.
    void OnCloseClicked();
    void OnVideoClicked();

private:
    bool attached_ = false;
    float spin_ = 0;
};

}  // namespace adsdk
