// The hit banners: the pooled "+N" banners handed out by HUDScoreLogic, the praise banner and
// the "+10" power banner, with their texts and colours for each kind of hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameSceneRefs.h"
#include "content/HudContent.h"
#include "core/BuffAimData.h"
#include "core/EC.h"
#include "core/GameMain.h"
#include "core/HitType.h"
#include "core/SaveFile.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"
#include "scoring/ContinuityHUD.h"
#include "scoring/CriticalHUD.h"
#include "scoring/HUD.h"
#include "scoring/HUDScoreLogic.h"
#include "scoring/UIBestScore.h"
#include "scoring/UIScore.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60;

HitType Hit(std::initializer_list<Hit_Type> kinds) {
    HitType h;
    for (Hit_Type k : kinds) h.AddHitData(k);
    return h;
}

class HUDTest : public ::testing::Test {
protected:
    HUDTest() {
        engine::Random::InitState(3);
        cameraObj.transform().SetPosition({0, 0, -10});
        camera.orthographicSize = 2.5f / (540.0f / 960.0f);
        ballObj.transform().SetPosition({1, 2, 0});
        gameMain.MainBall = ballObj.AddComponent<Ball>();
        for (int i = 0; i < 2; ++i) {
            banners.push_back(&Banner<HUD>("Banner"));
            banners.back()->gameObject().SetActive(false);
            logic.ListHUDSourceOnject.emplace_back(banners.back());
        }
        rt.Frame(kFrame);  // starts: listeners
    }
    ~HUDTest() override {
        GameMain::ResetForTests();
        HUDScoreLogic::ResetForTests();
        BuffLogic::ResetForTests();
    }

    // A banner of type T on a UI element with its text, curves as the content sets them.
    template <class T>
    T& Banner(const char* name) {
        GameObject& o = GameObject::Create(name, &canvasObj.transform());
        o.AddComponent<engine::RectTransform>();
        auto& text = o.AddComponent<engine::Text>();
        text.color = {1, 1, 1, 1};
        T& b = o.AddComponent<T>();
        b.tmp = text;
        b.ColorCurve = engine::Curve{{0, 1}, {0.6f, 1}, {1, 0}};
        if constexpr (!std::is_same_v<T, ContinuityHUD>) b.PositionCurve = engine::Curve::Linear(0, 0, 1, 160);
        if constexpr (!std::is_same_v<T, HUD>) b.ScaleCurve = engine::Curve::Constant(0, 1, 1);
        return b;
    }
    // The ball's screen point on the canvas.
    engine::Vector2 BallOnCanvas() const {
        Vector3 s = camera.WorldToScreenPoint(ballObj.transform().position());
        return engine::Canvas::ScreenToCanvas({s.x, s.y});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }

    // First member: the shared state is clean before the members below are made.
    struct CleanState {
        CleanState() {
            EC::ResetForTests();
            GameMain::ResetForTests();
            HUDScoreLogic::ResetForTests();
            BuffLogic::ResetForTests();
        }
    } clean;
    engine::SceneRuntime rt;
    GameObject& cameraObj = GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObj.AddComponent<engine::Camera>();
    GameObject& ballObj = GameObject::Create("Ball");
    GameMain& gameMain = GameObject::Create("Game").AddComponent<GameMain>();
    GameObject& canvasObj = GameObject::Create("Canvas");
    engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
    HUDScoreLogic& logic = GameObject::Create("HUDScoreLogic").AddComponent<HUDScoreLogic>();
    std::vector<HUD*> banners;
};

}  // namespace

