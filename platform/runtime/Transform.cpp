/*
 * Derives world placement on demand by recursing from a transform up through its parents. Nothing
 * is cached, so a local change shows in the next query of any descendant, and a world query costs
 * more the deeper the object sits. World setters run the other way: they express the given value
 * in the parent's space and store the local part.
 */
#include "platform/runtime/Transform.h"

#include "platform/runtime/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const float len = glm::length(forward);
    // Too short to have a heading, and dividing by a zero length would give NaN. LookAt aimed at
    // the transform's own position therefore resets the world rotation to identity.
    if (len < 1e-6f) return IdentityRotation();
    forward /= len;
    // A zero `up` lands here too. For forward (0, 1, 0) the y test fails, so the reference becomes
    // (0, 0, -1).
    if (glm::length(glm::cross(up, forward)) < 1e-6f) {
        // Looking straight along `up`: any perpendicular will do as the reference.
        up = std::abs(forward.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, forward.y > 0 ? -1.0f : 1.0f);
    }
    return glm::quatLookAtLH(forward, up);
}

Vector3 Transform::LocalEulerAngles() const {
    return QuaternionToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localRotation_ = EulerToQuaternion(degrees);
}

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Matrix4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with position (5, 0, 0), no rotation and
    // scale 2, local (1, 0, 0) lands at (7, 0, 0).
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const {
    // Needs a non-zero scale on each axis all the way up; a zero leaves the matrix without an
    // inverse.
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::EulerAngles() const {
    return QuaternionToEuler(Rotation());
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vector3 pos) {
    const Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = Parent();
    // Rotation() multiplies by the parent's rotation, which the inverse here cancels, so it gives
    // back q.
    localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * q : q);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

void Transform::SetPositionAndRotation(Vector3 pos, Quaternion q) {
    SetPosition(pos);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0f));
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    SetLocalRotation(localRotation_ * EulerToQuaternion(eulerDegrees));
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(LookRotation(target - Position(), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_.Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    SceneObject* o = owner_.FindChild(path);
    return o ? &o->GetTransform() : nullptr;
}

Transform& Transform::Root() const {
    SceneObject* o = &owner_;
    while (o->Parent())
        o = o->Parent();
    return o->GetTransform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the owner itself, so a transform counts as a child of itself.
    for (const SceneObject* o = &owner_; o; o = o->Parent())
        if (o == &ancestor.Owner()) return true;
    return false;
}

} // namespace Engine
