/*
 * Advances a private clock from timeOffset and applies each non-empty curve to the object.
 */
#include "level/ShimmerAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/SpriteRenderer.h"

void ShimmerAnimation::Awake() {
    baseScale_ = transform().localScale();
    time_ = timeOffset;
}

void ShimmerAnimation::Update() {
    time_ += engine::Time::deltaTime();
    if (ScaleCurve.length() > 0) {
        const float f = ScaleCurve.Evaluate(time_);
        // Scales from the size captured in Awake, so the factor never compounds; z is unchanged.
        transform().SetLocalScale({baseScale_.x * f, baseScale_.y * f, baseScale_.z});
    }
    if (AlphaCurve.length() > 0) {
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = AlphaCurve.Evaluate(time_);
    }
}
