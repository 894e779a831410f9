#include "ui/BannerLayout.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"

using engine::CanvasRect;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kFrame = 1.0f / 60;
const CanvasRect kView{{0, 0}, {1080, 1920}};

class BannerLayoutTest : public ::testing::Test {
protected:
    BannerLayoutTest() {
        engine::Screen::SetSize({540, 960});
        canvas.AddComponent<engine::Canvas>();
        layout = &canvas.AddComponent<BannerLayout>();
    }
    static engine::RectTransform& Element(const char* name, engine::Transform& parent, Vector2 pos, Vector2 size) {
        GameObject& o = GameObject::Create(name, &parent);
        auto& r = o.AddComponent<engine::RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(pos);
        return r;
    }
    // A banner placed at `at` whose label says `text`; listed in the layout in call order.
    engine::RectTransform& Banner(Vector2 at, const char* text, Vector2 offset = {0, 0}) {
        engine::RectTransform& banner = Element("Banner", canvas.transform(), at, {300, 100});
        engine::RectTransform& label = Element("Label", banner.transform(), offset, {300, 100});
        auto& t = label.gameObject().AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = 76;
        layout->banners.push_back({engine::Ref<engine::RectTransform>(label), offset});
        return label;
    }
    static CanvasRect Box(const engine::RectTransform& label) { return label.gameObject().GetComponent<engine::Text>()->CoveredBox(); }

    engine::SceneRuntime rt;
    GameObject& canvas = GameObject::Create("Canvas");
    BannerLayout* layout = nullptr;
};

}  // namespace

// Two banners shown on one point, a third by the right edge and a fourth over a text to keep
// clear: all end up apart, inside the view and off the kept text; the first keeps its place.
TEST_F(BannerLayoutTest, BannersOnOnePointByTheEdgeOrOverAKeptTextEndApartAndInside) {
    engine::RectTransform& score = Element("Score", canvas.transform(), {540, 1780}, {600, 170});
    auto& scoreText = score.gameObject().AddComponent<engine::Text>();
    scoreText.text = "120";
    scoreText.fontSize = 140;
    layout->keepClear.emplace_back(score);

    engine::RectTransform& first = Banner({540, 900}, "+2", {0, 120});
    engine::RectTransform& second = Banner({540, 900}, "+10", {0, 120});
    engine::RectTransform& edge = Banner({1075, 600}, "+11");
    engine::RectTransform& top = Banner({540, 1790}, "+1");
    rt.Frame(kFrame);

    const engine::RectTransform* all[] = {&first, &second, &edge, &top};
    for (const engine::RectTransform* a : all) {
        EXPECT_TRUE(Box(*a).Inside(kView)) << a->gameObject().GetComponent<engine::Text>()->text;
        EXPECT_FALSE(Box(*a).Overlaps(scoreText.CoveredBox())) << a->gameObject().GetComponent<engine::Text>()->text;
        for (const engine::RectTransform* b : all)
            if (a != b) {
                EXPECT_FALSE(Box(*a).Overlaps(Box(*b)));
            }
    }
    EXPECT_EQ(first.anchoredPosition(), Vector2(0, 120)) << "the first banner keeps its own place";

    // Where a banner was put stays its place while it is free, frame after frame.
    const Vector2 placed = second.anchoredPosition();
    rt.Frame(kFrame);
    EXPECT_EQ(second.anchoredPosition(), placed);
    // Shown again once the first is gone, it starts from its own place.
    first.gameObject().SetActive(false);
    second.gameObject().SetActive(false);
    rt.Frame(kFrame);
    second.gameObject().SetActive(true);
    rt.Frame(kFrame);
    EXPECT_EQ(second.anchoredPosition(), Vector2(0, 120));
}

TEST_F(BannerLayoutTest, ALabelWiderThanTheViewShrinksToFit) {
    engine::RectTransform& wide = Banner({540, 1400}, "长途奔袭!完美打击!漂亮的连击!");
    rt.Frame(kFrame);
    EXPECT_TRUE(Box(wide).Inside(kView));
    EXPECT_LT(wide.transform().localScale().x, 1.0f);
}
