#pragma once

#include "platform/engine/base/Bytes.h"
#include "platform/engine/base/Types.h"

namespace C4 {

using Compressor = ByteWriter;
using Decompressor = ByteReader;

using MessageType = uint8_t;
using ControllerMessageType = uint8_t;

/// The type of every `ControllerMessage`.
inline constexpr MessageType kMessageController = 0;
/// The types below this one are the engine's and never reach the application.
inline constexpr MessageType kMessageBaseCount = 17;

enum class Delivery {
    kReliable,   ///< Arrives once and in order.
    kUnreliable, ///< May be lost, but never overtakes another message.
};

/// What machines say to each other. The sender builds one on the stack; a receiver makes an empty one for the type and
/// decompresses into it. The machine's own copy is the sender's very object, so fields that are not on the wire reach
/// it too. Either way it lives for one call, so its texts are `std::string_view`s.
///
/// A message without a body is a plain `Message`. One with a body derives from `StreamedMessage`.
class Message {
public:
    explicit Message(MessageType type, Delivery delivery = Delivery::kReliable) : type_(type), delivery_(delivery) {}
    virtual ~Message() = default;

    MessageType GetMessageType() const { return type_; }
    Delivery GetDelivery() const { return delivery_; }

    /// Writes everything that follows the type, headers included.
    virtual void Compress(Compressor&) const {}
    /// Reads what is left after the headers, which were read to choose the class. The message is dropped when the
    /// reader has failed afterwards: a short body or a float that is not finite fails it, and so may the message.
    virtual void Decompress(Decompressor&) {}

private:
    MessageType type_;
    Delivery delivery_;
};

/// A message for the controller with an index in the current world, which constructs and receives it.
class ControllerMessage : public Message {
public:
    ControllerMessage(ControllerMessageType type, int controllerIndex, Delivery delivery = Delivery::kReliable)
        : Message(kMessageController, delivery), type_(type), controllerIndex_(controllerIndex) {}

    ControllerMessageType GetControllerMessageType() const { return type_; }
    /// A negative index is no address: such a message goes nowhere.
    int GetControllerIndex() const { return controllerIndex_; }

    void Compress(Compressor& data) const override { data(type_, static_cast<uint16_t>(controllerIndex_)); }

private:
    ControllerMessageType type_;
    int controllerIndex_;
};

/// Gives `Derived` both directions from one list of its fields, which follow those of `Base` on the wire:
///
///     struct KillMessage : StreamedMessage<KillMessage, ControllerMessage> {
///         explicit KillMessage(int index, int32_t v = 0) : StreamedMessage(kKill, index), value(v) {}
///         void Fields(auto& stream) { stream(value); }
///         int32_t value;
///     };
template <class Derived, class Base = Message>
class StreamedMessage : public Base {
public:
    using Base::Base;

    void Compress(Compressor& data) const override {
        Base::Compress(data);
        const_cast<Derived&>(static_cast<const Derived&>(*this)).Fields(data); // A writer changes no field.
    }

    void Decompress(Decompressor& data) override {
        Base::Decompress(data);
        static_cast<Derived&>(*this).Fields(data);
    }
};

} // namespace C4
