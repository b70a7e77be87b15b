#include "rkCode/core/camera/rkSpectatorCameras.h"

#include "platform/engine/base/TimeMgr.h"

#include <algorithm>

namespace C4 {

namespace {

using enum SpectatorMove;

constexpr float kSideViewFocalLength = 2.0f;
constexpr float kSlideSpeed = 0.01f; // m/ms

constexpr SpectatorMoves kAnyMove{kForward, kBackward, kLeft, kRight, kUp, kDown};
constexpr float kAcceleration = 0.00001f; // m/ms²
constexpr float kMaxSpeed = 0.02f;        // m/ms
constexpr float kMaxAltitude = 1.45f;
constexpr float kRadius = 0.5f;
constexpr float kSkin = 0.002f;
constexpr float kContactRange = 0.02f; // A surface further from the sphere is no longer touched.
constexpr float kEpsilon = 0.001f;

Vector3D WithoutPartAlong(const Vector3D& vector, const Vector3D& normal) {
    return vector - normal * glm::dot(normal, vector);
}

} // namespace

SpectatorCamera2D::SpectatorCamera2D() : FrustumCamera(kSideViewFocalLength, 1.0f) {}

void SpectatorCamera2D::Place(const Point3D& lookPoint) {
    lookPoint_ = lookPoint;
    Stop();
}

void SpectatorCamera2D::Move() {
    const Vector3D direction(GetAxis(moves_, kRight, kLeft), 0.0f, GetAxis(moves_, kUp, kDown));
    lookPoint_ += direction * (kSlideSpeed * TheTimeMgr->GetFloatDeltaTime());
    SetNodeTransform(MakeSideView(lookPoint_ - K::y_unit * distance_));
}

SpectatorCamera3D::SpectatorCamera3D() : OrientedCamera(GetStandardFocalLength(), 1.0f) {}

void SpectatorCamera3D::Place(const Point3D& position, float azimuth, float altitude) {
    SetNodePosition(position);
    SetCameraAzimuth(azimuth);
    SetCameraAltitude(altitude);
    Turn(0.0f, 0.0f);
    Stop();
}

void SpectatorCamera3D::Turn(float azimuth, float altitude) {
    targetAzimuth_ = GetCameraAzimuth() + azimuth;
    targetAltitude_ = GetCameraAltitude() + altitude;
}

void SpectatorCamera3D::Stop() {
    moves_ = {};
    contacts_ = {};
}

void SpectatorCamera3D::Move() {
    for (const size_t index : {0u, 1u}) {
        if (Contact& contact = contacts_[index]; contact && !StillTouching(*contact, contacts_[1 - index])) {
            contact.reset();
        }
    }
    if (moves_.Has(kAnyMove)) {
        const float frameTime = TheTimeMgr->GetFloatDeltaTime();
        speed_ = std::min(speed_ + kAcceleration * frameTime, kMaxSpeed);
        const Vector3D direction(GetAxis(moves_, kRight, kLeft), 0.0f, GetAxis(moves_, kForward, kBackward));
        Fly(GetNodeTransform().TransformVector(direction) * (speed_ * frameTime));
    } else {
        speed_ = 0.0f;
    }
    Orient();
}

bool SpectatorCamera3D::StillTouching(const Vector3D& normal, const Contact& other) const {
    // The sphere is lifted off the surface and swept back to just beyond its place, clear of the other surface.
    const Point3D lifted = GetNodePosition() + sphereOffset_ + normal * kRadius;
    const Vector3D probe = -normal * (kRadius + kContactRange);
    return DetectCollision(lifted, lifted + (other ? WithoutPartAlong(probe, *other) : probe), kRadius).has_value();
}

void SpectatorCamera3D::Fly(const Vector3D& wanted) {
    const Point3D position = GetNodePosition();
    const Vector3D motion = Deflect(wanted);
    const Vector3D offset = PushOut();

    float fraction = 1.0f;
    if (const auto hit = DetectCollision(position + sphereOffset_, position + motion + offset, kRadius)) {
        fraction = AddContact(hit->normal, motion) ? std::max(hit->param, 0.0f) : 0.0f;
    }
    SetNodePosition(position + motion * fraction);
    sphereOffset_ = glm::mix(sphereOffset_, offset, fraction);
}

Vector3D SpectatorCamera3D::Deflect(const Vector3D& motion) const {
    const auto blocks = [&](const Contact& contact) { return contact && glm::dot(*contact, motion) < 0.0f; };
    const auto& [first, second] = contacts_;
    if (blocks(first) && blocks(second)) {
        const Vector3D crease = glm::cross(*first, *second);
        const float squared = glm::dot(crease, crease);
        return squared > kEpsilon ? crease * (glm::dot(crease, motion) / squared) : motion;
    }
    if (blocks(first)) {
        return WithoutPartAlong(motion, *first);
    }
    return blocks(second) ? WithoutPartAlong(motion, *second) : motion;
}

Vector3D SpectatorCamera3D::PushOut() const {
    constexpr float kSqrt2 = std::numbers::sqrt2_v<float>;
    const auto& [first, second] = contacts_;
    if (!first || !second) {
        return first.value_or(second.value_or(Vector3D(0.0f))) * kSkin;
    }
    if (const float cosine = glm::dot(*first, *second); cosine >= 0.0f) {
        return glm::normalize(*first + *second) * (kSkin * std::lerp(kSqrt2, 1.0f, cosine));
    }
    const Vector3D outward = WithoutPartAlong(*first, *second) + WithoutPartAlong(*second, *first);
    return glm::dot(outward, outward) > kEpsilon ? glm::normalize(outward) * (kSkin * kSqrt2) : *first * kSkin;
}

bool SpectatorCamera3D::AddContact(const Vector3D& normal, const Vector3D& motion) {
    const auto leaving = [&](const Contact& contact) {
        return contact && glm::dot(*contact, normal) > kEpsilon &&
               glm::dot(*contact, motion) > kEpsilon * glm::length(motion);
    };
    auto slot = std::ranges::find_if(contacts_, leaving);
    if (slot == contacts_.end()) {
        slot = std::ranges::find(contacts_, Contact());
    }
    if (slot == contacts_.end()) {
        return false;
    }
    *slot = normal;
    return true;
}

void SpectatorCamera3D::Orient() {
    if (std::abs(targetAzimuth_) > K::pi) {
        targetAzimuth_ -= std::copysign(K::two_pi, targetAzimuth_);
    }
    targetAltitude_ = std::clamp(targetAltitude_, -kMaxAltitude, kMaxAltitude);
    SetCameraAzimuth(targetAzimuth_);
    SetCameraAltitude(targetAltitude_);
    OrientedCamera::Move();
}

} // namespace C4
