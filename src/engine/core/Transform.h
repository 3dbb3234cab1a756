// Where an object sits: position relative to its parent, scale, and rotation about the view
// axis (degrees, anticlockwise, y up). World values go through the parents' matrices.
#pragma once

#include "base/Matrix2D.h"
#include "base/Vec2.h"

namespace Beatclash::Platform {

class GameObject;
class RectTransform;

class Transform {
 public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform* Parent() const;

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    void SetLocalScale(float uniform) { localScale_ = {uniform, uniform}; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // World values. SetPosition and SetRotation keep the parent where it is and solve for
    // the local value.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 LossyScale() const { return WorldMatrix().ScaleMagnitudes(); }

    Matrix2D LocalMatrix() const { return Matrix2D::TRS(localPosition_, localRotation_, localScale_); }
    Matrix2D WorldMatrix() const;
    Matrix2D ParentWorldMatrix() const;

    // The interface layout of this object, when it has one.
    RectTransform* Rect() const { return rect_; }

    // Copies local position, scale and rotation (used when objects are copied).
    void CopyLocalFrom(const Transform& other);

 private:
    friend class RectTransform;
    friend class GameObject;

    GameObject* owner_;
    RectTransform* rect_ = nullptr;
    Vec2 localPosition_{};
    Vec2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
};

}  // namespace Beatclash::Platform
