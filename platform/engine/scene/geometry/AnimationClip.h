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
    String nodeName; ///< Empty for a node that has none.
    AnimationKeys<Point3D> translation;
    AnimationKeys<glm::quat> rotation;
    AnimationKeys<Vector3D> scale;
    size_t nodeIndex = 0; ///< In the clip's file.
    /// A model that lacks the node is reported only the first time.
    mutable bool missReported = false;
};

/// An animation for the model of its own file, whose nodes it finds by their indices in the file, and for any other
/// model whose nodes have the tracks' names.
struct AnimationClip {
    float duration = 0.0f; ///< The time of the last key, in milliseconds.
    Array<AnimationTrack> tracks;
    String name;     ///< As it was asked for: "Model/Trooper#run".
    String fileName; ///< Of the file that it comes from, with the extension; empty for a clip made otherwise.
};

} // namespace C4
