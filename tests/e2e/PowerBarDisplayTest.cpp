// The power bar and the "+N" of power tool hits in the assembled game: what the bar shows as it
// fills, pulses and drains with a buff, how the rising text carries on across hits, and that the
// bar keeps clear of the counter and the pause button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/BuffAimData.h"
#include "core/BuffRocketData.h"
#include "core/EC.h"
#include "core/ToolObjectData.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasRect.h"
#include "scoring/PowerToolHUD.h"
#include "scoring/UIScore.h"
#include "support/GameDriver.h"
#include "ui/BannerLayout.h"
#include "ui/UIPowerBar.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

bool Active(const GameObject& o) { return o.activeInHierarchy(); }
template <class T>
bool Shown(const Ref<T>& r) {
    return r.Get() && Active(r->gameObject());
}

class PowerBarDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(5);
        ASSERT_TRUE(game.StartRun());
        game.Frames(2);
        bar = game.Find<UIPowerBar>();
        rising = game.Find<PowerToolHUD>();
        ASSERT_TRUE(bar && rising);
    }
    // A power tool hit worth `value`, from a tool at `where` in the world.
    void ToolHit(float value, Vector3 where) {
        tool.transform().SetPosition(where);
        PowerToolData hit;
        hit.SetPowerValue(value);
        hit.SetObject(Ref<GameObject>(tool));
        EC::Dispatch(MSG_HIT_TOOLS, &hit);
    }
    Vector2 CanvasOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return Canvas::ScreenToCanvas({s.x, s.y});
    }

    LogCapture quiet;
    support::GameDriver game;
    UIPowerBar* bar = nullptr;
    PowerToolHUD* rising = nullptr;
    GameObject& tool = GameObject::Create("PowerTool");
};

}  // namespace

// An empty bar shows the hint; 0.999 shows 99 with the rocket's icon and stays still; only a
// bar at exactly 1 pulses, and the pulse stops with its scale back at 1 when the bar empties.
TEST_F(PowerBarDisplay, FillShowsWholePercentAndOnlyAFullBarPulses) {
    EXPECT_TRUE(Shown(bar->TextTips));
    EXPECT_FALSE(Shown(bar->TextPowerProgress));
    EXPECT_EQ(bar->ImagePorgressPower->fillAmount, 0);

    ToolHit(0.999f, {0, 1, 0});
    game.Frames(30);
    EXPECT_EQ(bar->need, 99);
    EXPECT_EQ(bar->TextPowerProgress->text, "99");
    EXPECT_TRUE(Shown(bar->TextPowerProgress));
    EXPECT_FALSE(Shown(bar->TextTips));
    EXPECT_TRUE(Shown(bar->ImageRocket));
    EXPECT_FALSE(Shown(bar->ImageAim) || Shown(bar->ImageBigger));
    EXPECT_NEAR(bar->ImagePorgressPower->fillAmount, 0.999f, 1e-6f);
    EXPECT_NEAR(bar->BackColumn->color.a, 1, 1e-6f) << "the backing brightens";
    ASSERT_TRUE(bar->scaleCurve.Get());
    EXPECT_FALSE(bar->scaleCurve->enabled());
    EXPECT_EQ(bar->transform().localScale(), Vector3::One());

    ToolHit(0.35f, {0, 1, 0});
    EXPECT_EQ(bar->need, 100);
    float widest = 1;
    for (int i = 0; i < 40; ++i) {
        game.Frames(1);
        widest = std::max(widest, bar->transform().localScale().x);
    }
    EXPECT_TRUE(bar->scaleCurve->enabled());
    EXPECT_GT(widest, 1.02f) << "a full bar pulses";

    // A buff on empties the bar: the pulse stops at once, at full size.
    BuffAimData aim;
    EC::Dispatch(MSG_GAME_BUFF_ON, &aim);
    game.Frames(1);
    EXPECT_EQ(bar->need, 0);
    EXPECT_FALSE(bar->scaleCurve->enabled());
    EXPECT_EQ(bar->transform().localScale(), Vector3::One());
    EC::Dispatch(MSG_GAME_BUFF_OFF, &aim);
}

