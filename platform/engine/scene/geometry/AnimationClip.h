#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <glm/gtc/quaternion.hpp>

namespace C4 {

/// How one value changes over time. With no keys the value is not animated.
template <class Value>
struct AnimationKeys {
    Array<float> times;  ///< In milliseconds, never falling.
    Array<Value> values; ///< One for each time.
    /// A value holds until the next key; otherwise it is interpolated.
    bool stepped = false;
};

/// The motion of one node relative to its super node.
struct AnimationTrack {
    String nodeName;
    AnimationKeys<Point3D> translation;
    AnimationKeys<glm::quat> rotation;
    AnimationKeys<Vector3D> scale;
};

/// An animation for any model whose nodes have the tracks' names.
struct AnimationClip {
    float duration = 0.0f; ///< The time of the last key, in milliseconds.
    Array<AnimationTrack> tracks;
};

} // namespace C4
