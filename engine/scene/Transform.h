#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// The world is 2D: rotation about the depth axis (z) turns the picture;
// rotations about x and y are stored (and read back) but do not affect points.
#include <cstddef>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    GameObject& gameObject() const { return owner; }

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 e) { localEuler = e; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    // The product of the scales up the hierarchy.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    // The same for several points at once, in place: one walk up the parents.
    void TransformPoints(Vec3* points, size_t count) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const { return parent; }
    // Keeps the world position when worldPositionStays, as a re-parent usually wants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    Transform* Find(std::string_view childName) const;
    Transform* Root();
    int SiblingIndex() const;

private:
    friend class World;
    void DetachFromParent();

    GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition{0, 0, 0};
    Vec3 localEuler{0, 0, 0};
    Vec3 localScale{1, 1, 1};
};
