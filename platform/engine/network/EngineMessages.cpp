#include "platform/engine/network/EngineMessages.h"

#include "platform/engine/Engine.h"
#include "platform/engine/network/Transport.h"

#include <utility>

namespace C4 {

namespace {

bool HasAddressee(const Message& message) {
    return message.GetMessageType() != kMessageController ||
           std::in_range<uint16_t>(static_cast<const ControllerMessage&>(message).GetControllerIndex());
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
    if (type >= kMessageBaseCount) {
        message = TheEngine->GetApplication()->ConstructMessage(type, data);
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

} // namespace C4
