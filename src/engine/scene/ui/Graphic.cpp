/*
 * Looks the RectTransform up on each call, so no pointer is kept here.
 */
#include "engine/scene/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rect() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
