#pragma once
// A tappable part of the video overlay: forwards a click to the VideoOverlay above it.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/ui/PointerEvents.h"

namespace adsdk {

class VideoOverlayButton : public engine::Cloneable<VideoOverlayButton>, public engine::IPointerClickHandler {
public:
    enum class Role : std::uint8_t { Close, Video };
    Role role = Role::Video;

    void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace adsdk
