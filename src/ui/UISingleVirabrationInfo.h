#pragma once
// UISingleVirabrationInfo: the vibration toggle of the settings panel. It starts with its
// marker showing the saved switch; a click flips the marker and stores the new state, which the
// vibration logic reads before each pulse. Main thread only.
#include "ui/SingleUIChooseBase.h"

class UISingleVirabrationInfo : public engine::Cloneable<UISingleVirabrationInfo, SingleUIChooseBase> {
public:
    void Start() override;
    void onClick(SingleUIChooseBase& self);
};
