/*
 * Keeps the clamped value even when no fill image is set.
 */
#include "engine/scene/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    if (Image* fill = fillRect.Get()) fill->fillAmount = value_;
}

}  // namespace engine
