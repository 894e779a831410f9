/*
 * Computes world poses from local ones and edits the object tree. World values are not stored:
 * each getter walks up the parents, so moving a parent moves its children without any update.
 * Sibling order is the order of the owning list, which is the parent's children or, for a root,
 * the scene's roots. Reparenting moves ownership between those lists and then solves for the local
 * pose that keeps the world one.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

// A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
Transform& Transform::GetChild(int index) const { return owner_->children_.at(static_cast<size_t>(index))->transform_; }

// Looks at direct children only; among equal names the first in sibling order wins.
Transform* Transform::Find(std::string_view childName) const {
    for (auto& c : owner_->children_)
        if (c->name() == childName) return &c->transform_;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

// The index counts in the finished list: moving A to 2 in A B C D leaves B C D after the erase,
// then gives B C A D.
void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

// The huge index is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == owner_) return;  // would make a cycle
    // Read before relinking, because these getters go through the current parent.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();

    auto& from = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == owner_; });
    // Ownership is taken out first, so the erase drops an empty pointer and not the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    owner_->parent_ = np;
    Scene* scene = np ? np->scene_ : owner_->scene_;
    // The whole subtree changes scene with its top, since each object keeps its own scene pointer.
    if (scene != owner_->scene_) owner_->ForEachInTree([&](GameObject& g) { g.scene_ = scene; });
    auto& to = np ? np->children_ : scene->roots_;
    to.push_back(std::move(self));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        Vector3 ps = np ? np->transform_.lossyScale() : Vector3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5; under a zero parent
        // scale the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner_->NotifyParentChanged(wasActive);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::eulerZ() const {
    const Transform* p = parent();
    return p ? p->eulerZ() + localEulerZ_ : localEulerZ_;
}

void Transform::SetEulerZ(float worldDegrees) {
    const Transform* p = parent();
    localEulerZ_ = p ? worldDegrees - p->eulerZ() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vector3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// Scale, then rotate, then move: with scale 2, 90 degrees and position (5, 0), the point (1, 0)
// goes to (2, 0), (0, 2) and (5, 2) in the parent.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vector3 inParent = Rotate(scaled, localEulerZ_) + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order, outermost parent first. An axis with zero scale
// cannot be inverted and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPosition_, -localEulerZ_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotate(local, eulerZ()); }

}  // namespace engine
