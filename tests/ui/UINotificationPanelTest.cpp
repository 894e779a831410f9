// Toasts: each request is its own copy of the template, placed where the template sits, that
// removes itself after 3.5 s of fixed steps counted one a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "ui/NotificationView.h"
#include "ui/ScreensWorld.h"
#include "ui/UINotificationPanel.h"

using engine::GameObject;

namespace {

class UINotificationPanelTest : public screens_test::ScreensWorld {};

// Searches without the flag for inactive objects, so the hidden template is left out and only
// toasts on show are counted.
std::vector<NotificationView*> LiveToasts(engine::SceneRuntime& rt) {
    std::vector<NotificationView*> out;
    for (NotificationView* v : rt.FindObjectsOfType<NotificationView>()) out.push_back(v);
    return out;
}

}  // namespace

TEST_F(UINotificationPanelTest, TwoToastsInOneFrameBothShowAndBothLeaveOnTheirOwnTimers) {
    Build();
    UINotificationPanel& panel = *screens.notifications;
    NotificationView& tpl = *panel.NotifyOri;
    // Hidden first, so that finding the panel active later proves the request itself switched it
    // on.
    panel.gameObject().SetActive(false);

    panel.ShowANoatifaction("广告被关闭！", {0, 0, 0, 0});
    panel.ShowANoatifaction("广告没有准备好！", {0, 0, 0, 0});
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FALSE(tpl.gameObject().activeSelf()) << "the template stays hidden";

    std::vector<NotificationView*> toasts = LiveToasts(rt);
    ASSERT_EQ(toasts.size(), 2u);
    std::vector<std::string> texts;
    for (NotificationView* t : toasts) {
        texts.push_back(t->mTextContent->text);
        EXPECT_EQ(t->transform().parent(), tpl.transform().parent());
        EXPECT_EQ(t->transform().localPosition(), tpl.transform().localPosition());
        // If a copy still pointed at the template's label, both requests would write to one text
        // and the first message would be lost.
        EXPECT_NE(&t->mTextContent->gameObject(), &tpl.mTextContent->gameObject()) << "each copy has its own label";
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"广告被关闭！", "广告没有准备好！"}));

    // 3.5 s in steps of 0.02: 175 frames, paused or not.
    engine::Time::SetTimeScale(0);
    // Both toasts were made before any frame ran, so they count together: 174 steps of 0.02 make
    // 3.48 s, which is short of 3.5, and the next frame removes both.
    Frames(174);
    EXPECT_EQ(LiveToasts(rt).size(), 2u);
    Frames(1);
    EXPECT_TRUE(LiveToasts(rt).empty());
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "the panel is never hidden again";
}

TEST_F(UINotificationPanelTest, WithoutATemplateShowsNothing) {
    GameObject& o = GameObject::Create("UINotificationPanel");
    // Build is not called here and NotifyOri is never set, so the request has nothing to copy. The
    // panel must still become active, although no toast appears.
    auto& panel = o.AddComponent<UINotificationPanel>();
    o.SetActive(false);
    panel.ShowANoatifaction("广告被关闭！", {});
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(LiveToasts(rt).empty());
}