// The buff view drains what is left: an aim buff with 2.5 s left or a rocket with 5 hits left
// is a quarter full. A buff going off while another runs switches back to the bar view, and the
// hidden buff image goes on following the one still running.
TEST_F(PowerBarDisplay, BuffViewDrainsAndEachBuffOffSwitchesToTheBarView) {
    BuffAimData aim;
    aim.ShowTime = 2.5f;
    EC::Dispatch(MSG_GAME_BUFF_ON, &aim);
    game.Frames(1);
    EXPECT_TRUE(Shown(bar->ImageProgressBuffPeriod));
    EXPECT_FALSE(Shown(bar->ImagePorgressPower) || Shown(bar->TextTips) || Shown(bar->TextPowerProgress));
    EXPECT_FLOAT_EQ(bar->ImageProgressBuffPeriod->fillAmount, 0.25f);

    BuffRocketData rocket;
    rocket.EatRound = 5;
    EC::Dispatch(MSG_GAME_BUFF_ON, &rocket);
    aim.ShowTime = 9;  // the last record in the list decides
    game.Frames(1);
    EXPECT_FLOAT_EQ(bar->ImageProgressBuffPeriod->fillAmount, 0.25f);

    EC::Dispatch(MSG_GAME_BUFF_OFF, &aim);
    game.Frames(1);
    EXPECT_TRUE(Shown(bar->ImagePorgressPower));
    EXPECT_FALSE(Shown(bar->ImageProgressBuffPeriod));
    EXPECT_TRUE(Shown(bar->TextTips));
    ASSERT_EQ(bar->listUIPowerBuff.size(), 1u);
    rocket.EatRound = 2;
    game.Frames(1);
    EXPECT_FLOAT_EQ(bar->ImageProgressBuffPeriod->fillAmount, 0.1f);

    // A power tool hit during the buff filled the bar: after the buff it shows the fill, not the hint.
    EC::Dispatch(MSG_GAME_BUFF_ON, &aim);
    ToolHit(0.4f, {0, 1, 0});
    EC::Dispatch(MSG_GAME_BUFF_OFF, &aim);
    EC::Dispatch(MSG_GAME_BUFF_OFF, &rocket);
    game.Frames(15);
    EXPECT_FALSE(Shown(bar->TextTips));
    EXPECT_TRUE(Shown(bar->TextPowerProgress));
    EXPECT_EQ(bar->TextPowerProgress->text, "40");
}

// "+75" for 0.756, rising over the tool; a second hit while it rises carries the rise on with
// the new number and place, and the text is gone 1.25 s after the first hit.
TEST_F(PowerBarDisplay, ToolHitTextRisesAndASecondHitCarriesItOn) {
    engine::Text& text = *rising->tmp.Get();
    EXPECT_EQ(text.color.a, 0);
    ToolHit(0.756f, {-1, 1, 0});
    EXPECT_EQ(text.text, "+75");
    game.Frames(30);  // 0.5 s: progress 0.4
    EXPECT_NEAR(rising->aNumber.numByUpdate, 0.4f, 0.02f);
    EXPECT_GT(text.color.a, 0.9f);
    const Vector2 at = CanvasOf({-1, 1, 0});
    EXPECT_NEAR(rising->transform().position().x, at.x, 1);
    EXPECT_GT(rising->transform().position().y, at.y + 40) << "it rises above the tool";

    const float before = rising->aNumber.numByUpdate;
    ToolHit(0.5f, {1.5f, 2, 0});
    EXPECT_EQ(text.text, "+50");
    EXPECT_EQ(rising->aNumber.numByUpdate, before) << "the second hit does not restart the rise";
    game.Frames(2);
    EXPECT_NEAR(rising->transform().position().x, CanvasOf({1.5f, 2, 0}).x, 1);
    ASSERT_TRUE(game.Until([&] { return !rising->canShow; }, 60));
    EXPECT_EQ(rising->aNumber.numByUpdate, 0);
    game.Frames(1);
    EXPECT_EQ(text.color.a, 0);
}

// The bar, its hint and its percentage never lie on the counter, the new-record marker or the
// pause button, and stay inside the view.
TEST_F(PowerBarDisplay, BarKeepsClearOfTheCounterAndThePauseButton) {
    const CanvasRect view{{0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};
    UIScore* counter = game.Find<UIScore>();
    UIStart* start = game.Find<UIStart>();
    ASSERT_TRUE(counter && start);
    std::vector<CanvasRect> keepOff;
    keepOff.push_back(counter->TextCore->CoveredBox());
    keepOff.push_back(counter->NewHigh->GetComponent<RectTransform>()->CanvasBox());
    keepOff.push_back(start->BtnPause->gameObject().GetComponent<RectTransform>()->CanvasBox());
    for (float fill : {0.0f, 0.999f}) {
        if (fill > 0) ToolHit(fill, {0, 1, 0});
        game.Frames(2);
        for (const Ref<RectTransform>& part :
             {Ref<RectTransform>(bar->GetComponent<RectTransform>()),
              Ref<RectTransform>(bar->TextTips->GetComponent<RectTransform>()),
              Ref<RectTransform>(bar->TextPowerProgress->GetComponent<RectTransform>())}) {
            CanvasRect box;
            if (!BannerLayout::ShownBox(*part.Get(), box)) continue;
            EXPECT_TRUE(box.Inside(view)) << part->gameObject().name();
            for (const CanvasRect& k : keepOff) EXPECT_FALSE(box.Overlaps(k)) << part->gameObject().name();
        }
    }
}
