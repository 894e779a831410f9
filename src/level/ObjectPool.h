#pragma once
// ObjectPool: keeps, under a text name, a growing set of copies of one template for short-lived
// effects. A copy is free while it is inactive; taking one makes it active, and the copy
// deactivates itself when its effect is over. Pools only grow; copies are never removed one by
// one, only all together by ReleasePoolAll.
//
// Owns the bookkeeping, not the copies: they are root objects of the scene, kept by handle, and
// destroyed by ReleasePoolAll. A copy destroyed by anyone else (a scene switch) reads as absent
// and is never handed out. A plain Singleton; main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class ObjectPool : public Singleton<ObjectPool> {
public:
    // One pooled copy.
    class ObjectCollection {
    public:
        std::string Name;
        engine::Ref<engine::GameObject> ObjectContains;  // the copy
        engine::Ref<engine::GameObject> ObjectOrigin;    // its template
    };
    // The copies of one name.
    class ObjectPoolParm {
    public:
        std::int32_t LastIndex = 0;  // where the next search starts
        std::vector<ObjectCollection> ListObjCollection;
    };

    std::map<std::string, ObjectPoolParm> mDictPool;

    // A free copy, made active, or null when the name is not registered (it is not registered
    // by this call). Grows the pool when every copy is busy. prepareNumber >= 1.
    engine::GameObject* GetPooledObject(const std::string& strName, std::int32_t prepareNumber);
    // A copy left inactive: a free one if there is one, else new copies (instNumber of them; the
    // first is returned). Registers the name with one copy of origin if it is new. Null when the
    // template is gone. instNumber >= 1.
    engine::GameObject* AddPooledObject(const std::string& strName, const engine::GameObject* origin, std::int32_t instNumber);
    // Destroys every copy (end of frame) and forgets every name.
    void ReleasePoolAll();

private:
    friend class Singleton<ObjectPool>;
    ObjectPool() = default;

    static ObjectCollection MakeCopy(const std::string& strName, const engine::GameObject& origin);
    static bool IsFree(const ObjectCollection& entry);
};
