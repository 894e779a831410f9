#pragma once
// NotificationView: one toast, a copy of the panel's template. It shows its text; the colour it
// is given is not used. Points at its label through a Ref. Main thread only.
#include <string>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/Text.h"

class NotificationView : public engine::Cloneable<NotificationView> {
public:
    engine::Ref<engine::Text> mTextContent;

    void SetContent(const std::string& showText, engine::Color color);
};
