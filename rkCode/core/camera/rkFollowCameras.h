#pragma once

#include "platform/engine/scene/node/Camera.h"

namespace C4 {

/// A camera that follows a node. Without one, or once that is gone, it stays where it is.
class FollowCamera : public FrustumCamera {
public:
    virtual void SetTarget(Node* target) { target_ = target; }

protected:
    FollowCamera();
    const Node* GetTarget() const { return target_; }

private:
    Link<Node> target_;
};

/// Stands behind its target, or nearer when the level is in the way.
class FollowCamera3D : public FollowCamera {
public:
    /// The direction of view is the sum of both pairs of angles, in radians.
    void SetAngles(float azimuth, float altitude) { angles_ = {azimuth, altitude}; }
    void SetAngleOffsets(float azimuth, float altitude) { offsets_ = {azimuth, altitude}; }

    /// How far above the target it looks.
    float GetHeight() const { return height_; }
    void SetHeight(float height) { height_ = height; }

    void Move() override;

private:
    Vector2D angles_{0.0f};
    Vector2D offsets_{0.0f};
    float height_ = 1.8f;
};

/// Trails its target from the side, and backs away as other players come near so that both are seen.
class FollowCamera2D : public FollowCamera {
public:
    static constexpr float kStartDistance = 28.0f;

    /// The camera stands `farDistance` back with another player within `nearRange` of the target, and `nearDistance`
    /// back with none within `farRange`.
    struct Zoom {
        float nearDistance = 14.0f;
        float farDistance = kStartDistance;
        float nearRange = 15.0f;
        float farRange = 25.0f;

        /// The distance for a nearest player at `range`, which is at most `farRange`.
        float DistanceFor(float range) const;
    };

    void SetZoom(const Zoom& zoom) { zoom_ = zoom; }

    /// The camera starts at the new target and draws back from there.
    void SetTarget(Node* target) override;
    void Move() override;

private:
    Zoom zoom_;
    Point3D position_{0.0f};
    float distance_ = kStartDistance;
};

} // namespace C4
