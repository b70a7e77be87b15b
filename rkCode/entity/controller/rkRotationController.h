#pragma once

#include "platform/engine/network/Message.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// Turns its node about an axis through the node connected as "CENT", towards the one connected as "AXIS" or else
/// upwards: without end, or once through a range of angles. Angles are in revolutions and speeds in revolutions per
/// millisecond.
class RotationController : public Controller {
public:
    static constexpr Type kType = FourCC("rotr");

    enum MessageId : ControllerMessageType { kMessageSpeed = 0, kMessageState = 1 };

    enum class Flag : uint32_t {
        kRestRecorded = 1,
        kDisabled = 2,
        kReversed = 4,
        kRestricted = 8, ///< To the range of angles.
    };

    RotationController() : Controller(kType) {}

    std::unique_ptr<Controller> Replicate() const override;
    void Preprocess() override;
    void Move() override;

    std::unique_ptr<ControllerMessage> ConstructMessage(ControllerMessageType type) const override;
    void ReceiveMessage(const ControllerMessage& message) override;
    void SendInitialStateMessages(Player* player) const override;

    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;

    int GetSettingCount() const override;
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    /// The speed once a change that is under way has ended.
    float GetFinalSpeed() const { return acceleration_ != 0.0f ? targetSpeed_ : speed_; }
    void ChangeSpeed(float speed, float seconds);
    void FindAxis();
    void MoveInRange(float milliseconds);
    void MoveEndlessly(float milliseconds);
    void SetRotation(float angle);

    Flags<Flag> state_;
    float angle_ = 0.0f;
    float speed_ = 0.0f;
    float acceleration_ = 0.0f; ///< Per millisecond, until the speed has reached its target.
    float targetSpeed_ = 0.0f;
    float startAngle_ = 0.0f;
    float finishAngle_ = 0.25f;
    Link<Node> center_;
    Vector3D axis_ = K::z_unit; ///< In world space.
    Transform4D restTransform_; ///< The node's own at angle 0.
};

} // namespace C4
