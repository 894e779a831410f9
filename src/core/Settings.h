#pragma once
// Settings: the three switches (music, sound effects, vibration) as the screens and the sound
// and vibration code ask for them. A thin facade: every call goes to SaveFile, which goes to
// the preference store; nothing is cached. A ComponentSingleton with no fields. Main thread only.
#include "core/ComponentSingleton.h"

class Settings : public ComponentSingleton<Settings> {
public:
    [[nodiscard]] bool GetBGM() const;
    [[nodiscard]] bool GetSFX() const;
    [[nodiscard]] bool GetVirabriation() const;

    void SetBGM(bool b);
    void SetSFX(bool b);
    void SetVirabriation(bool b);
};
