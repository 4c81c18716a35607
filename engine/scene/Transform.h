#pragma once

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace Torvane::Engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, kept relative to its parent. World values are
// worked out through the parents on each call; the world scale ignores the shear a rotated,
// unevenly scaled parent would give.
class Transform {
public:
    // Where an object stands in the world: its place, turn and scale.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;

        // From the object's local space into the world, and back.
        Vector3 Apply(Vector3 point) const { return position + rotation * Vector3::Scale(scale, point); }
        Vector3 Unapply(Vector3 point) const;
    };

    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) { _localRotation = rotation.Normalized(); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // Worked out through the parents once: cheaper than asking for its parts one by one.
    // Defined in GameObject.h, which knows the parents.
    Pose WorldPose() const;
    // The pose relative to the parent, which is the world pose of an object without one.
    Pose LocalPose() const { return {_localPosition, _localRotation, _localScale}; }
    bool HasParent() const;
    Vector3 Position() const { return WorldPose().position; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const { return WorldPose().rotation; }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const { return WorldPose().scale; }

    // The object's own axes in world space.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Left() const { return -Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Down() const { return -Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Back() const { return -Forward(); }

    // Moves by `delta`, measured along the object's own axes (Self) or the world's.
    void Translate(Vector3 delta, Space space = Space::Self);
    // Turns by Euler angles about the object's own axes (Self) or the world's.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

    // Between this object's local space and the world.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }

private:
    Pose PoseUnderParent() const;

    // The pose first: with the owner's parent and active state it fills one cache line.
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    GameObject& _owner;
};

}  // namespace Torvane::Engine
