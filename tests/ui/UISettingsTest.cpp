// The settings panel's three toggles on the real title screen: each starts at its saved
// switch, a tap flips the marker and stores the switch, the music follows at once, and the
// choice survives into the next process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/EC.h"
#include "core/Settings.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/scene/GameObject.h"
#include "ui/ScreensWorld.h"
#include "ui/UISettings.h"
#include "ui/UISingleBGMInfo.h"
#include "ui/UISingleSFXInfo.h"
#include "ui/UISingleVirabrationInfo.h"

using engine::GameObject;

namespace {

struct ToggleKind {
    const char* name;
    std::function<SingleUIChooseBase*(engine::SceneRuntime&)> find;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

template <class T>
SingleUIChooseBase* FindToggle(engine::SceneRuntime& rt) {
    return rt.FindObjectOfType<T>();
}

const ToggleKind kToggles[] = {
    {"music", FindToggle<UISingleBGMInfo>, [] { return Settings::Instance().GetBGM(); },
     [](bool b) { Settings::Instance().SetBGM(b); }},
    {"effects", FindToggle<UISingleSFXInfo>, [] { return Settings::Instance().GetSFX(); },
     [](bool b) { Settings::Instance().SetSFX(b); }},
    {"vibration", FindToggle<UISingleVirabrationInfo>, [] { return Settings::Instance().GetVirabriation(); },
     [](bool b) { Settings::Instance().SetVirabriation(b); }},
};

class UISettingsTest : public screens_test::ScreensWorld {
protected:
    // Throws the screens and the sound logic away, as quitting the game would.
    void TearDownScene() {
        if (sound) GameObject::Destroy(sound->gameObject());
        rt.LoadScene("Empty", {});
        Frames(1);
        screens_test::ResetSingletons();
    }
};

}  // namespace

TEST_F(UISettingsTest, EachToggleStartsAtItsSavedSwitchAndATapFlipsAndStoresIt) {
    for (const ToggleKind& kind : kToggles) {
        for (bool saved : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (saved ? " saved on" : " saved off"));
            kind.set(saved);
            Build();
            ASSERT_NE(rt.FindObjectOfType<UISettings>(), nullptr);
            SingleUIChooseBase* toggle = kind.find(rt);
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(toggle->IsHighLighted(), saved);

            TapObject(toggle->gameObject());
            EXPECT_EQ(toggle->IsHighLighted(), !saved);
            EXPECT_EQ(kind.get(), !saved);
            TapObject(toggle->gameObject());
            EXPECT_EQ(toggle->IsHighLighted(), saved);
            EXPECT_EQ(kind.get(), saved);
            TearDownScene();
        }
    }
}

TEST_F(UISettingsTest, TheMusicFollowsItsToggleAtOnceWhileTheEffectsToggleLeavesAPlayingSound) {
    Build();
    SoundLogic& logic = *sound;
    ASSERT_TRUE(logic.MainBgm->isPlaying());

    SingleUIChooseBase* music = FindToggle<UISingleBGMInfo>(rt);
    TapObject(music->gameObject());
    EXPECT_FALSE(logic.MainBgm->isPlaying()) << "stopped by the tap itself";
    TapObject(music->gameObject());
    EXPECT_TRUE(logic.MainBgm->isPlaying());

    // The failure sound alone (a failure on the bus would send the title, toggles and all, away).
    logic.GameProcessChange(EnumClass::e_Failed);
    ASSERT_TRUE(logic.SoundFailed->isPlaying());
    TapObject(FindToggle<UISingleSFXInfo>(rt)->gameObject());
    EXPECT_FALSE(Settings::Instance().GetSFX());
    EXPECT_TRUE(logic.SoundFailed->isPlaying()) << "a sound already playing is left alone";
}

TEST_F(UISettingsTest, TheChoiceSurvivesIntoTheNextProcessEvenWhenTheFirstIsKilled) {
    engine::prefs_test::TempFolder folder;
    const auto file = folder / "preferences.db";

    // The first launch switches music and vibration off and dies without any clean-up.
    const pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        engine::PlayerPrefs::SetStore(engine::PreferenceStore::Open(file));
        Build();
        TapObject(FindToggle<UISingleBGMInfo>(rt)->gameObject());
        TapObject(FindToggle<UISingleVirabrationInfo>(rt)->gameObject());
        ::_exit(!Settings::Instance().GetBGM() && !Settings::Instance().GetVirabriation() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first launch did not switch both off";

    // The next launch.
    engine::PlayerPrefs::SetStore(engine::PreferenceStore::Open(file));
    Build();
    EXPECT_FALSE(FindToggle<UISingleBGMInfo>(rt)->IsHighLighted());
    EXPECT_TRUE(FindToggle<UISingleSFXInfo>(rt)->IsHighLighted());
    EXPECT_FALSE(FindToggle<UISingleVirabrationInfo>(rt)->IsHighLighted());
    EXPECT_FALSE(sound->MainBgm->isPlaying()) << "music switched off last time stays off";
}
