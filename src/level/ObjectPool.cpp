/*
 * Hands out inactive copies of a template and clones more when none is free. GetPooledObject
 * searches from a remembered index, then falls back on AddPooledObject, which rescans the whole
 * list before growing it; the two share LastIndex and the list in mDictPool. A name must first be
 * registered through AddPooledObject, since GetPooledObject has no template for an unknown name.
 */
#include "level/ObjectPool.h"

#include <algorithm>

ObjectPool::ObjectCollection ObjectPool::MakeCopy(const std::string& strName, const engine::GameObject& origin) {
    // At the scene's root, in the template's pose.
    engine::GameObject& copy = engine::GameObject::Instantiate(origin, origin.transform().position(), origin.transform().eulerZ());
    // Inactive is what marks a copy as free, so a new one can be handed out at once.
    copy.SetActive(false);
    ObjectCollection entry;
    entry.Name = strName;
    entry.ObjectContains = engine::Ref<engine::GameObject>(&copy);
    entry.ObjectOrigin = engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&origin));
    return entry;
}

bool ObjectPool::IsFree(const ObjectCollection& entry) {
    // A copy destroyed behind the pool's back is never free: it cannot be handed out.
    const engine::GameObject* copy = entry.ObjectContains.Get();
    // Destroy works at the end of the frame, so a doomed copy still resolves through its handle
    // until then.
    return copy && !copy->activeSelf() && !copy->IsDestroyPending();
}

engine::GameObject* ObjectPool::GetPooledObject(const std::string& strName, std::int32_t prepareNumber) {
    auto found = mDictPool.find(strName);
    if (found == mDictPool.end()) return nullptr;
    ObjectPoolParm& parm = found->second;
    std::vector<ObjectCollection>& list = parm.ListObjCollection;

    const auto count = static_cast<std::int32_t>(list.size());
    // The search runs from here to the end without wrapping. With 3 copies, LastIndex 1 tries 1
    // and 2; LastIndex 2 starts again at 0.
    const std::int32_t start = parm.LastIndex < count - 1 ? parm.LastIndex : 0;
    for (std::int32_t i = std::max(start, 0); i < count; ++i) {
        if (!IsFree(list[static_cast<std::size_t>(i)])) continue;
        parm.LastIndex = i;
        engine::GameObject* copy = list[static_cast<std::size_t>(i)].ObjectContains.Get();
        copy->SetActive(true);
        return copy;
    }

    if (list.empty()) return nullptr;
    engine::GameObject* copy = AddPooledObject(strName, list.front().ObjectOrigin.Get(), prepareNumber);
    if (!copy) return nullptr;
    copy->SetActive(true);
    parm.LastIndex = 0;
    return copy;
}

engine::GameObject* ObjectPool::AddPooledObject(const std::string& strName, const engine::GameObject* origin, std::int32_t instNumber) {
    auto found = mDictPool.find(strName);
    if (found != mDictPool.end()) {
        ObjectPoolParm& parm = found->second;
        for (const ObjectCollection& entry : parm.ListObjCollection)
            if (IsFree(entry)) return entry.ObjectContains.Get();
        if (!origin) return nullptr;
        // Kept as an index because push_back may move the entries; at least one copy is made
        // below, so it is valid afterwards.
        const std::size_t first = parm.ListObjCollection.size();
        const std::int32_t copies = instNumber > 1 ? instNumber : 1;
        for (std::int32_t i = 0; i < copies; ++i) parm.ListObjCollection.push_back(MakeCopy(strName, *origin));
        ++parm.LastIndex;
        return parm.ListObjCollection[first].ObjectContains.Get();
    }
    if (!origin) return nullptr;
    ObjectPoolParm parm;
    parm.ListObjCollection.push_back(MakeCopy(strName, *origin));
    engine::GameObject* copy = parm.ListObjCollection.front().ObjectContains.Get();
    mDictPool.emplace(strName, std::move(parm));
    return copy;
}

void ObjectPool::ReleasePoolAll() {
    for (auto& [name, parm] : mDictPool)
        for (ObjectCollection& entry : parm.ListObjCollection)
            if (engine::GameObject* copy = entry.ObjectContains.Get()) engine::GameObject::Destroy(*copy);
    // Clearing now makes the names unknown at once, though the copies live until the frame ends.
    mDictPool.clear();
}
