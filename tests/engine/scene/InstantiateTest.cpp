/*
 * Builds small object trees, copies them with Instantiate and checks what the copies refer to,
 * when they wake and where they stand. References into the template's own tree must lead into the
 * copy, while references to outside objects keep their target. The hook test empties the shared
 * journal once its template is built, so what it reads afterwards comes from the copy.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace engine;
using probe::Journal;
using probe::Probe;

namespace {

// Points at objects inside and outside its own tree.
class Linker : public Cloneable<Linker> {
public:
    Ref<GameObject> self, child, outside;
    Ref<Probe> childProbe;
    std::vector<Ref<GameObject>> list;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

}  // namespace

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    SceneRuntime rt;
};

TEST_F(InstantiateTest, InnerReferencesPointToCopiesOuterOnesStay) {
    GameObject& outside = GameObject::Create("outside");
    GameObject& tpl = GameObject::Create("tpl");
    GameObject& child = GameObject::Create("child", &tpl.transform());
    Probe& childProbe = child.AddComponent<Probe>();
    Linker& l = tpl.AddComponent<Linker>();
    l.self = Ref<GameObject>(tpl);
    l.child = Ref<GameObject>(child);
    l.outside = Ref<GameObject>(outside);
    l.childProbe = Ref<Probe>(childProbe);
    // An inner and an outer target in one list: element 0 must turn into the copied child and
    // element 1 must stay, so remapping goes by element, not by list.
    l.list = {Ref<GameObject>(child), Ref<GameObject>(outside)};
    tpl.transform().SetLocalPosition({1, 2, 0});

    GameObject& copy = GameObject::Instantiate(tpl);
    Linker* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedChild = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copy.name(), "tpl(Clone)");
    EXPECT_EQ(cl->self.Get(), &copy);
    EXPECT_EQ(cl->child.Get(), &copiedChild);
    EXPECT_EQ(cl->childProbe.Get(), copiedChild.GetComponent<Probe>());
    EXPECT_EQ(cl->outside.Get(), &outside);
    EXPECT_EQ(cl->list[0].Get(), &copiedChild);
    EXPECT_EQ(cl->list[1].Get(), &outside);
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 0));
    // The template itself is untouched.
    EXPECT_EQ(l.child.Get(), &child);
}

TEST_F(InstantiateTest, CreationHooksRunAtOnceOnlyOnActiveCopies) {
    GameObject& tpl = GameObject::Create("tpl");
    GameObject& inactiveChild = GameObject::Create("off", &tpl.transform());
    // Off before its Probe is added, so that Probe has not woken and the Awake of its copy is
    // still due.
    inactiveChild.SetActive(false);
    tpl.AddComponent<Probe>().tag = "root";
    inactiveChild.AddComponent<Probe>().tag = "off";
    Journal().clear();

    GameObject& copy = GameObject::Instantiate(tpl);
    // The entries say root, not the default p, so the copy had its tag before Awake ran.
    EXPECT_EQ(Journal(), probe::Seq({"root.Awake", "root.OnEnable"}));
    Journal().clear();
    copy.transform().GetChild(0).gameObject().SetActive(true);
    EXPECT_EQ(Journal(), probe::Seq({"off.Awake", "off.OnEnable"}));
}

TEST_F(InstantiateTest, InactiveTemplateMakesInactiveCopiesWithDeferredAwake) {
    GameObject& tpl = GameObject::Create("tpl");
    tpl.SetActive(false);
    tpl.AddComponent<Linker>();
    GameObject& copy = GameObject::Instantiate(tpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Linker>()->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Linker>()->awakes, 1);
    EXPECT_EQ(tpl.GetComponent<Linker>()->awakes, 0);
}

TEST_F(InstantiateTest, ParentOverloadsPlaceTheCopy) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& tpl = GameObject::Create("tpl");
    tpl.transform().SetPosition({1, 1, 0});
    // Kept as a local position: 10 + 1 gives x 11.
    EXPECT_EQ(GameObject::Instantiate(tpl, &parent.transform()).transform().position(), Vector3(11, 1, 0));
    // With true the world position is kept, which makes the local x 1 - 10 = -9.
    EXPECT_EQ(GameObject::Instantiate(tpl, &parent.transform(), true).transform().position(), Vector3(1, 1, 0));
    // A given position counts in world space; taken as local it would end at (13, 4, 0).
    EXPECT_EQ(GameObject::Instantiate(tpl, Vector3(3, 4, 0), 0, &parent.transform()).transform().position(),
              Vector3(3, 4, 0));
}
