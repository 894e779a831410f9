#include <gtest/gtest.h>

#include <utility>

#include "Probe.h"

using namespace engine;
using probe::Journal;
using probe::Probe;
using probe::Seq;

// The journal without fixed-step entries, for tests about the variable-step passes.
std::vector<std::string> NoFixed() {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.find("FixedUpdate") == std::string::npos) out.push_back(e);
    return out;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    SceneRuntime rt;
    static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(FrameOrder, CreationThenStartBeforeFirstUpdateThenPerFrameOrder) {
    GameObject& o = GameObject::Create("a");
    o.AddComponent<Probe>().tag = "a";
    // Awake and OnEnable run inside AddComponent, before the tag is set.
    EXPECT_EQ(Journal(), Seq({"p.Awake", "p.OnEnable"}));
    Journal().clear();
    rt.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(Journal(), Seq({"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameOrder, NoFixedStepAtTimeScaleZeroAndSeveralInALongFrameCappedByMaxDelta) {
    GameObject::Create("a").AddComponent<Probe>().tag = "a";
    rt.Frame(kFrame);
    auto fixedCount = [] {
        return std::count(Journal().begin(), Journal().end(), std::string("a.FixedUpdate"));
    };
    Time::SetTimeScale(0);
    Journal().clear();
    for (int i = 0; i < 5; ++i) rt.Frame(kFrame);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), std::string("a.Update")), 5);

    Time::SetTimeScale(1);
    rt.Frame(kFrame);  // the new scale takes effect this frame
    Journal().clear();
    rt.Frame(0.1);  // five steps of 0.02
    EXPECT_EQ(fixedCount(), 5);
    Journal().clear();
    rt.Frame(10.0);  // clamped to 1/3 s: 16 or 17 steps, never 500
    EXPECT_GE(fixedCount(), 16);
    EXPECT_LE(fixedCount(), 17);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
}

