#include "ui/UISingleSFXInfo.h"

#include "core/Settings.h"
#include "engine/scene/Ref.h"

void UISingleSFXInfo::Start() {
    Init();
    if (Settings::Instance().GetSFX())
        DoChooseHighLight();
    else
        UnChooseHighLight();
    AddChooseListener([self = engine::Ref<UISingleSFXInfo>(this)](SingleUIChooseBase& clicked) {
        if (UISingleSFXInfo* live = self.Get()) live->onClick(clicked);
    });
}

void UISingleSFXInfo::onClick(SingleUIChooseBase&) {
    const bool on = !IsHighLighted();
    if (on)
        DoChooseHighLight();
    else
        UnChooseHighLight();
    Settings::Instance().SetSFX(on);
}
