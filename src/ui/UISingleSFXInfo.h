#pragma once
// UISingleSFXInfo: the sound-effects toggle of the settings panel. It starts with its marker
// showing the saved switch; a click flips the marker and stores the new state, which the sound
// logic reads before each sound (a sound already playing is left alone). Main thread only.
#include "ui/SingleUIChooseBase.h"

class UISingleSFXInfo : public engine::Cloneable<UISingleSFXInfo, SingleUIChooseBase> {
public:
    void Start() override;
    void onClick(SingleUIChooseBase& self);
};
