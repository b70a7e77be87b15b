#include "rkCode/entity/controller/rkRotationController.h"

#include "platform/engine/base/Packer.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/Player.h"
#include "platform/engine/scene/geometry/Geometry.h"

#include <array>

namespace C4 {

namespace {

using Flag = RotationController::Flag;

constexpr Type kCenterConnector = FourCC("CENT");
constexpr Type kAxisConnector = FourCC("AXIS");

constexpr Type kFlagsChunk = FourCC("flag");
constexpr Type kMotionChunk = FourCC("stat");
constexpr Type kRestChunk = FourCC("xfrm");
constexpr Type kRangeChunk = FourCC("angl");

constexpr Type kSpeedSetting = FourCC("SPED");
constexpr Type kRestrictedSetting = FourCC("RSTC");
constexpr Type kStartSetting = FourCC("ANG1");
constexpr Type kFinishSetting = FourCC("ANG2");
constexpr Type kDisabledSetting = FourCC("DSAB");
constexpr Type kReversedSetting = FourCC("RVRS");
constexpr std::array kSettings{kSpeedSetting,  kRestrictedSetting, kStartSetting,
                               kFinishSetting, kDisabledSetting,   kReversedSetting};

constexpr size_t kMaxNumberLength = 15;

struct RotationSpeedMessage : StreamedMessage<RotationSpeedMessage, ControllerMessage> {
    explicit RotationSpeedMessage(int index, float currentAngle = 0.0f, float newSpeed = 0.0f)
        : StreamedMessage(RotationController::kMessageSpeed, index), angle(currentAngle), speed(newSpeed) {}

    void Fields(auto& stream) { stream(angle, speed, accelerationSeconds); }

    float angle;
    float speed;
    float accelerationSeconds = 0.0f;
};

struct RotationStateMessage : StreamedMessage<RotationStateMessage, ControllerMessage> {
    explicit RotationStateMessage(int index, float currentAngle = 0.0f, float currentSpeed = 0.0f,
                                  Flags<Flag> state = {})
        : StreamedMessage(RotationController::kMessageState, index), angle(currentAngle), speed(currentSpeed),
          flags(state) {}

    void Fields(auto& stream) { stream(angle, speed, flags); }

