#include "platform/engine/scene/controller/Controller.h"

#include "platform/engine/base/Packer.h"
#include "platform/engine/network/Message.h"
#include "platform/engine/scene/World.h"

namespace C4 {

Controller::~Controller() {
    if (target_ && target_->GetWorld()) {
        target_->GetWorld()->controllers_.Remove(*this);
    }
}

void Controller::Preprocess() {
    World& world = *target_->GetWorld();
    if (flags_.Has(ControllerFlag::kLocal) || world.GetWorldFlags().Has(WorldFlag::kLocal)) {
        index_ = kNoIndex;
    }
    world.controllers_.Add(*this);
}

std::unique_ptr<ControllerMessage> Controller::ConstructMessage(uint8_t type) const {
    if (type < kControllerMessageRemoveEntity || type > kControllerMessageEnableEntity) {
        return nullptr;
    }
    return std::make_unique<ControllerMessage>(type, index_);
}

void Controller::ReceiveMessage(const ControllerMessage& message) {
    if (message.GetControllerMessageType() == kControllerMessageDisableEntity) {
        target_->Disable();
    } else if (message.GetControllerMessageType() == kControllerMessageEnableEntity) {
        target_->Enable();
    }
}

void Controller::Pack(Packer& packer) const {
    packer(uint32_t{0});
}

void Controller::Unpack(Unpacker& unpacker) {
    unpacker.Get<uint32_t>();
}

} // namespace C4
