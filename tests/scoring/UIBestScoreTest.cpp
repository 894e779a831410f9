// The best-score label: it shows the stored best and stores every new record at once.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "scoring/UIBestScore.h"

using engine::GameObject;

namespace {

// Each test starts with a best score of 7 and a best meter of 3 in SaveFile, and with one live
// label whose two text objects are its children. The tests then send messages through EC and
// compare the texts, the label's Score and the stored values.
class UIBestScoreTest : public ::testing::Test {
protected:
    UIBestScoreTest() {
        EC::ResetForTests();
        SaveFile::ResetForTests();
        SaveFile::Instance().SaveBestScore(7);
        SaveFile::Instance().SaveHeighest(3);
        // Wired before it is created, as on the template; creation shows the stored best.
        labelObj.SetActive(false);
        label = &labelObj.AddComponent<UIBestScore>();
        label->TextBestCore = best;
        label->TextBestMeter = meter;
        // A marker text: as long as it is still there, neither creation nor a lower meter has
        // written to this field.
        meter.text = "template";
        labelObj.SetActive(true);
    }
    ~UIBestScoreTest() override { SaveFile::ResetForTests(); }

    // Declared before the objects because members are constructed in this order, so the runtime
    // exists before the first Create call.
    engine::SceneRuntime rt;
    GameObject& labelObj = GameObject::Create("Best");
    engine::Text& best = GameObject::Create("BestText", &labelObj.transform()).AddComponent<engine::Text>();
    engine::Text& meter = GameObject::Create("MeterText", &labelObj.transform()).AddComponent<engine::Text>();
    UIBestScore* label = nullptr;
};

}  // namespace

TEST_F(UIBestScoreTest, ShowsTheStoredBestAndStoresEachNewRecordAtOnce) {
    EXPECT_EQ(best.text, "最好成绩: 7");
    struct Row {
        std::int32_t score;
        const char* text;
        std::int32_t stored;
    } rows[] = {{5, "最好成绩: 7", 7}, {7, "最好成绩: 7", 7}, {9, "最好成绩: 9", 9}, {0, "最好成绩: 9", 9}, {23, "最好成绩: 23", 23}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        EC::Dispatch(MSG_GAME_SCORE_CHANGE, row.score);
        EXPECT_EQ(label->Score, row.score);
        EXPECT_EQ(best.text, row.text);
        EXPECT_EQ(SaveFile::Instance().BESTSCORE(), row.stored);
    }
    EC::Dispatch(MSG_GAME_SCORE_CHANGE, EnumClass::e_Failed);  // a state, not a score: ignored
    EXPECT_EQ(label->Score, 23);
}

TEST_F(UIBestScoreTest, OnlyAMeterAboveTheStoredBestIsShownAndStored) {
    EC::Dispatch(MSG_GAME_METER_CHANGE, 2);
    EXPECT_EQ(meter.text, "template");
    EXPECT_EQ(SaveFile::Instance().HEIGHEST(), 3);
    EC::Dispatch(MSG_GAME_METER_CHANGE, 5);
    EXPECT_EQ(meter.text, "Highest: 5M");
    EXPECT_EQ(SaveFile::Instance().HEIGHEST(), 5);
}
