#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::SetLocalPosition(Vec2 position) {
    localPosition_ = position;
    if (rect_) rect_->SyncFromLocalPosition();
}

Matrix2D Transform::ParentWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->WorldMatrix() : Matrix2D::Identity();
}

Matrix2D Transform::WorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 Transform::Position() const { return ParentWorldMatrix().Multiply(localPosition_); }

void Transform::SetPosition(Vec2 position) { SetLocalPosition(ParentWorldMatrix().Inverse().Multiply(position)); }

// Rotations add up the chain; with mirrored (negative) scales in the parents this is the
// rotation as drawn, not the matrix's, which is what callers that turn things expect.
float Transform::Rotation() const {
    float degrees = localRotation_;
    for (const Transform* parent = Parent(); parent; parent = parent->Parent()) degrees += parent->localRotation_;
    return degrees;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = Parent();
    localRotation_ = degrees - (parent ? parent->Rotation() : 0.0f);
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localScale_ = other.localScale_;
    localRotation_ = other.localRotation_;
}

}  // namespace Beatclash::Platform