TEST_F(HUDTest, FirstFreeBannerShowsThePointsRisingFromTheBallAndFreesItself) {
    const float dt = engine::Time::deltaTime();
    HitType quickLong = Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_LONG_HIT, Hit_Type::E_NORMAL});
    EC::Dispatch(MSG_HIT_DATA, &quickLong);
    HUD& first = *banners[0];
    EXPECT_TRUE(first.IsShow());
    EXPECT_EQ(first.tmp->text, "+12");
    EXPECT_EQ(first.cacheBallPos, (Vector3{1, 2, 0}));

    // The ball moves on; the banner stays where the hit was and rises, its progress advancing
    // twice a frame at speed 0.5 (once at the hit, then every frame).
    ballObj.transform().SetPosition({-1, 5, 0});
    Frames(20);
    const float progress = 21 * dt;
    EXPECT_NEAR(first.aNumber.numByUpdate, progress, 1e-4f);
    Vector3 s = camera.WorldToScreenPoint({1, 2, 0});
    engine::Vector2 at = engine::Canvas::ScreenToCanvas({s.x, s.y});
    EXPECT_NEAR(first.transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(first.transform().position().y, at.y + 160 * (progress - 0.5f * dt), 1e-2f);

    // Second hit: the next banner. Third, while both show: none, nothing rewritten.
    HitType longCritical = Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT});
    EC::Dispatch(MSG_HIT_DATA, &longCritical);
    EXPECT_EQ(banners[1]->tmp->text, "+3");
    HitType normal = Hit({Hit_Type::E_NORMAL});
    EC::Dispatch(MSG_HIT_DATA, &normal);
    EXPECT_EQ(first.tmp->text, "+12");
    EXPECT_EQ(banners[1]->tmp->text, "+3");

    // After 1.5 s the first is free again; the faded text ends at alpha 0.
    Frames(70);
    EXPECT_FALSE(first.IsShow());
    EXPECT_FLOAT_EQ(first.tmp->color.a, 0);
    EXPECT_FLOAT_EQ(first.tmp->color.r, 1);  // the template's colour stays

    // A record that is no hit still takes a free banner, with nothing to add.
    EC::Dispatch(MSG_HIT_DATA, 7);
    EXPECT_TRUE(first.IsShow());
    EXPECT_EQ(first.tmp->text, "+0");
}

TEST_F(HUDTest, PraiseBannerTextAndColourFollowTheHitList) {
    ContinuityHUD& praise = Banner<ContinuityHUD>("Praise");
    const std::vector<std::string> cheers = {"", "精彩!", "瞄准大师!", "哇!"};
    const Color plain{0.9f, 0.9f, 0.9f, 1}, hot{1, 0.315f, 0, 1};
    struct Row {
        const char* name;
        HitType hit;
        std::string text;  // after the random cheer, or the whole text when `whole`
        bool whole;
        Color color;
        bool starts;
    } rows[] = {
        {"normal", Hit({Hit_Type::E_NORMAL}), "", false, plain, false},
        {"continuous only", Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_NORMAL}), "漂亮的连击!", false, hot, false},
        {"long", Hit({Hit_Type::E_LONG_HIT, Hit_Type::E_NORMAL}), "长途奔袭!", true, plain, true},
        {"critical", Hit({Hit_Type::E_CRILTICAL}), "完美打击!", false, hot, true},
        {"long critical", Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT}), "长途奔袭!完美打击!", true, hot, true},
        {"quick long critical", Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT}),
         "长途奔袭!完美打击!漂亮的连击!", true, hot, true},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        praise.canShow = false;
        praise.aNumber.numByUpdate = 0.7f;
        for (int draw = 0; draw < 8; ++draw) {  // the cheer is random: several draws
            EC::Dispatch(MSG_HIT_DATA, &row.hit);
            const std::string& text = praise.tmp->text;
            if (row.whole) {
                EXPECT_EQ(text, row.text);
            } else {
                ASSERT_GE(text.size(), row.text.size());
                const std::string cheer = text.substr(0, text.size() - row.text.size());
                EXPECT_EQ(text.substr(cheer.size()), row.text);
                EXPECT_NE(std::find(cheers.begin(), cheers.end(), cheer), cheers.end()) << text;
            }
            EXPECT_EQ(praise.tmp->color, row.color);
            EXPECT_FLOAT_EQ(praise.aNumber.numByUpdate, 0);
        }
        EXPECT_EQ(praise.canShow, row.starts);
    }

    // Once started it animates every frame, advancing three times.
    const float dt = engine::Time::deltaTime();
    Frames(1);
    EXPECT_NEAR(praise.aNumber.numByUpdate, 3 * dt, 1e-5f);
    EXPECT_FLOAT_EQ(praise.tmp->color.a, 1);

    EC::Dispatch(MSG_HIT_DATA, 5);  // not a hit record: ignored
    EXPECT_NEAR(praise.aNumber.numByUpdate, 3 * dt, 1e-5f);
}

