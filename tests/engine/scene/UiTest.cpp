#include <gtest/gtest.h>

#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PointerEvents.h"
#include "engine/scene/ui/RectTransform.h"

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
        in.pointerHeld = down && !up;
        return in;
    }
    SceneRuntime rt;
    GameObject& canvas = GameObject::Create("Canvas");
};

}  // namespace

TEST_F(UiTest, RaycastReturnsElementsTopmostFirstWithFlagAndLayer) {
    GameObject& back = Element("back", {540, 960}, {1000, 1000});
    GameObject& mid = Element("mid", {540, 960}, {400, 400}, LayerMask::Default);
    GameObject& top = Element("top", {0, 0}, {100, 100}, LayerMask::UI, &mid);  // child draws over parent
    Element("elsewhere", {100, 100}, {50, 50});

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
        Input::SetFrame(Tap(row.press, true, false));
        rt.systems().events.Process();
        Input::SetFrame(Tap(row.release, false, true));
        rt.systems().events.Process();
        EXPECT_EQ(ca.clicks, row.a) << row.press.x << "->" << row.release.x;
        EXPECT_EQ(cb.clicks, row.b) << row.press.x << "->" << row.release.x;
    }
}
