#include "rkCode/entity/character/rkCharacterMotor.h"

#include <algorithm>

namespace C4 {

namespace {

using physics::Collision;

constexpr float kWalkSpeed = 7.5f;      // m/s
constexpr float kGroundPressure = 0.1f; // m/s; keeps a walking character in touch with the ground
constexpr float kGravity = 19.62f;      // m/s²
constexpr float kAirControl = 0.0006f;  // Shares of the walking speed gained per ms

constexpr float kTakeOffSpeed = 1.05f; // m/s
constexpr float kJumpThrust = 16.0f;   // m/s² at take-off...
constexpr float kJumpFade = 20.0f;     // ...fading so that the thrust ends after 0.4 s, having added 3.2 m/s

constexpr float kFlightControl = 0.0075f; // Shares of the walking speed gained per ms
constexpr float kFlightLift = 18.39375f;  // m/s²
constexpr float kMaxFlightSpeed = 10.0f;  // m/s, upward and sideways each
constexpr float kMinFlightSpeed = 0.25f;  // m/s; slower drift stops

constexpr float kMinPush = 0.01f; // m/s
constexpr float kSpeedKeptInPush = 0.5f;

/// The factors on the velocity after hitting something.
struct Bounce {
    Vector3D wall;
    float ceiling;
};
constexpr Bounce kFallingBounce{{-0.25f, -0.25f, 0.5f}, -0.2f};
constexpr Bounce kFlyingBounce{{-0.5f, -0.5f, 0.25f}, -0.5f};

float Seconds(float milliseconds) {
    return milliseconds / kMillisecondsPerSecond;
}

float WalkSpeed(Flags<Movement> movement) {
    return (movement.Has(Movement::kRight) ? kWalkSpeed : 0) - (movement.Has(Movement::kLeft) ? kWalkSpeed : 0);
}

} // namespace

void CharacterMotor::Drive(Flags<Movement>& movement, float frameTime) {
    const float walkSpeed = WalkSpeed(movement);
    flying_ = movement.Has(Movement::kFly);
    if (flying_) {
        jump_.reset();
    } else if (movement.Has(Movement::kUp) && OnGround()) {
        StartJump();
    }
    movement.Clear(Movement::kUp);

    if (!OnGround() && flying_) {
        SteerInFlight(walkSpeed, frameTime);
    } else if (!OnGround()) {
        velocity_.x += walkSpeed * kAirControl * frameTime;
    }

    if (jump_) {
        ContinueJump(frameTime);
    } else if (OnGround()) {
        velocity_ = {walkSpeed, 0, -kGroundPressure};
    } else if (!flying_) {
        Fall(frameTime);
    }

    if (flying_) {
        velocity_.z = std::min(velocity_.z + kFlightLift * Seconds(frameTime), kMaxFlightSpeed);
    }
}

void CharacterMotor::Fall(float frameTime) {
    velocity_.z -= kGravity * Seconds(frameTime);
}

void CharacterMotor::StartJump() {
    if (!jump_) {
        jump_ = Jump{};
    }
    velocity_.z = kTakeOffSpeed;
}

void CharacterMotor::ContinueJump(float frameTime) {
    jump_->elapsed += Seconds(frameTime);
    const float gained = (kJumpThrust - kJumpFade * jump_->elapsed) * jump_->elapsed;
    if (gained > jump_->gained) {
        velocity_.z += gained - jump_->gained;
        jump_->gained = gained;
    } else {
        jump_.reset();
    }
}

void CharacterMotor::SteerInFlight(float walkSpeed, float frameTime) {
    Vector2D drift(velocity_.x + walkSpeed * kFlightControl * frameTime, velocity_.y);
    const float speed = glm::length(drift);
    if (speed > kMaxFlightSpeed) {
        drift *= kMaxFlightSpeed / speed;
    } else if (speed < kMinFlightSpeed) {
        drift = Vector2D(0);
    }
    velocity_ = Vector3D(drift, velocity_.z);
}

Vector3D CharacterMotor::Advance(float frameTime) {
    if (glm::length(push_) > kMinPush) {
        velocity_ = velocity_ * kSpeedKeptInPush + push_;
        push_ = Vector3D(0);
    }
    return (velocity_ + push_) * Seconds(frameTime);
}

void CharacterMotor::Collide(Collisions collisions) {
    collisions_ = collisions;
    if (collisions == Collisions()) {
        return;
    }
    jump_.reset();
    if (OnGround()) {
        return;
    }
    const Bounce& bounce = flying_ ? kFlyingBounce : kFallingBounce;
    if (collisions.Has(Collision::kSides)) {
        velocity_ *= bounce.wall;
    } else if (velocity_.z > 0) {
        velocity_.z *= bounce.ceiling;
    }
}

void CharacterMotor::Settle(Collisions collisions) {
    collisions_ = collisions;
    if (collisions != Collisions()) {
        velocity_.x = velocity_.y = 0;
    }
}

} // namespace C4
