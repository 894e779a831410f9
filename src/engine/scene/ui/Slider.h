#pragma once
// A progress bar control: a value from 0 to 1 shown as the fill amount of its fill image.
// Points at the fill image (set by the scene); owns nothing. Main thread only.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Image.h"

namespace engine {

class Slider : public Cloneable<Slider> {
public:
    Ref<Image> fillRect;

    [[nodiscard]] float value() const { return value_; }
    // Clamped to 0..1; the fill follows at once.
    void SetValue(float v);

private:
    float value_ = 0;
};

}  // namespace engine
