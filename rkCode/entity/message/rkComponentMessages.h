#pragma once

#include "platform/engine/network/Message.h"
#include "rkCode/entity/message/rkSpawnRecord.h"
#include "rkCode/entity/rkComponentType.h"
#include "rkCode/net/rkMessageTypes.h"

#include <memory>

// The game messages that carry entities. A component's own message derives from one of the two headers:
//
//     struct AmmoMessage : StreamedMessage<AmmoMessage, ComponentMessage> {
//         explicit AmmoMessage(const Component& holder, int32_t n = 0) : StreamedMessage(holder, kAmmo), count(n) {}
//         void Fields(auto& stream) { stream(count); }
//         int32_t count;
//     };

namespace C4 {

class Component;

/// For one component of one entity.
class ComponentMessage : public Message {
public:
    /// For `component` and its likes on the other machines.
    ComponentMessage(const Component& component, ComponentMessageId id);

    ComponentType GetComponentType() const { return componentType_; }
    ComponentMessageId GetId() const { return id_; }
    int GetControllerIndex() const { return controllerIndex_; }

    void Compress(Compressor& data) const override;

private:
    ComponentType componentType_;
    ComponentMessageId id_;
    int controllerIndex_;
};

/// For one prototype of one definition.
class ComponentDefinitionMessage : public Message {
public:
    ComponentDefinitionMessage(const Component& prototype, ComponentMessageId id);

    ComponentType GetComponentType() const { return componentType_; }
    ComponentMessageId GetId() const { return id_; }
    uint32_t GetDefinitionHash() const { return definitionHash_; }

    void Compress(Compressor& data) const override;

private:
    ComponentType componentType_;
    ComponentMessageId id_;
    uint32_t definitionHash_;
};

/// The server's word that an entity exists.
class CreateComponentMessage : public Message {
public:
    explicit CreateComponentMessage(uint32_t modelType = 0, SpawnRecord spawn = {})
        : Message(kMessageCreateComponent), modelType_(modelType), spawn_(std::move(spawn)) {}

    uint32_t GetModelType() const { return modelType_; }
    const SpawnRecord& GetSpawnRecord() const { return spawn_; }

    void Compress(Compressor& data) const override;
    /// Refuses a count of indices that no entity has.
    void Decompress(Decompressor& data) override;

private:
    uint32_t modelType_;
    SpawnRecord spawn_;
};

/// For the three types above: reads the header, if there is one, and returns the message to read the rest into. Null,
/// as a rule with a report, when it leads nowhere.
std::unique_ptr<Message> ConstructEntityMessage(MessageType type, Decompressor& data);
void ReceiveEntityMessage(const Player* sender, const Message& message);

} // namespace C4
