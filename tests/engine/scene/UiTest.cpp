/*
 * Places elements on a canvas and checks hit testing, clicks, the layers of a press, filled bars
 * and the box a text covers. Sizes and positions are in canvas units while pointer and drawn
 * positions are in view pixels, two units to a pixel, so the centre {540, 960} is pixel {270,
 * 480}. Pointer tests set a frame's input and then call Process themselves, in that order, since
 * Process works on the input it finds; no full frame runs. The drawing test hands Canvas::DrawAll
 * a backend that records bounds instead of painting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeBuilder.h"

#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PointerEvents.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"

using namespace engine;

namespace {

class Clicks : public Cloneable<Clicks>, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        canvas.AddComponent<Canvas>();
    }
    // Makes an element under the canvas or under parent, pos being counted from there: {540, 960}
    // is the middle of the canvas, and {0, 0} with a parent element is that element's centre.
    GameObject& Element(const char* name, Vector2 pos, Vector2 size, int layer = LayerMask::UI,
                        GameObject* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent ? &parent->transform() : &canvas.transform());
        o.SetLayer(layer);
        auto& r = o.AddComponent<RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(pos);
        o.AddComponent<Image>();
        return o;
    }
    static FrameInput Tap(Vector2 screen, bool down, bool up) {
        FrameInput in;
        in.pointerPosition = screen;
        in.pointerPressed = down;
        in.pointerReleased = up;
        // A press and release within one frame leaves the pointer up at its end, so held is false
        // there.
        in.pointerHeld = down && !up;
        return in;
    }
    SceneRuntime rt;
    GameObject& canvas = GameObject::Create("Canvas");
};

}  // namespace

TEST_F(UiTest, RaycastReturnsElementsTopmostFirstWithFlagAndLayer) {
    GameObject& back = Element("back", {540, 960}, {1000, 1000});
    // A different layer shows that the raycast reports an element's layer and does not leave it
    // out for it.
    GameObject& mid = Element("mid", {540, 960}, {400, 400}, LayerMask::Default);
    GameObject& top = Element("top", {0, 0}, {100, 100}, LayerMask::UI, &mid);  // child draws over parent
    Element("elsewhere", {100, 100}, {50, 50});

    // The middle point lies in back, mid and top, drawn in that order, so the result lists them in
    // reverse. The last element spans units 75 to 125 and is missed.
    auto hits = EventSystem::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &top);
    EXPECT_EQ(hits[1].gameObject, &mid);
    EXPECT_EQ(hits[1].layer, LayerMask::Default);
    EXPECT_EQ(hits[2].gameObject, &back);

    top.SetActive(false);
    hits = EventSystem::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &mid);
    // The inactive element comes back in its old place at the front; activeSelf lets the caller
    // tell it apart.
    hits = EventSystem::RaycastAll({270, 480}, /*includeInactive*/ true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &top);
    EXPECT_FALSE(hits[0].activeSelf);
    EXPECT_TRUE(EventSystem::RaycastAll({5, 5}).empty());
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameHandler) {
    GameObject& a = Element("a", {270, 960}, {400, 400});
    GameObject& b = Element("b", {810, 960}, {400, 400});
    Clicks& ca = a.AddComponent<Clicks>();
    Clicks& cb = b.AddComponent<Clicks>();
    // In pixels a spans x 35 to 235 and b 305 to 505, both y 380 to 580. The third row presses in
    // a and lets go in b, so neither counts.
    struct Row {
        Vector2 press, release;
        int a, b;
    } rows[] = {
        {{135, 480}, {135, 480}, 1, 0},  // tap on a
        {{135, 480}, {140, 470}, 1, 0},  // moved a little, still a
        {{135, 480}, {405, 480}, 0, 0},  // released over b: no click
        {{270, 100}, {270, 100}, 0, 0},  // on nothing
    };
    for (const Row& row : rows) {
        ca.clicks = cb.clicks = 0;
        // Press and release go through Process separately, so the pressed handler has to be
        // remembered from one call to the next.
        Input::SetFrame(Tap(row.press, true, false));
        rt.systems().events.Process();
        Input::SetFrame(Tap(row.release, false, true));
        rt.systems().events.Process();
        EXPECT_EQ(ca.clicks, row.a) << row.press.x << "->" << row.release.x;
        EXPECT_EQ(cb.clicks, row.b) << row.press.x << "->" << row.release.x;
    }
}

namespace {

// Switches its own object off while the click is being handled, which takes it out of later
// raycasts.
class HidesOnClick : public Cloneable<HidesOnClick>, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { gameObject().SetActive(false); }
};

