// The three singleton bases: one plain instance across threads, component instances found,
// made on the shared holder, kept unique when a scene places another, and replaced once dead.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ManagedComponentSingleton.h"
#include "core/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneRuntime;

namespace {

class SlowToMake : public Singleton<SlowToMake> {
public:
    static inline std::atomic<int> made{0};
    SlowToMake() {
        ++made;
        // Keeps the first reader inside the lock long enough for the second to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class FailsOnce : public Singleton<FailsOnce> {
public:
    static inline int attempts = 0;
    FailsOnce() {
        if (++attempts == 1) throw std::runtime_error("no device yet");
    }
};

// Two component managers of different types, counting their starts so a duplicate that was
// left to run would show.
class ManagerA : public ComponentSingleton<ManagerA> {
public:
    static inline int starts = 0;
    void Start() override { ++starts; }
};
class ManagerB : public ComponentSingleton<ManagerB> {};

class SceneManager : public ManagedComponentSingleton<SceneManager> {
public:
    bool IsDone() const override { return done; }
    void Init() override { done = true; }
    bool done = false;
};

int ObjectsNamed(std::string_view name) {
    int n = 0;
    SceneRuntime::Current().ForEachObject([&](GameObject& o) { n += o.name() == name; });
    return n;
}

class ComponentSingletonTest : public ::testing::Test {
protected:
    ComponentSingletonTest() {
        ManagerA::ResetForTests();
        ManagerB::ResetForTests();
        SceneManager::ResetForTests();
        ManagerA::starts = 0;
    }
    // A scene holding one object per name, each with a ManagerA, as a scene file would place them.
    void LoadSceneWithManagers(std::initializer_list<const char*> names) {
        rt.LoadScene("Game", [names] {
            for (const char* name : names) GameObject::Create(name).AddComponent<ManagerA>();
        });
    }
    SceneRuntime rt;
};

}  // namespace

TEST(SingletonTest, TwoThreadsGetOneObjectConstructedOnce) {
    SlowToMake::ResetForTests();
    SlowToMake::made = 0;
    std::latch go(2);
    SlowToMake* seen[2] = {};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
        readers.emplace_back([&, i] {
            go.arrive_and_wait();
            seen[i] = &SlowToMake::Instance();
        });
    for (auto& t : readers) t.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(SlowToMake::made, 1);
    EXPECT_EQ(&SlowToMake::Instance(), seen[0]);
    SlowToMake::ResetForTests();
}

TEST(SingletonTest, ThrowingConstructorPassesTheErrorOnAndReleasesTheLock) {
    FailsOnce::ResetForTests();
    FailsOnce::attempts = 0;
    EXPECT_THROW((void)FailsOnce::Instance(), std::runtime_error);
    // A lock left held would hang here.
    FailsOnce& made = FailsOnce::Instance();
    EXPECT_EQ(&FailsOnce::Instance(), &made);
    EXPECT_EQ(FailsOnce::attempts, 2);
    FailsOnce::ResetForTests();
}

TEST_F(ComponentSingletonTest, OnDemandInstancesShareOneHolderThatSurvivesSceneLoads) {
    ManagerA& a = ManagerA::Instance();
    ManagerB& b = ManagerB::Instance();
    EXPECT_EQ(&a.gameObject(), &b.gameObject());
    EXPECT_EQ(a.gameObject().name(), "DontDestroyOnLoad");
    EXPECT_EQ(ObjectsNamed("DontDestroyOnLoad"), 1);
    EXPECT_EQ(&ManagerA::Instance(), &a);

    LoadSceneWithManagers({});
    rt.Frame(1.0 / 60);
    EXPECT_EQ(&ManagerA::Instance(), &a);
    EXPECT_EQ(&ManagerB::Instance(), &b);
    EXPECT_EQ(ObjectsNamed("DontDestroyOnLoad"), 1);
}

TEST_F(ComponentSingletonTest, SecondPlacedInstanceDestroysItsOwnObjectWithoutStarting) {
    LoadSceneWithManagers({"Managers", "MoreManagers"});
    Ref<GameObject> first(GameObject::Find("Managers"));
    Ref<GameObject> second(GameObject::Find("MoreManagers"));
    rt.Frame(1.0 / 60);
    ASSERT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(&ManagerA::Instance().gameObject(), first.Get());
    EXPECT_EQ(ManagerA::starts, 1);

    // The game scene loaded again: the kept instance survived, the newly placed one goes.
    LoadSceneWithManagers({"Managers"});
    rt.Frame(1.0 / 60);
    EXPECT_EQ(&ManagerA::Instance().gameObject(), first.Get());
    EXPECT_EQ(ObjectsNamed("Managers"), 1);
    EXPECT_EQ(ManagerA::starts, 1);
}

TEST_F(ComponentSingletonTest, InstanceReadWhileItsSceneIsBuiltIsKeptWhenItWakes) {
    ManagerA* readEarly = nullptr;
    rt.LoadScene("Game", [&] {
        GameObject::Create("Managers").AddComponent<ManagerA>();
        readEarly = &ManagerA::Instance();  // found before its Awake has run
    });
    Ref<GameObject> placed(GameObject::Find("Managers"));
    rt.Frame(1.0 / 60);
    ASSERT_TRUE(placed);
    EXPECT_EQ(&ManagerA::Instance(), readEarly);
    EXPECT_EQ(&readEarly->gameObject(), placed.Get());
}

TEST_F(ComponentSingletonTest, DestroyedInstanceCountsAsAbsentAndIsMadeAgain) {
    LoadSceneWithManagers({"Managers"});
    Ref<ManagerA> placed(&ManagerA::Instance());
    GameObject::Destroy(placed->gameObject());
    rt.Frame(1.0 / 60);
    ASSERT_FALSE(placed);
    ManagerA& made = ManagerA::Instance();
    EXPECT_EQ(made.gameObject().name(), "DontDestroyOnLoad");
}

TEST_F(ComponentSingletonTest, ManagedInstanceEndsWithItsSceneAndADyingDuplicateKeepsIt) {
    SceneManager& first = SceneManager::Instance();
    EXPECT_EQ(first.gameObject().name(), "DestroyOnLoad");
    Ref<SceneManager> kept(&first);
    // Hidden, so a search would no longer find it: only the registration knows it.
    first.gameObject().SetActive(false);

    GameObject& other = GameObject::Create("Other");
    other.AddComponent<SceneManager>();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(ObjectsNamed("Other"), 0);
    EXPECT_EQ(&SceneManager::Instance(), kept.Get());

    LoadSceneWithManagers({});
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(kept);
    EXPECT_EQ(ObjectsNamed("DestroyOnLoad"), 0);
    SceneManager& next = SceneManager::Instance();
    EXPECT_FALSE(next.IsDone());
    EXPECT_EQ(ObjectsNamed("DestroyOnLoad"), 1);
}
