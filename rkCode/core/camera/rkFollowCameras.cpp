#include "rkCode/core/camera/rkFollowCameras.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/node/Model.h"
#include "rkCode/core/camera/rkCameraView.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/net/rkGamePlayer.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr float kChaseDistance = 4.0f;
constexpr float kChaseRadius = 0.3f;

constexpr float kStartHeight = 1.5f;
constexpr float kLookHeight = 2.5f;
constexpr float kZoomSpeed = 100.0f; // m/s
constexpr float kSmoothing = 0.01f;  // The share of the gap that is closed per ms

/// How far the nearest entity of another player is from a point, if that is less than `limit`.
float FindNearestRival(const Point3D& point, float limit) {
    float nearest = limit;
    const Player* localPlayer = TheMessageMgr->GetLocalPlayer();
    for (Player* player = TheMessageMgr->GetFirstPlayer(); player; player = player->Next()) {
        const ComponentEntity* entity = player != localPlayer ? GamePlayer::From(player)->GetEntity() : nullptr;
        if (const Model* model = entity ? entity->GetModel() : nullptr) {
            nearest = std::min(nearest, glm::distance(model->GetWorldPosition(), point));
        }
    }
    return nearest;
}

} // namespace

FollowCamera::FollowCamera() : FrustumCamera(GetStandardFocalLength(), 1.0f) {}

void FollowCamera3D::Move() {
    if (!GetTarget()) {
        return;
    }
    const float azimuth = angles_.x + offsets_.x;
    const float altitude = angles_.y + offsets_.y;
    const Vector3D forward(std::cos(azimuth) * std::cos(altitude), std::sin(azimuth) * std::cos(altitude),
                           std::sin(altitude));
    const Vector3D right(std::sin(azimuth), -std::cos(azimuth), 0.0f);

    const Point3D focus = GetTarget()->GetWorldPosition() + K::z_unit * height_;
    const Vector3D back = -forward * kChaseDistance;
    const auto hit = DetectCollision(focus, focus + back, kChaseRadius);
    SetNodeTransform({right, glm::cross(forward, right), forward, focus + back * (hit ? hit->param : 1.0f)});
}

float FollowCamera2D::Zoom::DistanceFor(float range) const {
    if (range < nearRange) {
        return farDistance;
    }
    return range < farRange ? std::lerp(farDistance, nearDistance, (range - nearRange) / (farRange - nearRange))
                            : nearDistance;
}

void FollowCamera2D::SetTarget(Node* target) {
    FollowCamera::SetTarget(target);
    if (target) {
        position_ = target->GetWorldPosition() + K::z_unit * kStartHeight;
        distance_ = kStartDistance;
    }
}

void FollowCamera2D::Move() {
    if (!GetTarget()) {
        return;
    }
    const float frameTime = TheTimeMgr->GetFloatDeltaTime();
    const Point3D target = GetTarget()->GetWorldPosition();
    const Point3D wanted = target + K::z_unit * kLookHeight - K::y_unit * distance_;
    position_ += (wanted - position_) * (kSmoothing * frameTime);
    SetNodeTransform(MakeSideView(position_));

    const float step = kZoomSpeed * frameTime * K::seconds;
    distance_ += std::clamp(zoom_.DistanceFor(FindNearestRival(target, zoom_.farRange)) - distance_, -step, step);
    // Not std::clamp: a script may give the two distances in the wrong order.
    distance_ = std::min(std::max(distance_, zoom_.nearDistance), zoom_.farDistance);
}

} // namespace C4
