// The named pool of effect copies: growth while copies are busy, reuse once they are free,
// unknown names, release, and the manager that registers the two hit effects.
#include "LevelFixture.h"
#include "level/EffectLifetime.h"
#include "level/ObjectPoolManager.h"

using engine::GameObject;
using level_test::LevelTest;

namespace {

// The tests register inactive templates under a name, take copies from the pool and free them by
// deactivating them, so a copy's active flag is what marks it busy or free. They share the
// ObjectPool singleton, which the base fixture resets before the pool reference here is bound.
// Copies reads the pool's dictionary to show whether a request grew the pool or reused a copy. The
// later tests let ObjectPoolManager do the registering and EffectLifetime do the freeing.
class ObjectPoolTest : public LevelTest {
protected:
    // The position is away from the origin so that a copy which failed to take it over from the
    // template can be told apart.
    ObjectPoolTest() {
        effectTpl.SetActive(false);
        effectTpl.transform().SetPosition({1, 2, 0});
    }
    // find is used because operator[] would add an empty entry for an unknown name and spoil the
    // checks that the dictionary is empty.
    std::size_t Copies(const std::string& name) {
        auto it = pool.mDictPool.find(name);
        return it == pool.mDictPool.end() ? 0 : it->second.ListObjCollection.size();
    }

    ObjectPool& pool = ObjectPool::Instance();
    GameObject& effectTpl = GameObject::Create("EffectTemplate");
};

}  // namespace

TEST_F(ObjectPoolTest, GrowsWhileCopiesAreBusyAndReusesFreeOnes) {
    GameObject* registered = pool.AddPooledObject("Spark", &effectTpl, 1);
    ASSERT_NE(registered, nullptr);
    EXPECT_FALSE(registered->activeSelf());
    EXPECT_EQ(registered->transform().position(), effectTpl.transform().position());
    EXPECT_EQ(registered->transform().parent(), nullptr);

    GameObject* first = pool.GetPooledObject("Spark", 1);
    EXPECT_EQ(first, registered);
    EXPECT_TRUE(first->activeSelf());
    GameObject* second = pool.GetPooledObject("Spark", 1);  // the first is still playing
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(Copies("Spark"), 2u);

    first->SetActive(false);
    second->SetActive(false);
    // Five takes outnumber the two copies, so the search has to come round to copies already used
    // instead of growing the pool.
    for (int i = 0; i < 5; ++i) {
        GameObject* taken = pool.GetPooledObject("Spark", 1);
        EXPECT_TRUE(taken == first || taken == second);
        taken->SetActive(false);
    }
    EXPECT_EQ(Copies("Spark"), 2u);
    EXPECT_EQ(pool.GetPooledObject("Spark", 1), first);  // searched from the front again after growing
}

TEST_F(ObjectPoolTest, UnknownNamesYieldNothingAndReleaseForgetsEverything) {
    EXPECT_EQ(pool.GetPooledObject("Nobody", 1), nullptr);
    EXPECT_TRUE(pool.mDictPool.empty());
    EXPECT_EQ(pool.AddPooledObject("Nobody", nullptr, 1), nullptr);
    EXPECT_TRUE(pool.mDictPool.empty());

    // A Ref is held instead of a raw pointer so the test can still ask about the copy after it has
    // been destroyed.
    engine::Ref<GameObject> copy(pool.AddPooledObject("Spark", &effectTpl, 1));
    pool.GetPooledObject("Spark", 1);
    pool.ReleasePoolAll();
    EXPECT_TRUE(pool.mDictPool.empty());
    // Destruction takes effect with the frame, so the Ref is checked after one has run.
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(pool.GetPooledObject("Spark", 1), nullptr);
}

TEST_F(ObjectPoolTest, ManagerRegistersBothEffectsOnceAndEmptiesThePoolWhenDestroyed) {
    GameObject& critTpl = GameObject::Create("CritTemplate");
    critTpl.SetActive(false);
    GameObject& holder = GameObject::Create("Pools");
    // The holder stays inactive while the templates are assigned, because the manager registers
    // them on activation. Adding it to an active object would wake it with both refs still empty.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<ObjectPoolManager>();
    manager.HitDiamondEffectOri = engine::Ref<GameObject>(&effectTpl);
    manager.CriticalHitDiamondEffectOri = engine::Ref<GameObject>(&critTpl);
    holder.SetActive(true);

    ASSERT_EQ(Copies("HitDiamondEffect"), 1u);
    ASSERT_EQ(Copies("CriticalHitDiamondEffect"), 1u);
    // Registering must leave the copy hidden. Indexing the dictionary adds nothing here, since the
    // fatal count above proved the entry exists.
    EXPECT_FALSE(pool.mDictPool["HitDiamondEffect"].ListObjCollection[0].ObjectContains->activeSelf());

    // A second manager while the names are still known takes a copy instead of registering.
    GameObject& again = GameObject::Create("PoolsAgain");
    again.SetActive(false);
    again.AddComponent<ObjectPoolManager>().HitDiamondEffectOri = engine::Ref<GameObject>(&effectTpl);
    again.SetActive(true);
    EXPECT_EQ(Copies("HitDiamondEffect"), 1u);
    // The count stays at one but the copy is now active, which shows it was taken and not
    // registered a second time.
    EXPECT_TRUE(pool.mDictPool["HitDiamondEffect"].ListObjCollection[0].ObjectContains->activeSelf());

    // Destroying the first manager empties the whole pool, even though the second one is still
    // alive.
    GameObject::Destroy(holder);
    Frames(1);
    EXPECT_TRUE(pool.mDictPool.empty());
}

TEST_F(ObjectPoolTest, AnEffectWithALifetimeGivesItsCopyBack) {
    // The lifetime goes on the template before registration so that the copy carries it too.
    effectTpl.AddComponent<EffectLifetime>().lifetime = 0.5f;
    pool.AddPooledObject("Spark", &effectTpl, 1);
    GameObject* copy = pool.GetPooledObject("Spark", 1);
    Frames(20);
    EXPECT_TRUE(copy->activeSelf());
    // Twenty frames are 0.33 s, short of the 0.5 s lifetime; these fifteen bring it to 0.58 s,
    // just past it.
    Frames(15);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool.GetPooledObject("Spark", 1), copy);  // shown again from the start
    // Another 0.33 s must not end the effect. Had the clock carried on from the first showing, the
    // copy would already be hidden.
    Frames(20);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(Copies("Spark"), 1u);
}
