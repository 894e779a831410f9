#include "ui/UISingleBGMInfo.h"

#include "core/Settings.h"
#include "fx/SoundLogic.h"

void UISingleBGMInfo::Start() { StartToggle(*this, Settings::Instance().GetBGM()); }

void UISingleBGMInfo::onClick(SingleUIChooseBase&) {
    const bool on = FlipHighLight();
    Settings::Instance().SetBGM(on);
    // The music follows its switch at once; the other switches are read before each use.
    SoundLogic& sound = SoundLogic::Instance();
    if (on)
        sound.PlayBGM();
    else
        sound.StopBGM();
}
