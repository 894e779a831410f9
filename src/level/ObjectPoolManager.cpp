#include "level/ObjectPoolManager.h"

#include "level/ObjectPool.h"

void ObjectPoolManager::Register(const std::string& name, const engine::Ref<engine::GameObject>& origin) {
    ObjectPool& pool = ObjectPool::Instance();
    // A pool that outlived an earlier manager already knows the name: that check takes (and
    // shows) one of its copies, as it always has.
    if (pool.GetPooledObject(name, 1)) return;
    pool.AddPooledObject(name, origin.Get(), 1);
}

void ObjectPoolManager::Awake() {
    Register(HitDiamondEffectName, HitDiamondEffectOri);
    Register(CriticalHitDiamondEffectName, CriticalHitDiamondEffectOri);
}

void ObjectPoolManager::OnDestroy() { ObjectPool::Instance().ReleasePoolAll(); }
