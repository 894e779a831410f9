#pragma once
// Position, rotation about z (degrees, counter-clockwise) and scale of a GameObject,
// relative to its parent. The hierarchy itself (who owns whom) lives in GameObject.
#include <string_view>

#include "engine/base/Vector.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    // Reparents the object (null: to the root of its scene).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float localEulerZ() const { return localEulerZ_; }
    void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 right() const { return TransformDirection({1, 0, 0}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }

    // Copies pose values only (used when copying templates).
    void CopyPoseFrom(const Transform& o) {
        localPosition_ = o.localPosition_;
        localEulerZ_ = o.localEulerZ_;
        localScale_ = o.localScale_;
    }

private:
    GameObject* owner_;
    Vector3 localPosition_{};
    float localEulerZ_ = 0;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
