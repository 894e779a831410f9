// Finding components by type: classes Cloneable made are told apart by their identity chain,
// so a query for a concrete class also finds the classes made on it, and abstract bases and
// interfaces still work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/SpriteRenderer.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/PointerEvents.h"

using namespace engine;

namespace {

// An abstract base, a concrete class made on it, a class made on that one, one made on an
// abstract class between, and a class derived from a concrete one without Cloneable.
class Piece : public Component {
public:
    virtual std::string Kind() const = 0;
};
class Saw : public Cloneable<Saw, Piece> {
public:
    std::string Kind() const override { return "saw"; }
};
class BigSaw : public Cloneable<BigSaw, Saw> {
public:
    std::string Kind() const override { return "big saw"; }
};
class Mounted : public Saw {};
class WallSaw : public Cloneable<WallSaw, Mounted> {
public:
    std::string Kind() const override { return "wall saw"; }
};
class PlainSaw : public Saw {
public:
    std::string Kind() const override { return "plain saw"; }
};
class Button : public Cloneable<Button>, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override {}
};

}  // namespace

class FindByTypeTest : public ::testing::Test {
protected:
    SceneRuntime rt;
};

TEST_F(FindByTypeTest, QueriesFindTheClassAndTheClassesMadeOnIt) {
    GameObject& o = GameObject::Create("o");
    Saw& saw = o.AddComponent<Saw>();
    BigSaw& big = o.AddComponent<BigSaw>();
    WallSaw& wall = o.AddComponent<WallSaw>();
    PlainSaw& plain = o.AddComponent<PlainSaw>();
    Button& button = o.AddComponent<Button>();
    SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();

    auto kinds = [](const auto& found) {
        std::vector<Component*> out;
        for (auto* f : found) out.push_back(dynamic_cast<Component*>(f));
        return out;
    };
    struct Row {
        const char* query;
        std::vector<Component*> found, expected;
    };
    const Row rows[] = {
        {"the abstract base", kinds(o.GetComponents<Piece>()), {&saw, &big, &wall, &plain}},
        {"a concrete class that others are made on", kinds(o.GetComponents<Saw>()), {&saw, &big, &wall, &plain}},
        {"a class made on a concrete one", kinds(o.GetComponents<BigSaw>()), {&big}},
        {"a class made on an abstract class between", kinds(o.GetComponents<WallSaw>()), {&wall}},
        {"the class between", kinds(o.GetComponents<Mounted>()), {&wall}},
        {"a class derived without Cloneable", kinds(o.GetComponents<PlainSaw>()), {&plain}},
        {"an interface", kinds(o.GetComponents<IPointerClickHandler>()), {&button}},
        {"an engine base", kinds(o.GetComponents<Renderer>()), {&sprite}},
        {"an engine class", kinds(o.GetComponents<SpriteRenderer>()), {&sprite}},
        {"a class nobody added", kinds(o.GetComponents<CircleCollider2D>()), {}},
        {"any component", kinds(o.GetComponents<Component>()), {&saw, &big, &wall, &plain, &button, &sprite}},
    };
    for (const Row& row : rows) EXPECT_EQ(row.found, row.expected) << row.query;
    // The pointer found for an interface is the interface part of the object.
    EXPECT_EQ(o.GetComponent<IPointerClickHandler>(), static_cast<IPointerClickHandler*>(&button));
    EXPECT_EQ(o.GetComponent<BigSaw>()->Kind(), "big saw");
}

TEST_F(FindByTypeTest, FindObjectOfTypeTakesTheFirstInSceneOrderAndSkipsInactiveTrees) {
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& hidden = GameObject::Create("hidden", &off.transform());
    hidden.AddComponent<BigSaw>();
    GameObject& first = GameObject::Create("first");
    GameObject& child = GameObject::Create("child", &first.transform());
    BigSaw& inChild = child.AddComponent<BigSaw>();
    GameObject& second = GameObject::Create("second");
    second.AddComponent<BigSaw>();
    Saw& plainSaw = second.AddComponent<Saw>();
    GameObject& kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    kept.AddComponent<Saw>();

    EXPECT_EQ(rt.FindObjectOfType<BigSaw>(), &inChild);
    EXPECT_EQ(rt.FindObjectOfType<BigSaw>(/*includeInactive*/ true), hidden.GetComponent<BigSaw>());
    EXPECT_EQ(rt.FindObjectsOfType<BigSaw>().size(), 2u);
    EXPECT_EQ(rt.FindObjectsOfType<BigSaw>(true).size(), 3u);
    // The active scene before the persistent one; a base query finds the classes made on it.
    std::vector<Saw*> saws = rt.FindObjectsOfType<Saw>();
    ASSERT_EQ(saws.size(), 4u);
    EXPECT_EQ(saws[0], &inChild);
    EXPECT_EQ(saws[2], &plainSaw);
    EXPECT_EQ(saws[3], kept.GetComponent<Saw>());
    EXPECT_EQ(rt.FindObjectOfType<WallSaw>(true), nullptr);
}
