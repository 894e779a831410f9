// The main game component: its copy of the run's state, the start of the play field's
// creation, and whether a touch lands on the user interface.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "core/GameMain.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/EventSystem.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RectTransform.h"

using namespace EnumClass;
using engine::GameObject;
using engine::LayerMask;
using engine::Vector2;

namespace {

// Puts one GameMain on game in a fresh runtime and counts in creations how often it calls the
// creation hook. The bus and GameMain keep static state, so both are reset before the component is
// added; otherwise listeners of an earlier test could still be called.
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
        // The hook is static and captures this, so it must be gone before the fixture is. This
        // body runs before the members are destroyed, so nothing that happens while rt goes down
        // can reach creations through it.
        GameMain::CreatorCreateThingsFirst = nullptr;
        GameMain::ResetForTests();
    }

    // An image of 400 × 400 canvas units centred on the canvas point, under parent.
    GameObject& Element(const char* name, int layer, GameObject& parent) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.SetLayer(layer);
        auto& r = o.AddComponent<engine::RectTransform>();
        // In canvas units the image covers 340 to 740 by 760 to 1160. The tests touch it at (270,
        // 480), half of its centre (540, 960) on both axes, so a touch isn't given in canvas
        // units.
        r.sizeDelta = {400, 400};
        r.SetAnchoredPosition({540, 960});
        o.AddComponent<engine::Image>();
        return o;
    }

    // Must stay above game: members are initialised in the order declared, and game's initialiser
    // already creates an object, which needs the runtime.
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
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_On_StartButtonTransition});  // a number, not a state
    EXPECT_EQ(main.eGameState, e_After_Start);
    // The number sent above has the start button's value. Had GameMain taken it for a state,
    // creations would be 1 here.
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

TEST_F(GameMainTest, TouchIsOnTheUIWhenAnyShowingUIElementIsUnderIt) {
    // Below is the element inside the panel, Above an optional one covering it. In UIInHiddenPanel
    // the element itself stays active and only its parent is switched off, so the answer has to
    // heed the parents too.
    enum class Below { Nothing, ShowingUI, HiddenUI, ShowingOther, UIInHiddenPanel };
    enum class Above { Nothing, HiddenUI, ShowingOther, HiddenOther };
    struct Row {
        const char* what;
        Below below;
        Above above;
        bool expected;
    } rows[] = {
        {"a showing UI element", Below::ShowingUI, Above::Nothing, true},
        {"a hidden UI element", Below::HiddenUI, Above::Nothing, false},
        {"a showing element of another layer", Below::ShowingOther, Above::Nothing, false},
        {"a UI element in a hidden panel", Below::UIInHiddenPanel, Above::Nothing, false},
        {"a hidden full-screen overlay over a button", Below::ShowingUI, Above::HiddenUI, true},
        {"a showing element of another layer over a button", Below::ShowingUI, Above::ShowingOther, true},
        {"a hidden overlay over another layer's element", Below::ShowingOther, Above::HiddenUI, false},
        {"hidden elements only", Below::HiddenUI, Above::HiddenOther, false},
    };
    for (const Row& row : rows) {
        // Each row starts from a new scene, so elements of the row before can't answer for this
        // one. GameMain::Instance() is therefore asked for again below and not kept across the
        // load.
        rt.LoadScene("Game", {});
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& panel = GameObject::Create("Panel", &canvas.transform());
        const bool belowOnUI = row.below != Below::ShowingOther;
        GameObject& below = Element("below", belowOnUI ? LayerMask::NameToLayer("UI") : LayerMask::Default, panel);
        below.SetActive(row.below != Below::HiddenUI);
        panel.SetActive(row.below != Below::UIInHiddenPanel);
        if (row.above != Above::Nothing) {
            // On a canvas of its own sorted above, as the video overlay is.
            GameObject& top = GameObject::Create("Overlay");
            top.AddComponent<engine::Canvas>().sortingOrder = 1000;
            // HiddenUI gives an inactive cover on the UI layer, ShowingOther an active one on the
            // default layer, and HiddenOther an inactive one there. Neither an inactive cover nor
            // one of another layer may keep the touch from the button underneath.
            GameObject& cover = Element("cover", row.above == Above::HiddenUI ? LayerMask::UI : LayerMask::Default, top);
            cover.SetActive(row.above == Above::ShowingOther);
        }

        EXPECT_EQ(GameMain::Instance().IsTouchedUI({270, 480}), row.expected) << row.what;
        // The point lies outside both elements, so an answer that looked only at whether some UI
        // is showing would fail here.
        EXPECT_FALSE(GameMain::Instance().IsTouchedUI({10, 10})) << row.what << ": nothing there";
    }
}

TEST_F(GameMainTest, APressOnAButtonThatItsClickHidesWasOnTheUI) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& button = Element("button", LayerMask::NameToLayer("UI"), canvas);

    struct Row {
        const char* what;
        Vector2 at;
        bool pressed;
        bool expected;
    } rows[] = {
        {"pressed on the button", {270, 480}, true, true},
        {"no press this frame", {270, 480}, false, false},
        {"pressed where nothing is", {10, 10}, true, false},
    };
    for (const Row& row : rows) {
        // The row before left the button hidden.
        button.SetActive(true);
        engine::FrameInput in;
        in.pointerPosition = row.at;
        // Press and release fall in the same frame, so a single Process() sees the whole click.
        in.pointerPressed = in.pointerReleased = row.pressed;
        engine::Input::SetFrame(in);
        // Has to run after SetFrame and before the button is hidden, because what was under the
        // press can only be found while the button shows. IsTouchedUI looks at the scene as it is
        // now and gives false afterwards, while IsPressOnUI still answers for the press.
        rt.systems().events.Process();
        button.SetActive(false);  // what a resume button's click does to its panel
        EXPECT_FALSE(GameMain::Instance().IsTouchedUI(row.at)) << row.what;
        EXPECT_EQ(GameMain::Instance().IsPressOnUI(), row.expected) << row.what;
    }
}
