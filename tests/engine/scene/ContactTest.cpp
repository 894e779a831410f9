/*
 * Tests when trigger contacts are reported and to whom. Objects with a collider and a Touch are
 * placed in the scene, moved by setting their position, and stepped with rt.Frame(kStep); Touch
 * then tells how many enters arrived. Most tests run a frame before the move, so that the system
 * has seen the objects apart and the next frame holds the change under test. Reactions run inside
 * the delivery of contacts, which lets the later tests change the scene halfway through a step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// Counts enters and can react to them.
class Touch : public Cloneable<Touch> {
public:
    int enters = 0;
    std::function<void(Touch&, Collider2D&)> react;
    void OnTriggerEnter2D(Collider2D& other) override {
        // Counted before reacting, so an enter is on record even when the reaction deactivates or
        // destroys this object.
        ++enters;
        if (react) react(*this, other);
    }
};

constexpr double kStep = 0.02;  // one fixed step a frame

class ContactTest : public ::testing::Test {
protected:
    // Has no Rigidbody2D, unlike Mover; the tests pair one of each.
    GameObject& Trigger(const char* name, Vector2 pos, Vector2 size) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider2D>().size = size;
        o.AddComponent<Touch>();
        return o;
    }
    GameObject& Mover(Vector2 pos) {
        GameObject& o = GameObject::Create("mover");
        o.transform().SetPosition(pos);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().radius = 0.25f;
        o.AddComponent<Touch>();
        return o;
    }
    // Needs a live object with a Touch: the pointer is used unchecked.
    static int Enters(GameObject& o) { return o.GetComponent<Touch>()->enters; }
    SceneRuntime rt;
};

}  // namespace

TEST_F(ContactTest, TeleportedMoverGivesOneEnterOnBothAtTheNextStep) {
    GameObject& t = Trigger("t", {0, 3}, {1, 1});
    GameObject& m = Mover({0, 0});
    rt.Frame(kStep);
    EXPECT_EQ(Enters(t), 0);
    m.transform().SetPosition({0, 3});  // a teleport, not a flight
    // Setting a position reports nothing by itself; the enter comes with the next frame.
    EXPECT_EQ(Enters(t), 0);
    rt.Frame(kStep);
    EXPECT_EQ(Enters(t), 1);
    EXPECT_EQ(Enters(m), 1);
    for (int i = 0; i < 5; ++i) rt.Frame(kStep);
    EXPECT_EQ(Enters(t), 1);  // staying inside is not a new contact
}

TEST_F(ContactTest, ABodyAddedAfterTheColliderMakesItAMover) {
    GameObject& t = Trigger("t", {0, 0}, {1, 1});
    GameObject& m = GameObject::Create("late");
    m.transform().SetPosition({0, 5});
    m.AddComponent<CircleCollider2D>().radius = 0.25f;
    // The reverse of the order in Mover: the collider exists before it has a body, and must still
    // count as moving.
    m.AddComponent<Rigidbody2D>();
    rt.Frame(kStep);
    m.transform().SetPosition({0, 0});
    rt.Frame(kStep);
    EXPECT_EQ(Enters(t), 1);
}

TEST_F(ContactTest, ReactivationWhileOverlappingGivesAFreshEnter) {
    GameObject& t = Trigger("t", {0, 0}, {1, 1});
    GameObject& m = Mover({0, 0});
    rt.Frame(kStep);
    ASSERT_EQ(Enters(t), 1);
    m.SetActive(false);
    rt.Frame(kStep);
    m.SetActive(true);
    rt.Frame(kStep);
    // Counts are totals: one enter from the first overlap and one from the return, though neither
    // object has moved.
    EXPECT_EQ(Enters(t), 2);
    EXPECT_EQ(Enters(m), 2);
}

TEST_F(ContactTest, FastMoverCrossingAThinTriggerBetweenStepsIsCaught) {
    struct Row {
        float jump;  // distance travelled in one step
        // In the first row the trigger spans y 0.975 to 1.025. The mover, radius 0.25, reaches up
        // to 0.25 before the jump and down to 1.75 after it, so it touches the trigger at neither
        // end and only the path between can reveal the contact.
        float thickness;
    } rows[] = {{2, 0.05f}, {6, 0.02f}, {20, 0.1f}};
    for (Row row : rows) {
        GameObject& t = Trigger("thin", {0, row.jump / 2}, {3, row.thickness});
        GameObject& m = Mover({0, 0});
        rt.Frame(kStep);
        m.transform().SetPosition({0, row.jump});
        rt.Frame(kStep);
        EXPECT_EQ(Enters(t), 1) << "jump " << row.jump;
        GameObject::Destroy(t);
        GameObject::Destroy(m);
        // Destruction completes at the end of a frame, so this clears the objects away before the
        // next row builds at the same place.
        rt.Frame(kStep);
    }
}

TEST_F(ContactTest, CallbacksThatDestroyOrDeactivateAreSafe) {
    // Three triggers at one place. The first destroys itself when the mover arrives, and the
    // mover, hearing of it, deactivates itself: the other two must not hear of the mover.
    GameObject& a = Trigger("a", {0, 0}, {1, 1});
    GameObject& b = Trigger("b", {0, 0}, {1, 1});
    GameObject& c = Trigger("c", {0, 0}, {1, 1});
    GameObject& m = Mover({0, 5});
    rt.Frame(kStep);
    m.GetComponent<Touch>()->react = [&](Touch& self, Collider2D&) { self.gameObject().SetActive(false); };
    int aHeard = 0;
    a.GetComponent<Touch>()->react = [&](Touch& self, Collider2D&) {
        // Counted outside the component, because a and its Touch are gone by the time of the
        // checks.
        ++aHeard;
        GameObject::Destroy(self.gameObject());
    };
    // Taken while a is alive; it turns false once the object is destroyed, when the plain
    // reference a may no longer be used.
    Ref<GameObject> ra(a);
    m.transform().SetPosition({0, 0});
    rt.Frame(kStep);
    EXPECT_EQ(Enters(m), 1);
    EXPECT_EQ(aHeard, 1);
    EXPECT_FALSE(ra);  // destroyed at the end of that frame
    EXPECT_EQ(Enters(b) + Enters(c), 0);
    EXPECT_FALSE(m.activeSelf());
}

TEST_F(ContactTest, ColliderTakenOutByAnEarlierDeliveryOfTheStepHearsNothingMore) {
    // Two pairs begin in one step: (t1, m1), then (t2, m2), each trigger told before its mover.
    // t1's enter takes one collider out of play; every delivery still owed to it is dropped.
    enum class Out { None, OwnCollider, MoverCollider, MoverObject, OtherTriggerCollider, OtherMoverObject };
    struct Row {
        const char* what;
        Out out;
        // t1 has no column, as it is told first and hears its enter in all rows. Disabling its own
        // collider still costs m1 its enter, since the pair has lost one side.
        int m1, t2, m2;  // enters heard
    } rows[] = {
        {"nothing taken out", Out::None, 1, 1, 1},
        {"t1 disables its own collider", Out::OwnCollider, 0, 1, 1},
        {"t1 disables its mover's collider", Out::MoverCollider, 0, 1, 1},
        {"t1 deactivates its mover", Out::MoverObject, 0, 1, 1},
        {"t1 disables the next pair's trigger collider", Out::OtherTriggerCollider, 1, 0, 0},
        {"t1 deactivates the next pair's mover", Out::OtherMoverObject, 1, 0, 0},
    };
    for (const Row& row : rows) {
        GameObject& t1 = Trigger("t1", {0, 0}, {1, 1});
        // Five apart, far more than the 0.75 at which a mover and a trigger touch, so the pairs
        // cannot mix.
        GameObject& t2 = Trigger("t2", {5, 0}, {1, 1});
        GameObject& m1 = Mover({0, 9});
        GameObject& m2 = Mover({5, 9});
        rt.Frame(kStep);
        // Set after the first frame, with the movers still 9 away, so the reaction first runs in
        // the step under test.
        t1.GetComponent<Touch>()->react = [&, out = row.out](Touch&, Collider2D&) {
            switch (out) {
                case Out::None: break;
                case Out::OwnCollider: t1.GetComponent<BoxCollider2D>()->SetEnabled(false); break;
                case Out::MoverCollider: m1.GetComponent<CircleCollider2D>()->SetEnabled(false); break;
                case Out::MoverObject: m1.SetActive(false); break;
                case Out::OtherTriggerCollider: t2.GetComponent<BoxCollider2D>()->SetEnabled(false); break;
                case Out::OtherMoverObject: m2.SetActive(false); break;
            }
        };
        m1.transform().SetPosition({0, 0});
        // Both movers are moved before one frame, so both contacts begin in the same step and the
        // second pair is still waiting when t1 reacts.
        m2.transform().SetPosition({5, 0});
        rt.Frame(kStep);
        EXPECT_EQ(Enters(t1), 1) << row.what;
        EXPECT_EQ(Enters(m1), row.m1) << row.what;
        EXPECT_EQ(Enters(t2), row.t2) << row.what;
        EXPECT_EQ(Enters(m2), row.m2) << row.what;
        for (GameObject* o : {&t1, &t2, &m1, &m2}) GameObject::Destroy(*o);
        rt.Frame(kStep);
    }
}
