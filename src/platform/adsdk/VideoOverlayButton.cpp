/*
 * Looks the overlay up afresh on each click, so no pointer can go stale; a click that finds none
 * is dropped.
 */
#include "platform/adsdk/VideoOverlayButton.h"

#include "engine/scene/GameObject.h"
#include "platform/adsdk/VideoOverlay.h"

namespace adsdk {

void VideoOverlayButton::OnPointerClick(const engine::PointerEventData& /*e*/) {
    VideoOverlay* overlay = gameObject().GetComponentInParent<VideoOverlay>();
    if (!overlay) return;
    if (role == Role::Close) overlay->OnCloseClicked();
    else overlay->OnVideoClicked();
}

}  // namespace adsdk
