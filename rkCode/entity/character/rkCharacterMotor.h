#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/physics/CapsuleController.h"

#include <optional>

namespace C4 {

/// What a player asks of a character.
enum class Movement : std::uint32_t {
    kLeft = 4,
    kRight = 8,
    kUp = 16, ///< One jump; the motor clears it.
    kFly = 128,
};

/// The rules of a side-view character's motion: turns requests, pushes and contacts into a velocity in m/s.
/// Each frame: Drive (or Fall, once dead), Advance, move the capsule by the result, then Collide (or Settle).
class CharacterMotor {
public:
    using Collisions = Flags<physics::Collision>;

    const Vector3D& GetVelocity() const { return velocity_; }
    /// The contacts of the last move.
    Collisions GetCollisions() const { return collisions_; }
    /// For clients, which are told the contacts and simulate nothing.
    void SetCollisions(Collisions collisions) { collisions_ = collisions; }
    bool OnGround() const { return collisions_.Has(physics::Collision::kBelow); }

    /// Adds to the push, in m/s, that the next Advance takes up.
    void Push(const Vector3D& force) { push_ += force; }
    void Stop() { velocity_ = Vector3D(0); }

    /// Walks, jumps or flies for a frame of `frameTime` ms, and takes the jump request out of `movement`.
    void Drive(Flags<Movement>& movement, float frameTime);
    void Fall(float frameTime);
    /// Takes up the push and returns the frame's displacement.
    Vector3D Advance(float frameTime);
    /// A living character bounces off what it hit.
    void Collide(Collisions collisions);
    /// A dead one stops sliding.
    void Settle(Collisions collisions);

private:
    struct Jump {
        float elapsed = 0; // s
        float gained = 0;  // m/s
    };

    void StartJump();
    void ContinueJump(float frameTime);
    void SteerInFlight(float walkSpeed, float frameTime);

    Vector3D velocity_{0};
    Vector3D push_{0};
    Collisions collisions_;
    std::optional<Jump> jump_;
    bool flying_ = false;
};

} // namespace C4
