#include "platform/engine/network/EngineMessages.h"

#include "platform/engine/Application.h"
#include "platform/engine/network/Transport.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/controller/Controller.h"

#include <utility>

namespace C4 {

namespace {

bool HasAddressee(const Message& message) {
    return message.GetMessageType() != kMessageController ||
           std::in_range<uint16_t>(static_cast<const ControllerMessage&>(message).GetControllerIndex());
}

std::unique_ptr<Message> ConstructControllerMessage(Decompressor& data) {
    ControllerMessageType type = 0;
    uint16_t index = 0;
    Controller* controller = data(type, index) ? FindAddressedController(index) : nullptr;
    return controller ? controller->ConstructMessage(type) : nullptr;
}

} // namespace

ByteSpan EncodeMessage(const Message& message, Compressor& buffer, bool relay) {
    buffer.Clear();
    if (relay) {
        buffer(kMessageRelay);
    }
    buffer(message.GetMessageType());
    message.Compress(buffer);
    return buffer.GetSize() <= Transport::kMaxPacketSize && HasAddressee(message) ? buffer.GetBytes() : ByteSpan();
}

std::unique_ptr<Message> DecodeMessage(ByteSpan packet) {
    Decompressor data(packet);
    const auto type = data.Get<MessageType>();
    std::unique_ptr<Message> message;
    if (type == kMessageController) {
        message = ConstructControllerMessage(data);
    } else if (type >= kMessageBaseCount) {
        message = TheApplication->ConstructMessage(type, data);
    }
    if (message) {
        message->Decompress(data);
    }
    return data.Ok() ? std::move(message) : nullptr;
}

std::optional<PlayerMessage> DecodePlayerMessage(ByteSpan packet) {
    Decompressor data(packet);
    PlayerMessage message(data.Get<MessageType>());
    message.Decompress(data);
    return data.Ok() ? std::optional(message) : std::nullopt;
}

Controller* FindAddressedController(int index) {
    World* world = TheWorldMgr->GetWorld();
    return world ? world->GetController(index) : nullptr;
}

} // namespace C4
