// SingleUIChooseBase: its listener is found on the control or a child and delivers clicks
// through the virtual OnClickBtn; the marker is the state; OnSelectOne leaves one chosen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneRuntime.h"
#include "ui/SingleUIChooseBase.h"
#include "ui/UIEventListener.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Overrides the click slot, to show Init binds through it.
class CountingChoose : public engine::Cloneable<CountingChoose, SingleUIChooseBase> {
public:
    // Counts the click and then forwards it. The base call is needed because the base's handler
    // runs the callback given to AddChooseListener; without it the chosen count in the first test
    // would stay 0.
    void OnClickBtn(GameObject& clicked) override {
        ++overridden;
        SingleUIChooseBase::OnClickBtn(clicked);
    }
    int overridden = 0;
};

// Holds references only and owns nothing: the objects belong to the scene, so a Control must not
// be used after the test's SceneRuntime has ended.
struct Control {
    GameObject& obj;
    CountingChoose& choose;
    GameObject& marker;
};

Control MakeControl(bool listenerOnChild, bool withMarker = true) {
    GameObject& o = GameObject::Create("Choice");
    GameObject& marker = GameObject::Create("HighLight", &o.transform());
    GameObject& holder = listenerOnChild ? GameObject::Create("Button", &o.transform()) : o;
    // The listener has to be in place before Init runs below, since Init is what looks for it and
    // binds the click.
    holder.AddComponent<UIEventListener>();
    auto& c = o.AddComponent<CountingChoose>();
    // Without a marker only the link is left empty. The HighLight object is still created, so the
    // returned reference is valid in both cases.
    if (withMarker) c.highLight = Ref<GameObject>(marker);
    c.Init();
    return {o, c, marker};
}

}  // namespace

TEST(SingleUIChooseBaseTest, InitFindsTheListenerOnTheControlOrItsChildAndClicksReachTheOverride) {
    engine::SceneRuntime rt;
    for (bool onChild : {false, true}) {
        Control c = MakeControl(onChild);
        ASSERT_TRUE(c.choose.btnListener) << (onChild ? "child" : "own");
        int chosen = 0;
        c.choose.AddChooseListener([&](SingleUIChooseBase& self) {
            EXPECT_EQ(&self, &c.choose);
            ++chosen;
        });
        c.choose.btnListener->OnPointerClick({});
        EXPECT_EQ(c.choose.overridden, 1);
        EXPECT_EQ(chosen, 1);

        // A replaced callback is the only one that runs.
        int replaced = 0;
        // The second click must raise replaced to 1 and leave chosen at 1; a list of callbacks
        // would have brought chosen to 2.
        c.choose.AddChooseListener([&](SingleUIChooseBase&) { ++replaced; });
        c.choose.btnListener->OnPointerClick({});
        EXPECT_EQ(chosen, 1);
        EXPECT_EQ(replaced, 1);
    }
}

TEST(SingleUIChooseBaseTest, TheMarkerIsTheStateAndAControlWithoutOneStillClicks) {
    engine::SceneRuntime rt;
    Control c = MakeControl(false);
    // Switching off first gives a known start, so the active marker seen after DoChooseHighLight
    // can only come from that call.
    c.choose.UnChooseHighLight();
    EXPECT_FALSE(c.marker.activeSelf());
    EXPECT_FALSE(c.choose.IsHighLighted());
    c.choose.DoChooseHighLight();
    EXPECT_TRUE(c.marker.activeSelf());
    EXPECT_TRUE(c.choose.IsHighLighted());

    Control bare = MakeControl(false, /*withMarker*/ false);
    // With no marker there is nowhere to keep the state, so IsHighLighted stays false even
    // straight after choosing.
    bare.choose.DoChooseHighLight();
    EXPECT_FALSE(bare.choose.IsHighLighted());
    bare.choose.btnListener->OnPointerClick({});  // no callback yet: ignored
    EXPECT_EQ(bare.choose.overridden, 1);
}

TEST(SingleUIChooseBaseTest, OnSelectOneLeavesExactlyTheChosenMemberHighlighted) {
    engine::SceneRuntime rt;
    std::vector<Control> controls;
    std::vector<Ref<CountingChoose>> group;
    for (int i = 0; i < 4; ++i) {
        controls.push_back(MakeControl(false));
        // The Ref is made from the component, not from the Control entry, so the group stays valid
        // when the vector of controls grows and moves its entries.
        group.emplace_back(controls.back().choose);
    }
    // The order makes each later pick clear an earlier one: picking 0 must switch off 2, and
    // picking 3 must switch off 0.
    for (int pick : {2, 0, 3}) {
        SingleUIChooseBase::OnSelectOne(group, &controls[static_cast<std::size_t>(pick)].choose);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(controls[static_cast<std::size_t>(i)].marker.activeSelf(), i == pick) << "picked " << pick;
    }
    // One outside the group is still highlighted, and the whole group cleared.
    Control outsider = MakeControl(false);
    // Member 3 is still highlighted from the last pick, so this call has a marker to clear in the
    // group as well as one to light outside it.
    SingleUIChooseBase::OnSelectOne(group, &outsider.choose);
    EXPECT_TRUE(outsider.marker.activeSelf());
    for (const Control& c : controls) EXPECT_FALSE(c.marker.activeSelf());
}