// Keeps the corners of what was drawn, in view pixels.
class BoundsBackend final : public RenderBackend {
public:
    // These start inside out so that the first vertex sets both ends; if nothing is drawn they
    // stay there and the span checks fail.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    Vector2 ViewSize() const override { return {540, 960}; }
    void BeginFrame(Color) override {}
    void DrawGeometry(std::span<const RenderVertex> vertices, std::span<const int>, TextureId) override {
        for (const RenderVertex& v : vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    }
    TextureId CreateTexture(int, int, std::span<const std::uint32_t>, bool) override { return 1; }
    void DestroyTexture(TextureId) override {}
    Vector2 MeasureText(std::string_view, float) override { return {}; }
    void DrawText(std::string_view, float, Vector2, Color, TextAlign, float, float) override {}
    void SetClip(Vector2, Vector2) override {}
    void ClearClip() override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

}  // namespace

TEST_F(UiTest, ThePressKeepsTheLayersItLandedOnAfterItsClickHidTheElement) {
    GameObject& button = Element("button", {540, 960}, {400, 400});
    button.AddComponent<HidesOnClick>();
    // The label is on top and has no click handler, so the click passes to its parent, the button;
    // its own layer still belongs in the mask.
    Element("label", {0, 0}, {100, 100}, LayerMask::Default, &button);
    Element("far", {100, 100}, {50, 50});

    Input::SetFrame(Tap({270, 480}, true, true));  // pressed and released within the frame
    rt.systems().events.Process();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(EventSystem::RaycastAll({270, 480}).empty());
    // A new raycast finds nothing by now, so the mask must come from what was hit before the click
    // ran.
    EXPECT_EQ(EventSystem::PressLayers(), LayerMask::GetMask(LayerMask::UI) | LayerMask::GetMask(LayerMask::Default));

    Input::SetFrame(Tap({270, 480}, false, false));
    rt.systems().events.Process();
    EXPECT_EQ(EventSystem::PressLayers(), 0u) << "a frame without a press";
    Input::SetFrame(Tap({270, 100}, true, false));
    rt.systems().events.Process();
    EXPECT_EQ(EventSystem::PressLayers(), 0u) << "a press on nothing";
}

// A bar 400 canvas units wide centred at x 540 spans pixels 170..370; a quarter of it is 50 px,
// taken from the origin's side: the left end by default, the right end when filling from the end.
TEST_F(UiTest, FilledBarsGrowFromTheirOrigin) {
    struct Row {
        FillMethod method;
        bool fromEnd;
        float lo, hi;  // expected span along the fill axis, view pixels
    } rows[] = {
        {FillMethod::Horizontal, false, 170, 220},
        {FillMethod::Horizontal, true, 320, 370},
        // The view's y runs down: the bottom of a bar from y 380 to 580 is pixel 580.
        {FillMethod::Vertical, false, 530, 580},
        {FillMethod::Vertical, true, 380, 430},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.method == FillMethod::Horizontal ? "horizontal" : "vertical")
                                        << (row.fromEnd ? " from the end" : " from the origin"));
        GameObject& bar = Element("bar", {540, 960}, {400, 400});
        auto* image = bar.GetComponent<Image>();
        image->fillMethod = row.method;
        image->fillFromEnd = row.fromEnd;
        image->fillAmount = 0.25f;
        BoundsBackend backend;
        ShapeBuilder builder;
        Canvas::DrawAll(backend, builder);
        const bool h = row.method == FillMethod::Horizontal;
        EXPECT_NEAR(h ? backend.minX : backend.minY, row.lo, 0.5f);
        EXPECT_NEAR(h ? backend.maxX : backend.maxY, row.hi, 0.5f);
        // The fill cuts one axis only: across it the bar keeps its full 400 units, 200 pixels.
        EXPECT_NEAR(h ? backend.maxY - backend.minY : backend.maxX - backend.minX, 200, 0.5f);
        bar.SetActive(false);  // out of the next row's picture
    }
}

// The box a text's glyphs cover follows its alignment within its rectangle and its scale;
// its seen alpha counts the canvas groups above it. Headless, "+10" at size 100 measures
// 3 × 55 wide and 120 high.
TEST_F(UiTest, TextCoversItsGlyphsAlignedAndScaled) {
    GameObject& group = Element("group", {0, 0}, {10, 10});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& o = GameObject::Create("label", &group.transform());
    auto& r = o.AddComponent<RectTransform>();
    r.sizeDelta = {400, 200};
    r.SetAnchoredPosition({500, 1000});
    auto& t = o.AddComponent<Text>();
    t.text = "+10";
    t.fontSize = 100;
    t.color.a = 0.8f;
    // The rectangle spans x 300 to 700 and the text is 165 wide: left gives 300 to 465, right 700
    // - 165 = 535 to 700. Scale 2 doubles the width to 330, 165 on either side of 500.
    struct Row {
        TextAlign align;
        float scale;
        float minX, maxX;
    } rows[] = {
        {TextAlign::Center, 1, 500 - 82.5f, 500 + 82.5f},
        {TextAlign::Left, 1, 300, 465},
        {TextAlign::Right, 1, 535, 700},
        {TextAlign::Center, 2, 500 - 165, 500 + 165},
    };
    for (const Row& row : rows) {
        t.alignment = row.align;
        o.transform().SetLocalScale({row.scale, row.scale, 1});
        const CanvasRect box = t.CoveredBox();
        EXPECT_NEAR(box.min.x, row.minX, 0.01f);
        EXPECT_NEAR(box.max.x, row.maxX, 0.01f);
        EXPECT_NEAR(box.Size().y, 120 * row.scale, 0.01f);
        EXPECT_NEAR(box.Centre().y, 1000, 0.01f);
    }
    // The text's 0.8 times the group's 0.5.
    EXPECT_NEAR(t.VisibleAlpha(), 0.4f, 1e-6f);
    t.text.clear();
    // No glyphs, no box, though the rectangle still measures 400 by 200.
    EXPECT_TRUE(t.CoveredBox().Empty());
}
