#include "ui/UISingleVirabrationInfo.h"

#include "core/Settings.h"
#include "engine/scene/Ref.h"

void UISingleVirabrationInfo::Start() {
    Init();
    if (Settings::Instance().GetVirabriation())
        DoChooseHighLight();
    else
        UnChooseHighLight();
    AddChooseListener([self = engine::Ref<UISingleVirabrationInfo>(this)](SingleUIChooseBase& clicked) {
        if (UISingleVirabrationInfo* live = self.Get()) live->onClick(clicked);
    });
}

void UISingleVirabrationInfo::onClick(SingleUIChooseBase&) {
    const bool on = !IsHighLighted();
    if (on)
        DoChooseHighLight();
    else
        UnChooseHighLight();
    Settings::Instance().SetVirabriation(on);
}