    float angle;
    float speed;
    Flags<Flag> flags;
};

std::unique_ptr<Setting> NumberSetting(Type identifier, float value, std::string_view title) {
    return std::make_unique<TextSetting>(identifier, Text::FloatToString(value), title, kMaxNumberLength,
                                         TextFilter::kFloat);
}

} // namespace

std::unique_ptr<Controller> RotationController::Replicate() const {
    auto copy = std::make_unique<RotationController>();
    copy->state_ = state_;
    copy->state_.Clear(Flag::kRestRecorded);
    copy->speed_ = GetFinalSpeed();
    copy->startAngle_ = startAngle_;
    copy->finishAngle_ = finishAngle_;
    return copy;
}

void RotationController::Preprocess() {
    Controller::Preprocess();
    Node& node = *GetTargetNode();
    center_ = nullptr;
    if (node.GetManipulator()) {
        return;
    }

    if (!state_.Has(Flag::kRestRecorded)) {
        state_.Set(Flag::kRestRecorded);
        restTransform_ = node.GetNodeTransform();
    }
    FindAxis();
    if (center_ && state_.Has(Flag::kDisabled) && state_.Has(Flag::kRestricted)) {
        SetRotation(state_.Has(Flag::kReversed) ? finishAngle_ : startAngle_);
    }
    for (Node& subnode : node.Subtree()) {
        if (auto* geometry = subnode.As<Geometry>()) {
            geometry->SetGeometryFlags(geometry->GetGeometryFlags() | GeometryFlag::kDynamic);
        }
    }
}

void RotationController::FindAxis() {
    center_ = GetTargetNode()->GetConnectedNode(kCenterConnector);
    const Node* tip = GetTargetNode()->GetConnectedNode(kAxisConnector);
    axis_ = center_ && tip ? NormalizeOr(tip->GetWorldPosition() - center_->GetWorldPosition(), K::z_unit) : K::z_unit;
}

void RotationController::Move() {
    if (state_.Has(Flag::kDisabled) || !center_) {
        return;
    }
    if (state_.Has(Flag::kRestricted)) {
        MoveInRange(TheTimeMgr->GetFloatDeltaTime());
    } else {
        MoveEndlessly(TheTimeMgr->GetFloatDeltaTime());
    }
}

void RotationController::MoveInRange(float milliseconds) {
    const bool reversed = state_.Has(Flag::kReversed);
    const float angle = angle_ + (reversed ? -speed_ : speed_) * milliseconds;
    const float limit = reversed ? startAngle_ : finishAngle_;
    const bool rising = (speed_ > 0.0f) != reversed;
    const bool passed = rising ? angle > limit : angle < limit;
    if (passed) {
        state_.Set(Flag::kDisabled);
        state_.Set(Flag::kReversed, !reversed);
    }
    SetRotation(passed ? limit : angle);
}

void RotationController::MoveEndlessly(float milliseconds) {
    if (acceleration_ != 0.0f) {
        speed_ += acceleration_ * milliseconds;
        if (acceleration_ > 0.0f ? speed_ > targetSpeed_ : speed_ < targetSpeed_) {
            speed_ = targetSpeed_;
            acceleration_ = 0.0f;
        }
    }
    float angle = angle_ + speed_ * milliseconds;
    if (angle > 1.0f) {
        angle -= 1.0f;
    } else if (angle < -1.0f) {
        angle += 1.0f;
    }
    SetRotation(angle);
}

void RotationController::SetRotation(float angle) {
    angle_ = angle;
    Node& node = *GetTargetNode();
    if (!node.GetSuperNode()) {
        return;
    }
    const Transform4D toSuper = node.GetSuperNode()->GetInverseWorldTransform();
    const Point3D center = toSuper.TransformPoint(center_->GetWorldPosition());
    Transform4D turn = Transform4D::Rotation(K::two_pi * angle, NormalizeOr(toSuper.TransformVector(axis_), K::z_unit));
    turn.SetTranslation(center - turn.TransformVector(center));
    node.SetNodeTransform(turn * restTransform_);
}

std::unique_ptr<ControllerMessage> RotationController::ConstructMessage(ControllerMessageType type) const {
    switch (type) {
    case kMessageSpeed:
        return std::make_unique<RotationSpeedMessage>(GetControllerIndex());
    case kMessageState:
        return std::make_unique<RotationStateMessage>(GetControllerIndex());
    default:
        return Controller::ConstructMessage(type);
    }
}

void RotationController::ReceiveMessage(const ControllerMessage& message) {
    if (message.GetControllerMessageType() == kMessageSpeed) {
        const auto& change = static_cast<const RotationSpeedMessage&>(message);
        angle_ = change.angle;
        ChangeSpeed(change.speed, change.accelerationSeconds);
    } else if (message.GetControllerMessageType() == kMessageState) {
        const auto& state = static_cast<const RotationStateMessage&>(message);
        const bool restRecorded = state_.Has(Flag::kRestRecorded);
        speed_ = state.speed;
        state_ = state.flags | Flag::kRestricted;
        if (restRecorded) {
            state_.Set(Flag::kRestRecorded);
        }
        angle_ = state.angle;
        if (center_) { // A range that has finished does not move again, so the node is turned here.
            SetRotation(angle_);
        }
    } else {
        Controller::ReceiveMessage(message);
    }
}

void RotationController::ChangeSpeed(float speed, float seconds) {
    if (seconds > 0.0f) {
        targetSpeed_ = speed;
        acceleration_ = (speed - speed_) * K::seconds / seconds;
    } else {
        speed_ = speed;
        acceleration_ = 0.0f;
    }
}

void RotationController::SendInitialStateMessages(Player* player) const {
    if (state_.Has(Flag::kRestricted)) {
        player->SendMessage(RotationStateMessage(GetControllerIndex(), angle_, speed_, state_));
    }
    player->SendMessage(RotationSpeedMessage(GetControllerIndex(), angle_, GetFinalSpeed()));
}

void RotationController::Pack(Packer& packer) const {
    Controller::Pack(packer);
    packer.WriteChunk(kFlagsChunk, state_);
    packer.WriteChunk(kMotionChunk, angle_, speed_, targetSpeed_, acceleration_);
    if (state_.Has(Flag::kRestRecorded)) {
        packer.WriteChunk(kRestChunk, restTransform_);
    }
    if (state_.Has(Flag::kRestricted)) {
        packer.WriteChunk(kRangeChunk, startAngle_, finishAngle_);
    }
    packer.WriteTerminator();
}

void RotationController::Unpack(Unpacker& unpacker) {
    Controller::Unpack(unpacker);
    unpacker.ReadChunks([this](Type chunk, ByteReader& data) {
        if (chunk == kFlagsChunk) {
            data(state_);
        } else if (chunk == kMotionChunk) {
            data(angle_, speed_, targetSpeed_, acceleration_);
        } else if (chunk == kRestChunk) {
            data(restTransform_);
        } else if (chunk == kRangeChunk) {
            data(startAngle_, finishAngle_);
        }
    });
}

int RotationController::GetSettingCount() const {
    return static_cast<int>(kSettings.size());
}

std::unique_ptr<Setting> RotationController::GetSetting(int index) const {
    if (index < 0 || index >= GetSettingCount()) {
        return nullptr;
    }
    switch (const Type id = kSettings[static_cast<size_t>(index)]) {
    case kSpeedSetting:
        return NumberSetting(id, speed_ * kMillisecondsPerSecond, "Initial speed (rev/sec)");
    case kRestrictedSetting:
        return std::make_unique<BooleanSetting>(id, state_.Has(Flag::kRestricted), "Restrict to angle range");
    case kStartSetting:
        return NumberSetting(id, startAngle_, "Start angle (rev)");
    case kFinishSetting:
        return NumberSetting(id, finishAngle_, "Finish angle (rev)");
    case kDisabledSetting:
        return std::make_unique<BooleanSetting>(id, state_.Has(Flag::kDisabled), "Initially disabled");
    default:
        return std::make_unique<BooleanSetting>(id, state_.Has(Flag::kReversed), "Initially reversed");
    }
}

void RotationController::SetSetting(const Setting& setting) {
    const Type id = setting.GetIdentifier();
    if (const auto* text = setting.As<TextSetting>()) {
        const float number = Text::StringToFloat(text->GetText());
        if (id == kSpeedSetting) {
            speed_ = number * K::seconds;
        } else if (id == kStartSetting) {
            startAngle_ = number;
        } else if (id == kFinishSetting) {
            finishAngle_ = number;
        }
    } else if (const auto* box = setting.As<BooleanSetting>()) {
        if (id == kRestrictedSetting) {
            state_.Set(Flag::kRestricted, box->GetValue());
        } else if (id == kDisabledSetting) {
            state_.Set(Flag::kDisabled, box->GetValue());
        } else if (id == kReversedSetting) {
            state_.Set(Flag::kReversed, box->GetValue());
        }
    }
}

} // namespace C4
