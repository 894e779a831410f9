#include "ui/UISingleBGMInfo.h"

#include "core/Settings.h"
#include "engine/scene/Ref.h"
#include "fx/SoundLogic.h"

void UISingleBGMInfo::Start() {
    Init();
    if (Settings::Instance().GetBGM())
        DoChooseHighLight();
    else
        UnChooseHighLight();
    AddChooseListener([self = engine::Ref<UISingleBGMInfo>(this)](SingleUIChooseBase& clicked) {
        if (UISingleBGMInfo* live = self.Get()) live->onClick(clicked);
    });
}

void UISingleBGMInfo::onClick(SingleUIChooseBase&) {
    const bool on = !IsHighLighted();
    if (on)
        DoChooseHighLight();
    else
        UnChooseHighLight();
    Settings::Instance().SetBGM(on);
    // The music follows its switch at once; the other switches are read before each use.
    SoundLogic& sound = SoundLogic::Instance();
    if (on)
        sound.PlayBGM();
    else
        sound.StopBGM();
}