TEST_F(HUDTest, PowerBannerShowsPlusTenOnlyForACriticalHitWithNoBuff) {
    CriticalHUD& power = Banner<CriticalHUD>("Power");
    rt.Frame(kFrame);  // starts listening
    struct Row {
        const char* name;
        HitType hit;
        bool buff;
        bool shows;
    } rows[] = {
        {"critical", Hit({Hit_Type::E_CRILTICAL}), false, true},
        {"critical during a buff", Hit({Hit_Type::E_CRILTICAL}), true, false},
        {"normal", Hit({Hit_Type::E_LONG_HIT, Hit_Type::E_NORMAL}), false, false},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        power.canShow = false;
        power.tmp->text.clear();
        BuffLogic::Instance().listRunTimeBuff.clear();
        if (row.buff) BuffLogic::Instance().listRunTimeBuff.push_back(std::make_shared<BuffAimData>());
        EC::Dispatch(MSG_HIT_DATA, &row.hit);
        EXPECT_EQ(power.canShow, row.shows);
        EXPECT_EQ(power.tmp->text, row.shows ? "+10" : "");
    }
    BuffLogic::Instance().listRunTimeBuff.clear();

    // It follows the ball as it is now, and the icon takes the text's colour.
    HitType critical = Hit({Hit_Type::E_CRILTICAL});
    EC::Dispatch(MSG_HIT_DATA, &critical);
    auto& icon = GameObject::Create("Icon", &canvasObj.transform()).AddComponent<engine::Image>();
    power.imgPower = icon;
    ballObj.transform().SetPosition({-1, 1, 0});
    Frames(1);
    EXPECT_NEAR(power.transform().position().x, BallOnCanvas().x, 1e-3f);
    EXPECT_GT(power.transform().position().y, BallOnCanvas().y);
    EXPECT_EQ(icon.color, power.tmp->color);
}

// The HUD as the game scene builds it: a hit shows its banner at the ball and the praise, the
// counter counts to the new total and the best label records it.
TEST(HudSceneTest, BuiltHudShowsAHitAndRecordsTheNewBest) {
    EC::ResetForTests();
    GameMain::ResetForTests();
    HUDScoreLogic::ResetForTests();
    BuffLogic::ResetForTests();
    SaveFile::ResetForTests();
    {
        engine::SceneRuntime rt;
        GameObject& cameraObj = GameObject::Create("Main Camera");
        cameraObj.transform().SetPosition({0, 0.2f, -10});
        cameraObj.AddComponent<engine::Camera>().orthographicSize = 2.5f / (540.0f / 960.0f);
        GameObject& ballObj = GameObject::Create("Ball");
        ballObj.transform().SetPosition({0.5f, -2, 0});
        GameObject::Create("Game").AddComponent<GameMain>().MainBall = ballObj.AddComponent<Ball>();
        content::GameSceneRefs refs;
        content::BuildHud(refs);
        rt.Frame(kFrame);

        std::vector<HUD*> banners;
        refs.hudLayer->GetComponentsInChildren<HUD>(banners, /*includeInactive*/ true);
        ASSERT_FALSE(banners.empty());
        for (HUD* b : banners) EXPECT_FALSE(b->IsShow());

        HitType hit = Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT});
        EC::Dispatch(MSG_HIT_DATA, &hit);
        EC::Dispatch(MSG_GAME_SCORE_CHANGE, 3);
        HUD& shown = *banners.front();
        EXPECT_TRUE(shown.IsShow());
        EXPECT_EQ(shown.tmp->text, "+3");
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(ballObj.transform().position());
        EXPECT_NEAR(shown.transform().position().x, engine::Canvas::ScreenToCanvas({s.x, s.y}).x, 1e-2f);
        auto* praise = refs.hudLayer->GetComponentInChildren<ContinuityHUD>();
        ASSERT_NE(praise, nullptr);
        EXPECT_EQ(praise->tmp->text, "长途奔袭!完美打击!");

        for (int i = 0; i < 31; ++i) rt.Frame(kFrame);
        auto* counter = refs.hudLayer->GetComponentInChildren<UIScore>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->TextCore->text, "3");
        EXPECT_TRUE(counter->NewHigh->activeSelf());
        auto* best = refs.hudLayer->GetComponentInChildren<UIBestScore>();
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->TextBestCore->text, "最好成绩: 3");
        EXPECT_EQ(SaveFile::Instance().BESTSCORE(), 3);
    }
    GameMain::ResetForTests();
    HUDScoreLogic::ResetForTests();
    BuffLogic::ResetForTests();
    SaveFile::ResetForTests();
}
