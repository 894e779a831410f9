#pragma once
// UISettings: marks the settings panel in the scene; the toggles on it carry the behaviour.
#include "engine/scene/Component.h"

class UISettings : public engine::Cloneable<UISettings> {};
