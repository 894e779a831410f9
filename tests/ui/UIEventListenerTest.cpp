// UIEventListener: the engine's pointer notifications reach the bound callbacks with the
// control's own object; rebinding warns and replaces; copies and dead targets call nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "ui/ScreensWorld.h"
#include "ui/UIEventListener.h"

using engine::GameObject;

namespace {

class UIEventListenerTest : public screens_test::ScreensWorld {
protected:
    // A 200 x 200 button at canvas (540, 960).
    UIEventListener& Control(const char* name = "Button") {
        // Each call adds another control at the same place under the canvas. The rectangle, the
        // image and the UI layer are set up here so that a test can reach the control by a real
        // tap as well as by calling its handlers.
        GameObject& o = GameObject::Create(name, &canvas.transform());
        o.SetLayer(engine::LayerMask::UI);
        o.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
        o.transform().SetLocalPosition({540, 960, 0});
        o.AddComponent<engine::Image>();
        return o.AddComponent<UIEventListener>();
    }

    // Built by a member initializer, which runs after the base fixture is constructed and before a
    // test body, so Control can always parent to it.
    GameObject& canvas = [] () -> GameObject& {
        GameObject& c = GameObject::Create("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }();
};

// A receiver of the kind screens are, reached through UIEventListener::Bind.
class Receiver : public engine::Cloneable<Receiver> {
public:
    // The two handlers differ in signature on purpose: Bind takes a method without arguments as
    // well as one that receives the clicked object.
    void Clicked() { ++calls; }
    void ClickedOn(GameObject& o) { seen.push_back(o.name()); }
    int calls = 0;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(UIEventListenerTest, BindingASlotTwiceWarnsOnceAndOnlyTheNewerCallbackRuns) {
    using Setter = void (UIEventListener::*)(UIEventListener::VoidDelegate);
    using Fire = void (UIEventListener::*)(const engine::PointerEventData&);
    // Pairs a slot's setter with the notification that fires it, so one loop body covers click,
    // enter and exit.
    struct Row {
        Setter set;
        Fire fire;
        const char* warning;
    } rows[] = {
        {&UIEventListener::SetOnClickListener, &UIEventListener::OnPointerClick,
         "已经绑定过 点击 事件 此时会取代前面的调用 注意是否出错 !!!"},
        {&UIEventListener::SetOnPointerEnter, &UIEventListener::OnPointerEnter,
         "已经绑定过 鼠标进入 事件 此时会取代前面的调用 注意是否出错 !!!"},
        {&UIEventListener::SetOnPointerExit, &UIEventListener::OnPointerExit,
         "已经绑定过 鼠标离开 事件 此时会取代前面的调用 注意是否出错 !!!"},
    };
    // A new control for every row means its first binding really is the first, and the new capture
    // holds only this row's lines.
    for (const Row& row : rows) {
        UIEventListener& l = Control();
        engine::LogCapture log;
        // Both callbacks write here. Ending with just 2 shows that firing the unset slot added
        // nothing and that the replaced callback did not run.
        std::vector<int> calls;
        (l.*row.fire)({});  // unset: nothing
        (l.*row.set)([&](GameObject&) { calls.push_back(1); });
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the first binding is quiet";
        (l.*row.set)([&](GameObject&) { calls.push_back(2); });
        (l.*row.fire)({});
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{row.warning});
        // The same line is found by level alone and by level with the NotAnError tag, so the
        // warning has to be logged at Error level and carry that tag.
        EXPECT_EQ(log.Texts(engine::LogLevel::Error, engine::LogTag::NotAnError), std::vector<std::string>{row.warning})
            << "the game's own warning text, not an error of the run";
        EXPECT_EQ(calls, std::vector<int>{2});
    }
}

TEST_F(UIEventListenerTest, ATapOnTheControlCallsItsClickWithTheControlsObject) {
    UIEventListener& l = Control("Start");
    // The receiver sits on an object with another name, so seeing "Start" proves that the callback
    // gets the control's object and not the receiver's own.
    GameObject& holder = GameObject::Create("Screen");
    Receiver& r = holder.AddComponent<Receiver>();
    l.SetOnClickListener(UIEventListener::Bind<&Receiver::ClickedOn>(&r));
    Frames(1);  // drawn once, so the ray cast sees it

    Tap({540, 960});
    // This point is 440 across and 860 along from the control's position, far beyond its 200 x 200
    // size, so seen must keep a single entry.
    Tap({100, 100});  // beside it
    EXPECT_EQ(r.seen, std::vector<std::string>{"Start"});
}

TEST_F(UIEventListenerTest, ABoundCallbackDoesNothingOnceItsTargetIsGoneAndCopiesStartUnbound) {
    UIEventListener& l = Control();
    GameObject& holder = GameObject::Create("Screen");
    Receiver& r = holder.AddComponent<Receiver>();
    l.SetOnClickListener(UIEventListener::Bind<&Receiver::Clicked>(&r));
    l.OnPointerClick({});
    EXPECT_EQ(r.calls, 1);

    // The copy is taken while the original is bound and has already delivered a click, so an empty
    // OnClick shows that the binding was not carried over.
    GameObject& copy = GameObject::Instantiate(l.gameObject(), &canvas.transform());
    EXPECT_FALSE(copy.GetComponent<UIEventListener>()->OnClick) << "callbacks are bound at run time";

    // The frame that follows lets the removal finish before the click. From then on r refers to a
    // destroyed component, so the test cannot read r.calls again; it passes by getting through the
    // click.
    GameObject::Destroy(holder);
    Frames(1);
    l.OnPointerClick({});  // must not reach the destroyed receiver
}
