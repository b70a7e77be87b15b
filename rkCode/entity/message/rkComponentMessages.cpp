#include "rkCode/entity/message/rkComponentMessages.h"

#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/net/rkMessageReports.h"

namespace C4 {

namespace {

std::unique_ptr<Message> ConstructDefinitionMessage(Decompressor& data) {
    const auto type = data.Get<ComponentType>();
    const auto id = data.Get<ComponentMessageId>();
    const auto hash = data.Get<uint32_t>();
    if (!data.Ok()) {
        return nullptr;
    }

    const EntityDefinition* definition = EntityDefinition::Find(hash);
    if (!definition) {
        ConstructError("kMessageComponentDefinition: entity is a nullptr.");
        return nullptr;
    }
    const Component* prototype = definition->GetComponent(type);
    if (!prototype) {
        ConstructError("kMessageComponentDefinition: component is a nullptr.");
        return nullptr;
    }
    std::unique_ptr<Message> message = prototype->ConstructDefinitionMessage(id);
    if (!message) {
        ConstructError("kMessageComponentDefinition: message is a nullptr. Entitiy ^, Message ^.")
            << definition->GetObjectName() << id;
    }
    return message;
}

std::unique_ptr<Message> ConstructComponentMessage(Decompressor& data) {
    const auto type = data.Get<ComponentType>();
    const auto id = data.Get<ComponentMessageId>();
    const auto index = data.Get<uint16_t>();
    if (!data.Ok()) {
        return nullptr;
    }

    const World* world = TheWorldMgr->GetWorld();
    if (!world) {
        ConstructError("kMessageComponent: world is a nullptr.");
        return nullptr;
    }
    Controller* controller = world->GetController(index);
    if (!controller) {
        // A machine that is still joining hears of entities that it is yet to be sent.
        if (TheMessageMgr->IsSynchronized()) {
            ConstructError("kMessageComponent: controller is a nullptr (index ^).") << index;
        }
        return nullptr;
    }
    const auto* componentController = controller->As<ComponentController>();
    if (!componentController) {
        ConstructError("kMessageComponent: invalid controller.");
        return nullptr;
    }
    std::unique_ptr<Message> message = componentController->ConstructComponentMessage(type, id);
    if (!message) {
        ConstructError("kMessageComponent: invalid message type. Component ^, Message ^, EntityName ^")
            << static_cast<int>(type) << id << controller->GetTargetNode()->GetNodeName();
    }
    return message;
}

/// The current world, provided that the message `name` has a sender too.
World* RequireSenderAndWorld(const Player* sender, std::string_view name) {
    World* world = TheWorldMgr->GetWorld();
    if (!sender) {
        ReceiptError("^: player is a nullptr") << name;
    }
    if (!world) {
        ReceiptError("^: no world loaded") << name;
    }
    return sender ? world : nullptr;
}

void ReceiveDefinitionMessage(const ComponentDefinitionMessage& message) {
    const EntityDefinition* definition = EntityDefinition::Find(message.GetDefinitionHash());
    if (Component* prototype = definition ? definition->GetComponent(message.GetComponentType()) : nullptr) {
        const EntityScope scope;
        prototype->ReceiveDefinitionMessage(message);
    }
}

void ReceiveCreateMessage(const Player* sender, const CreateComponentMessage& message) {
    World* world = RequireSenderAndWorld(sender, "kMessageCreateComponent");
    if (!world) {
        return;
    }
    if (std::unique_ptr<Model> model = Model::Get(message.GetModelType())) {
        CreateSpawnedEntity(*world, std::move(model), message.GetSpawnRecord());
    } else {
        ReceiptError("kMessageCreateComponent: Invalid model id '^'") << static_cast<int32_t>(message.GetModelType());
    }
}

void ReceiveComponentMessage(const Player* sender, const ComponentMessage& message) {
    const World* world = RequireSenderAndWorld(sender, "kMessageComponent");
    if (!world) {
        return;
    }
    Controller* controller = world->GetController(message.GetControllerIndex());
    if (!controller) {
        ReceiptError("kMessageComponent: controller is a nullptr");
    } else if (auto* componentController = controller->As<ComponentController>()) {
        componentController->ReceiveComponentMessage(message);
    } else {
        ReceiptError("kMessageComponent: invalid controller type");
    }
}

} // namespace

ComponentMessage::ComponentMessage(const Component& component, ComponentMessageId id)
    : Message(kMessageComponent), componentType_(component.GetComponentType()), id_(id),
      controllerIndex_(component.GetControllerIndex()) {}

void ComponentMessage::Compress(Compressor& data) const {
    data(componentType_, id_, static_cast<uint16_t>(controllerIndex_));
}

ComponentDefinitionMessage::ComponentDefinitionMessage(const Component& prototype, ComponentMessageId id)
    : Message(kMessageComponentDefinition), componentType_(prototype.GetComponentType()), id_(id),
      definitionHash_(prototype.GetDefinitionHash()) {}

void ComponentDefinitionMessage::Compress(Compressor& data) const {
    data(componentType_, id_, definitionHash_);
}

void CreateComponentMessage::Compress(Compressor& data) const {
    data(spawn_.time, spawn_.position, spawn_.direction, spawn_.playerKey, modelType_, spawn_.indexCount);
    for (const uint16_t index : spawn_.GetIndices()) {
        data(index);
    }
}

void CreateComponentMessage::Decompress(Decompressor& data) {
    data(spawn_.time, spawn_.position, spawn_.direction, spawn_.playerKey, modelType_);
    const auto count = data.Get<uint8_t>();
    if (count == 0 || count > SpawnRecord::kMaxIndexCount) {
        data.Fail();
        return;
    }
    while (spawn_.indexCount < count) {
        spawn_.AddIndex(data.Get<uint16_t>());
    }
}

std::unique_ptr<Message> ConstructEntityMessage(MessageType type, Decompressor& data) {
    switch (type) {
    case kMessageComponentDefinition:
        return ConstructDefinitionMessage(data);
    case kMessageCreateComponent:
        return std::make_unique<CreateComponentMessage>();
    case kMessageComponent:
        return ConstructComponentMessage(data);
    default:
        return nullptr;
    }
}

void ReceiveEntityMessage(const Player* sender, const Message& message) {
    switch (message.GetMessageType()) {
    case kMessageComponentDefinition:
        ReceiveDefinitionMessage(static_cast<const ComponentDefinitionMessage&>(message));
        break;
    case kMessageCreateComponent:
        ReceiveCreateMessage(sender, static_cast<const CreateComponentMessage&>(message));
        break;
    case kMessageComponent:
        ReceiveComponentMessage(sender, static_cast<const ComponentMessage&>(message));
        break;
    default:
        break;
    }
}

} // namespace C4
