// The score counter: it counts to each new total within half a second, either way, and shows
// the new-record marker while the total beats the stored best.
#include <gtest/gtest.h>

#include <string>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/ui/RectTransform.h"
#include "scoring/UIBestScore.h"
#include "scoring/UIScore.h"

using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60;

class UIScoreTest : public ::testing::Test {
protected:
    UIScoreTest() {
        EC::ResetForTests();
        SaveFile::ResetForTests();
        SaveFile::Instance().SaveBestScore(10);
        // Wired before it is created, as on the template.
        counterObj.SetActive(false);
        counter = &counterObj.AddComponent<UIScore>();
        counter->TextCore = text;
        counter->NewHigh = marker;
        counterObj.SetActive(true);
    }
    ~UIScoreTest() override { SaveFile::ResetForTests(); }

    static void Score(std::int32_t v) { EC::Dispatch(MSG_GAME_SCORE_CHANGE, v); }
    // Frames until the counter shows the total, at most `limit` frames; the frames it took.
    int CountTo(std::int32_t total, int limit) {
        for (int i = 1; i <= limit; ++i) {
            rt.Frame(kFrame);
            if (text.text == std::to_string(total)) return i;
        }
        return -1;
    }

    engine::SceneRuntime rt;
    GameObject& counterObj = GameObject::Create("Score");
    engine::Text& text = counterObj.AddComponent<engine::Text>();
    GameObject& marker = GameObject::Create("NewHigh", &counterObj.transform());
    UIScore* counter = nullptr;
};

}  // namespace

TEST_F(UIScoreTest, CountsToEachNewTotalWithinHalfASecondUpOrDown) {
    EXPECT_FALSE(marker.activeSelf());
    rt.Frame(kFrame);

    Score(12);
    int previous = 0;
    for (int i = 0; i < 31; ++i) {
        rt.Frame(kFrame);
        const int shown = std::stoi(text.text);
        EXPECT_GE(shown, previous);  // never back
        previous = shown;
    }
    EXPECT_EQ(text.text, "12");

    // The restart's reset to 0 counts down as quickly.
    Score(0);
    EXPECT_GT(CountTo(0, 31), 0);

    // The same total again changes nothing.
    text.text = "untouched";
    Score(0);
    rt.Frame(kFrame);
    EXPECT_EQ(text.text, "untouched");
}

TEST_F(UIScoreTest, MarkerShowsWhileTheTotalBeatsTheStoredBestHeardBeforeTheBestLabelStoresIt) {
    // The counter was created first, so it hears each score before the best label records it.
    GameObject::Create("Best").AddComponent<UIBestScore>();
    struct Row {
        std::int32_t score;
        bool marker;
        std::int32_t storedAfter;
    } rows[] = {{8, false, 10}, {10, false, 10}, {11, true, 11}, {14, true, 14}, {0, false, 14}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        Score(row.score);
        EXPECT_EQ(marker.activeSelf(), row.marker);
        EXPECT_EQ(SaveFile::Instance().BESTSCORE(), row.storedAfter);
    }
    EC::Dispatch(MSG_GAME_SCORE_CHANGE);  // no number: ignored
    EXPECT_EQ(counter->Score, 0);
}
