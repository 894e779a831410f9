/*
 * Builds a small self-running scene that exercises drawing, trigger contacts, text and clicks, and
 * counts what happens. BuildCheckScene zeroes two counters and creates the camera, the shapes and
 * the canvas; after that the components work alone. A circle swings through a gate and counts
 * contacts, while a button counts clicks and rewrites its label. Both counts stay readable through
 * the two accessor functions without looking up an object.
 */
#include "content/CheckScene.h"

#include <cmath>
#include <string>

#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PointerEvents.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"

using namespace engine;

namespace content {
namespace {

// Kept outside the components so that the count outlives them; BuildCheckScene must therefore
// reset it.
int gClicks = 0;
int gContacts = 0;

constexpr Color kCalm{0.35f, 0.85f, 1.0f, 1};
constexpr Color kHit{1.0f, 0.45f, 0.3f, 1};

// Swings left and right through the gate; flips colour at each contact.
class Shuttle : public Cloneable<Shuttle> {
public:
    Ref<SpriteRenderer> sprite;
    bool hot = false;
    void Update() override {
        // Swings 1.8 either side of the gate with a period of 2π / 1.6, about 3.9 s. The circle
        // (radius 0.25) and the gate (half width 0.06) overlap only while |x| is below 0.31, so
        // every pass separates them fully and the next one is a new contact.
        float x = 1.8f * std::sin(Time::time() * 1.6f);
        transform().SetLocalPosition({x, -1.0f, 0});
    }
    void OnTriggerEnter2D(Collider2D&) override {
        ++gContacts;
        // Toggles instead of setting, so odd contacts leave the hit colour and even ones restore
        // the calm one.
        hot = !hot;
        if (sprite) sprite->color = hot ? kHit : kCalm;
    }
};

class ClickCounter : public Cloneable<ClickCounter>, public IPointerClickHandler {
public:
    Ref<Text> label;
    void OnPointerClick(const PointerEventData&) override {
        ++gClicks;
        // The prefix repeats the label's starting text in BuildCheckScene; change both together.
        if (label) label->text = "点击: " + std::to_string(gClicks);
    }
};

// Returns the renderer so the caller can set a second colour or reach the object to add colliders.
SpriteRenderer& Shape(const char* name, SpriteShape shape, Vector3 pos, Vector2 size, Color c, int order = 0) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(pos);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.color = c;
    s.sortingOrder = order;
    return s;
}

RectTransform& UiElement(const char* name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    o.SetLayer(LayerMask::UI);
    auto& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return r;
}

}  // namespace

int CheckSceneClicks() { return gClicks; }
int CheckSceneContacts() { return gContacts; }

void BuildCheckScene() {
    gClicks = 0;
    gContacts = 0;
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    // Half the view height: 2.5 / 0.5625 is about 4.44, so a 9:16 view shows a width of 5, which
    // the 5 by 8.9 backdrop fills.
    camera.orthographicSize = 2.5f / 0.5625f;
    camera.backgroundColor = {0.06f, 0.12f, 0.22f, 1};

    Shape("Backdrop", SpriteShape::VerticalGradient, {0, 0, 0}, {5, 8.9f}, {0.08f, 0.2f, 0.35f, 1}, -10).secondColor =
        {0.04f, 0.35f, 0.4f, 1};
    Shape("Diamond", SpriteShape::Diamond, {-1.2f, 2.2f, 0}, {0.8f, 0.8f}, {0.85f, 0.97f, 1.0f, 1});
    Shape("Square", SpriteShape::Rect, {0, 2.2f, 0}, {0.7f, 0.7f}, {1.0f, 0.5f, 0.35f, 1});
    Shape("Disc", SpriteShape::Circle, {1.2f, 2.2f, 0}, {0.8f, 0.8f}, {1.0f, 0.85f, 0.3f, 1});

    SpriteRenderer& gate = Shape("Gate", SpriteShape::Rect, {0, -1.0f, 0}, {0.12f, 1.4f}, {1, 1, 1, 0.5f});
    gate.gameObject().AddComponent<BoxCollider2D>().size = {0.12f, 1.4f};

    SpriteRenderer& ball = Shape("Shuttle", SpriteShape::Circle, {0, -1.0f, 0}, {0.5f, 0.5f}, kCalm, 5);
    ball.gameObject().AddComponent<CircleCollider2D>().radius = 0.25f;
    ball.gameObject().AddComponent<Rigidbody2D>();
    ball.gameObject().AddComponent<Shuttle>().sprite = Ref<SpriteRenderer>(ball);

    GameObject& canvasObj = GameObject::Create("Canvas");
    canvasObj.SetLayer(LayerMask::UI);
    canvasObj.AddComponent<Canvas>();
    RectTransform& title = UiElement("Best", canvasObj.transform(), {540, 1600}, {900, 120});
    auto& t = title.gameObject().AddComponent<Text>();
    t.text = "最好成绩: 0";
    t.fontSize = 80;

    RectTransform& button = UiElement("Button", canvasObj.transform(), {540, 500}, {520, 160});
    auto& img = button.gameObject().AddComponent<Image>();
    img.shape = ImageShape::RoundedRect;
    img.color = {1, 1, 1, 0.25f};
    // Child of the button at zero offset and equal size, so the two move together.
    RectTransform& labelRect = UiElement("Label", button.transform(), {0, 0}, {520, 160});
    auto& label = labelRect.gameObject().AddComponent<Text>();
    label.text = "点击: 0";
    label.fontSize = 64;
    button.gameObject().AddComponent<ClickCounter>().label = Ref<Text>(label);
}

}  // namespace content
