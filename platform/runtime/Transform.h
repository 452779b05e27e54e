#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, and
// the world placement derived from them. Parent and children live on the scene object; the transform
// reaches them through it.
#include "platform/base/Math.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& Owner() const { return owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    void SetLocalRotation(Quaternion q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    // World scale, ignoring rotation-induced skew.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(Rotation()) * d; }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees); // in local space
    // Turns the forward axis towards `target`, keeping `up` as close to up as it can.
    void LookAt(Vector3 target, Vector3 up = Vector3(0, 1, 0));
    void LookAt(const Transform& target, Vector3 up = Vector3(0, 1, 0)) { LookAt(target.Position(), up); }

    // Hierarchy shorthands (the data lives on the scene object).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const; // "a/b/c" below this transform
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root() const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    SceneObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));

} // namespace Engine