TEST_F(FrameOrder, ComponentsCreatedDeactivatedOrDestroyedInsideAnotherUpdate) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    GameObject& c = GameObject::Create("c");
    Probe& pa = a.AddComponent<Probe>();
    pa.tag = "a";
    b.AddComponent<Probe>().tag = "b";
    c.AddComponent<Probe>().tag = "c";
    rt.Frame(kFrame);
    Journal().clear();

    pa.onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        b.SetActive(false);           // OnDisable now, no Update for b this frame
        GameObject::Destroy(c);       // still updated this frame, destroyed at its end
        GameObject& d = GameObject::Create("d");
        d.AddComponent<Probe>().tag = "d";  // Awake/OnEnable now, Start at the LateUpdate pass
    };
    rt.Frame(kFrame);
    EXPECT_EQ(NoFixed(), Seq({"a.Update", "b.OnDisable", "p.Awake", "p.OnEnable", "c.Update", "d.Start", "a.LateUpdate",
                              "c.LateUpdate", "d.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    Journal().clear();
    rt.Frame(kFrame);
    EXPECT_EQ(NoFixed(), Seq({"a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
    Journal().clear();
    b.SetActive(true);  // OnEnable again, never Awake or Start again
    EXPECT_EQ(Journal(), Seq({"b.OnEnable"}));
}

TEST_F(FrameOrder, ObjectSwitchedOnInsideAPassStartsBeforeItsFirstCallOfAnyPass) {
    // b sits after a in every pass list, so the pass that switches it on still reaches it.
    // A pending Start runs at the beginning of each pass, never inside one.
    struct Row {
        const char* what;
        bool fromFixedStep;    // else from a's Update
        bool enableComponent;  // else activate the object
        double frame;          // length of the frame that switches b on
        std::vector<std::string> expected;
    } rows[] = {
        {"object activated in Update", false, false, kFrame,
         Seq({"a.Update", "b.Awake", "b.OnEnable", "b.Start", "a.LateUpdate", "b.LateUpdate"})},
        {"component enabled in Update", false, true, kFrame,
         Seq({"a.Update", "b.OnEnable", "b.Start", "a.LateUpdate", "b.LateUpdate"})},
        {"object activated in the first of two fixed steps", true, false, 0.04,
         Seq({"a.FixedUpdate", "b.Awake", "b.OnEnable", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
              "b.Update", "a.LateUpdate", "b.LateUpdate"})},
        {"component enabled in the first of two fixed steps", true, true, 0.04,
         Seq({"a.FixedUpdate", "b.OnEnable", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
              "a.LateUpdate", "b.LateUpdate"})},
    };
    for (const Row& row : rows) {
        GameObject& a = GameObject::Create("a");
        Probe& pa = a.AddComponent<Probe>();
        pa.tag = "a";
        GameObject& b = GameObject::Create("b");
        Probe* pb = nullptr;
        if (row.enableComponent) {
            pb = &b.AddComponent<Probe>();  // awoken now, started only once enabled
            pb->SetEnabled(false);
        } else {
            b.SetActive(false);
            pb = &b.AddComponent<Probe>();
        }
        pb->tag = "b";
        rt.Frame(0.02);
        Journal().clear();

        bool done = false;  // once; the hook stays set, as clearing it would free this closure
        auto switchOn = [&](Probe&) {
            if (std::exchange(done, true)) return;
            if (row.enableComponent)
                pb->SetEnabled(true);
            else
                b.SetActive(true);
        };
        (row.fromFixedStep ? pa.onFixedUpdate : pa.onUpdate) = switchOn;
        rt.Frame(row.frame);
        EXPECT_EQ(row.fromFixedStep ? Journal() : NoFixed(), row.expected) << row.what;
        Journal().clear();
        rt.Frame(kFrame);
        EXPECT_EQ(NoFixed(), Seq({"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"})) << row.what << ", next frame";
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        rt.Frame(kFrame);
        Journal().clear();
    }
}

TEST_F(FrameOrder, InactiveObjectWaitsForAwakeAndDisabledComponentForStart) {
    GameObject& o = GameObject::Create("o");
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>();
    p.tag = "o";
    EXPECT_TRUE(Journal().empty());
    p.SetEnabled(false);
    o.SetActive(true);  // Awake runs though the component is disabled
    EXPECT_EQ(Journal(), Seq({"o.Awake"}));
    rt.Frame(kFrame);
    EXPECT_EQ(NoFixed(), Seq({"o.Awake"}));
    p.SetEnabled(true);
    rt.Frame(0.02);
    EXPECT_EQ(Journal(), Seq({"o.Awake", "o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST_F(FrameOrder, RefReadsPresentUntilTheEndOfFrameDestroy) {
    GameObject& o = GameObject::Create("o");
    Probe& p = o.AddComponent<Probe>();
    Ref<GameObject> ro(o);
    Ref<Probe> rp(p);
    p.onUpdate = [&](Probe&) {
        GameObject::Destroy(o);
        EXPECT_TRUE(ro);  // destroy is deferred
        EXPECT_TRUE(rp);
    };
    rt.Frame(kFrame);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_EQ(ro.Get(), nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    GameObject& n = GameObject::Create("n");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(Ref<GameObject>(n));
}

TEST_F(FrameOrder, DelayedDestroyUsesScaledTime) {
    GameObject& o = GameObject::Create("o");
    Ref<GameObject> r(o);
    GameObject::Destroy(o, 0.5f);
    for (int i = 0; i < 20; ++i) rt.Frame(kFrame);
    EXPECT_TRUE(r);
    for (int i = 0; i < 15; ++i) rt.Frame(kFrame);
    EXPECT_FALSE(r);
}

TEST_F(FrameOrder, SceneLoadKeepsPersistentObjectsAndAwakesBeforeAnyStart) {
    GameObject& keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject& gone = GameObject::Create("gone");
    gone.AddComponent<Probe>().tag = "gone";
    Ref<GameObject> rk(keep), rg(gone);
    Journal().clear();
    rt.LoadScene("next", [] {
        for (const char* t : {"x", "y"}) GameObject::Create(t).AddComponent<Probe>().tag = t;
        EXPECT_TRUE(Journal().empty() || Journal().back().find("gone") != std::string::npos);
    });
    EXPECT_EQ(Journal(), Seq({"gone.OnDisable", "gone.OnDestroy", "x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable"}));
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_EQ(rt.activeScene().name(), "next");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(FrameOrder, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    bool built = false;
    auto op = rt.LoadSceneAsync("game", [&] { GameObject::Create("made").AddComponent<Probe>().tag = "made"; built = true; });
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(built) << "the build runs while loading";
    EXPECT_EQ(GameObject::Find("made"), nullptr) << "but its objects are not in the loaded scenes";
    EXPECT_TRUE(Journal().empty()) << "and none of them woke";
    op->allowSceneActivation = true;
    rt.Frame(kFrame);
    EXPECT_EQ(rt.activeScene().name(), "game");
    EXPECT_NE(GameObject::Find("made"), nullptr);
    rt.Frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

// A load in steps: one a frame into a scene out of sight, progress by steps done, and
// everything it made (a component it gave an older object too) wakes when it activates,
// after the old scene is gone.
TEST_F(FrameOrder, AsyncLoadRunsAStepAFrameAndWakesItAllOnActivation) {
    GameObject& old = GameObject::Create("old");
    old.AddComponent<Probe>().tag = "old";
    GameObject& holder = GameObject::Create("holder");
    GameObject::DontDestroyOnLoad(holder);
    Journal().clear();
    bool stepSawItsScene = false;
    auto op = rt.LoadSceneAsync("game", SceneBuildSteps{
                                            [&] {
                                                GameObject::Create("a").AddComponent<Probe>().tag = "a";
                                                stepSawItsScene = GameObject::Find("a") != nullptr;
                                            },
                                            [&] {
                                                GameObject::Create("b").AddComponent<Probe>().tag = "b";
                                                holder.AddComponent<Probe>().tag = "h";
                                            },
                                            [] {},
                                        });
    op->allowSceneActivation = false;
    rt.Frame(kFrame);
    EXPECT_TRUE(stepSawItsScene);
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        if (i > 0) rt.Frame(kFrame);
        EXPECT_FLOAT_EQ(op->progress(), expected[i]) << "frame " << i + 1;
        EXPECT_EQ(GameObject::Find("a"), nullptr);
        EXPECT_EQ(rt.activeScene().name(), "Untitled");
    }
    for (const std::string& e : Journal()) EXPECT_EQ(e.rfind("old.", 0), 0u) << e << ": only the old scene ran";
    Journal().clear();
    op->allowSceneActivation = true;
    rt.Frame(kFrame);
    EXPECT_EQ(NoFixed(), Seq({"old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "a.Awake", "a.OnEnable",
                              "b.Awake", "b.OnEnable", "h.Awake", "h.OnEnable"}));
    EXPECT_EQ(rt.activeScene().name(), "game");
    Journal().clear();
    rt.Frame(kFrame);
    EXPECT_EQ(NoFixed(), Seq({"a.Start", "b.Start", "h.Start", "a.Update", "b.Update", "h.Update", "a.LateUpdate",
                              "b.LateUpdate", "h.LateUpdate"}));
    EXPECT_TRUE(op->isDone());
}

// Quitting while a load waits for activation: what it made never woke, so nothing of it is
// told it is destroyed.
TEST(AsyncLoad, QuittingBeforeActivationDestroysTheLoadQuietly) {
    Journal().clear();
    {
        SceneRuntime rt;
        auto op = rt.LoadSceneAsync("game", [] { GameObject::Create("a").AddComponent<Probe>().tag = "a"; });
        op->allowSceneActivation = false;
        rt.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(Journal().empty());
}
