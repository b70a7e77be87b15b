#pragma once

#include "platform/engine/network/Message.h"
#include "platform/engine/scene/controller/Controller.h"
#include "rkCode/entity/character/rkCharacterAim.h"
#include "rkCode/entity/character/rkCharacterMotor.h"
#include "rkCode/entity/character/rkPositionInterpolator.h"

namespace C4 {

class GameWorld;
class PlayerCharacter2DComponent;
struct CharacterSnapshot;
struct CharacterStateMessage;

/// The size that a script gives a character, in metres.
struct CharacterSize {
    float width;
    float height;
};

/// Moves the model on which a side-view character's entity rides. The server simulates the character and sends
/// snapshots; a client shows those, and sends the input of its own character.
///
/// No world file holds one: each machine makes its own when it clones the component, with an index from the spawn.
class PlayerCharacter2DController : public Controller {
public:
    static constexpr Type kType = FourCC("CCC");

    PlayerCharacter2DController(const CharacterSize& size, PlayerCharacter2DComponent& component);
    ~PlayerCharacter2DController() override;

    void Preprocess() override;
    void Move() override;
    std::unique_ptr<ControllerMessage> ConstructMessage(ControllerMessageType type) const override;
    void ReceiveMessage(const ControllerMessage& message) override;

    /// Where the character hears from.
    Node* GetListenerNode() const { return listener_; }
    /// The entity that rides on the controller's model; null once it is gone.
    ComponentEntity* GetEntity() const { return entity_; }

    // The local player's input.

    void BeginLocalMovement(uint32_t flags) { SetLocalMovement(flags, true); }
    void EndLocalMovement(uint32_t flags) { SetLocalMovement(flags, false); }
    uint32_t GetLocalMoveDirection() const { return localMovement_.GetBits(); }
    void SetMousePosition(int x, int y) { aim_.SetMousePosition(Point2D(x, y)); }
    void SetWeaponEntity(ComponentEntity* weapon) { aim_.SetWeaponEntity(weapon); }
    LookDirection GetLocalLookDirection() const { return aim_.GetLook().direction; }
    float GetLocalLookAltitude() const { return aim_.GetLook().altitude; }
    int GetGuiIntersectionX() const { return static_cast<int>(aim_.GetBorderCrossing().x); }
    int GetGuiIntersectionY() const { return static_cast<int>(aim_.GetBorderCrossing().y); }

    // What the server knows, and tells everybody.

    /// Takes a player's input, unless the character is disabled. The server announces a change of keys.
    void ApplyClientUpdate(const Look& look, Flags<Movement> movement);
    uint32_t GetMoveDirection() const { return movement_.GetBits(); }
    void SetMovementDirection(uint32_t flags) { movement_ = Flags<Movement>::FromBits(flags); }
    LookDirection GetLookDirection() const { return look_.GetDirection(); }
    void SetLookDirection(LookDirection direction) { look_.SetDirection(direction); }
    /// Blended, except for a bot on the server.
    float GetLookAltitude() const;
    void SetLookAltitude(float altitude) { look_.SetTargetAltitude(altitude); }
    void DisableCharacter() { disabled_ = true; }

    bool OnGround() const { return motor_.OnGround(); }
    Vector3D GetVelocity() const { return motor_.GetVelocity(); }
    /// Pushes by `strength` m/s along the part of `direction` that lies in the plane of the game.
    void Push(const Vector3D& direction, float strength);

    /// Kills the character on every machine.
    void Kill(int32_t value);
    bool Dead() const { return death_.has_value(); }
    /// Tells a joining player if the character is dead.
    void SendDeath(const Player& player) const;
    /// Ends the entity's time as its player's entity, unless a newer one has taken over.
    void LeavePlayer();

private:
    static constexpr Milliseconds kInputInterval = 50;
    static constexpr Milliseconds kSnapshotInterval = 66;
    static constexpr Milliseconds kInputTimeOut = 1500;

    struct Death {
        int32_t value;
        Milliseconds timeLeft; ///< Until the entity is destroyed.
    };

    // A frame. The three kinds of move may delete the controller.
    void MoveAlive();
    void MoveDead();
    void UpdateLocalInput();
    void Face(LookDirection direction);
    void MoveBody();
    /// False when a trigger has deleted the controller.
    bool SimulateBody(const Vector3D& displacement);

    /// How far the capsule's centre is above the model's origin.
    Vector3D GetBodyOffset() const;
    Point3D GetBodyPosition() const;

    // Replication, in rkCharacterReplication.cpp.
    void SetLocalMovement(uint32_t flags, bool held);
    void SendInput() const;
    void SendInputWhenDue();
    void StopWhenInputIsOverdue();
    void ApplyLook(const Look& look);
    CharacterSnapshot TakeSnapshot() const;
    void SendStateWhenDue();
    void ReceiveState(const CharacterStateMessage& message);
    void Die(int32_t value);

    Link<PlayerCharacter2DComponent> component_;
    Link<ComponentEntity> entity_;
    Link<Node> listener_;
    bool local_; ///< It is this machine's player's.
    bool disabled_ = false;
    std::optional<Death> death_;

    Flags<Movement> localMovement_;
    CharacterAim aim_;
    Milliseconds untilInput_ = kInputInterval;

    Flags<Movement> movement_;
    BlendedLook look_;
    Milliseconds untilTimeOut_ = kInputTimeOut;
    std::optional<Milliseconds> untilSnapshot_; ///< From the first frame on the server.

    // On the server.
    physics::CapsuleDescription body_;
    Link<GameWorld> world_;
    Link<physics::CapsuleController> capsule_; ///< Null without physics; it never outlives the world.
    CharacterMotor motor_;
    bool movedBefore_ = false;

    // On a client.
    PositionInterpolator interpolator_;
    bool awaitsFirstSnapshot_ = false; ///< The interpolator was started by a clock that was not yet the server's.
};

} // namespace C4
