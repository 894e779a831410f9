// The main game component: its copy of the run's state, the start of the play field's
// creation, and whether a touch lands on the user interface.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"
#include "flow/GameMain.h"

using namespace EnumClass;
using engine::GameObject;
using engine::LayerMask;
using engine::Vector2;

namespace {

// Drives GameMain through the message bus and through touch queries inside a small running scene.
// The constructor clears the static state, installs a counting creation hook and runs one frame,
// after which dispatched states reach the component and can be checked on it at once. The touch
// test builds its own canvas for each row and asks the component directly.
class GameMainTest : public ::testing::Test {
protected:
    GameMainTest() {
        EC::ResetForTests();
        GameMain::ResetForTests();
        GameMain::CreatorCreateThingsFirst = [this] { ++creations; };
        game.AddComponent<GameMain>();
        rt.Frame(1.0 / 60);  // GameMain starts listening
    }
    ~GameMainTest() override {
        // The hook is static and captures this fixture, so it has to go before the fixture does.
        GameMain::CreatorCreateThingsFirst = nullptr;
        GameMain::ResetForTests();
    }

    // An image of 400 × 400 canvas units centred on the canvas point, under parent.
    GameObject& Element(const char* name, int layer, GameObject& parent) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.SetLayer(layer);
        auto& r = o.AddComponent<engine::RectTransform>();
        r.sizeDelta = {400, 400};
        r.SetAnchoredPosition({540, 960});
        o.AddComponent<engine::Image>();
        return o;
    }

    // Declared before game, because members are initialised in this order and the object is
    // created in the running scene.
    engine::SceneRuntime rt;
    GameObject& game = GameObject::Create("Game");
    int creations = 0;
};

}  // namespace

TEST_F(GameMainTest, KeepsOnlyStatePayloadsAndStartsTheFirstCreationOnTheStartButton) {
    GameMain& main = GameMain::Instance();
    EXPECT_EQ(&main.gameObject(), &game);
    EXPECT_EQ(main.eGameState, e_Before_Start);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EXPECT_EQ(main.eGameState, e_After_Start);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE);
    // An empty payload and a bare integer holding the start button's value must both leave the
    // state alone and start no creation.
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_On_StartButtonTransition});  // a number, not a state
    EXPECT_EQ(main.eGameState, e_After_Start);
    EXPECT_EQ(creations, 0);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    EXPECT_EQ(main.eGameState, e_On_StartButtonTransition);
    EXPECT_EQ(creations, 1);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_Failed);
    EXPECT_EQ(creations, 1);

    // Once gone, it no longer hears the bus.
    GameObject::Destroy(game);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_PROCESS_CHANGE), 0u);
}

TEST_F(GameMainTest, TouchIsOnTheUIOnlyWhenTheTopmostHitIsAShowingUIElement) {
    struct Row {
        const char* what;
        bool topOnUI, topActive, panelHidden;
        bool expected;
    } rows[] = {
        {"a showing UI element", true, true, false, true},
        {"the topmost hit is inactive", true, false, false, false},
        {"the topmost hit is on another layer", false, true, false, false},
        {"the topmost hit sits in a hidden panel", true, true, true, false},
    };
    for (const Row& row : rows) {
        rt.LoadScene("Game", {});
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // This element shows on the UI layer in every row, at the same place as the top one, so an
        // expected false proves that the topmost hit alone decides.
        Element("button below", LayerMask::NameToLayer("UI"), canvas);
        GameObject& panel = GameObject::Create("Panel", &canvas.transform());
        GameObject& top = Element("top", row.topOnUI ? LayerMask::UI : LayerMask::Default, panel);
        top.SetActive(row.topActive);
        // Hiding the panel leaves the top element's own active flag set, so the last row checks
        // that hidden parents count too.
        panel.SetActive(!row.panelHidden);

        // The elements cover canvas points 340 to 740 across and 760 to 1160 up; the second touch,
        // near the corner, lies on neither.
        EXPECT_EQ(GameMain::Instance().IsTouchedUI({270, 480}), row.expected) << row.what;
        EXPECT_FALSE(GameMain::Instance().IsTouchedUI({10, 10})) << row.what << ": nothing there";
    }
}
