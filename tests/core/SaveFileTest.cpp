// Saved data over a preference store kept in a file: defaults of a fresh installation, the
// inverted switches, and values surviving a reopened store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SaveFile.h"
#include "core/Settings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() {
        SaveFile::ResetForTests();
        Settings::ResetForTests();
        PlayerPrefs::SetStore(PreferenceStore::Open(file));
    }
    ~SaveFileTest() override {
        SaveFile::ResetForTests();
        Settings::ResetForTests();
    }
    // Closes the store and opens the file again, as the next launch would.
    void Relaunch() {
        // The in-memory store takes the place of the open one first, so the file is released
        // before it is opened again. With the second line alone, Open would run while the old
        // store was still in place.
        PlayerPrefs::SetStore(PreferenceStore::InMemory());
        PlayerPrefs::SetStore(PreferenceStore::Open(file));
    }

    engine::prefs_test::TempFolder folder;
    std::filesystem::path file = folder / "preferences.db";
    engine::SceneRuntime rt;
    // Both references are bound before the constructor's body resets the singletons, so
    // ResetForTests has to clear the objects in place and not replace them.
    SaveFile& save = SaveFile::Instance();
    Settings& settings = Settings::Instance();
};

}  // namespace

TEST_F(SaveFileTest, FreshInstallationHasNoScoresAndEverySwitchOn) {
    EXPECT_EQ(save.BESTSCORE(), 0);
    EXPECT_EQ(save.HEIGHEST(), 0);
    EXPECT_TRUE(settings.GetBGM());
    EXPECT_TRUE(settings.GetSFX());
    EXPECT_TRUE(settings.GetVirabriation());
    EXPECT_FALSE(PlayerPrefs::HasKey("BGM"));  // reading writes nothing
}

TEST_F(SaveFileTest, SwitchesAreStoredInvertedAndOnlyZeroReadsOn) {
    struct Row {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    } rows[] = {
        {"BGM", [&] { return settings.GetBGM(); }, [&](bool on) { settings.SetBGM(on); }},
        {"SFX", [&] { return settings.GetSFX(); }, [&](bool on) { settings.SetSFX(on); }},
        {"Virabriation", [&] { return settings.GetVirabriation(); }, [&](bool on) { settings.SetVirabriation(on); }},
    };
    for (const Row& row : rows) {
        row.set(false);
        // The default of -1 is never a stored switch value, so a missing key fails here instead of
        // passing for 0 or 1.
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), 1) << row.key;
        EXPECT_FALSE(row.get()) << row.key;
        row.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), 0) << row.key;
        EXPECT_TRUE(row.get()) << row.key;
        PlayerPrefs::SetInt(row.key, 2);  // written by something else
        // A getter that tested for 1 as off would call 2 on; the switch is on only at 0.
        EXPECT_FALSE(row.get()) << row.key;
    }
}

TEST_F(SaveFileTest, SavedValuesSurviveTheNextLaunch) {
    save.SaveBestScore(128);
    save.SaveHeighest(37);
    save.SaveBGM(false);
    save.SaveVirabriation(false);
    Relaunch();
    EXPECT_EQ(save.BESTSCORE(), 128);
    EXPECT_EQ(save.HEIGHEST(), 37);
    EXPECT_FALSE(save.BGM());
    // SFX was never saved, so it still reads as on, next to two switches stored as off.
    EXPECT_TRUE(save.SFX());
    EXPECT_FALSE(save.VIRABRATION());
    // The raw keys are checked as well, because a renamed key would lose the scores players
    // already have. The height is kept under "BestMeter", unlike its method names.
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 128);
    EXPECT_EQ(PlayerPrefs::GetInt("BestMeter"), 37);
}
