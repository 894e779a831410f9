#pragma once
// UISingleBGMInfo: the music toggle of the settings panel. It starts with its marker showing
// the saved music switch; a click flips the marker, stores the new state and starts or stops
// the running music at once. Main thread only.
#include "ui/SingleUIChooseBase.h"

class UISingleBGMInfo : public engine::Cloneable<UISingleBGMInfo, SingleUIChooseBase> {
public:
    void Start() override;
    void onClick(SingleUIChooseBase& self);
};
