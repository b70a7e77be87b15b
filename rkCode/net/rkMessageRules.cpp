#include "rkCode/net/rkMessageRules.h"

#include "platform/engine/network/EngineMessages.h"
#include "rkCode/entity/character/rkCharacterController.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/weapon/rkWeaponComponent.h"
#include "rkCode/entity/weapon/rkWeaponHolderComponent.h"
#include "rkCode/entity/weapon/rkWeaponMessages.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessageReports.h"
#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"

#include <algorithm>

namespace C4 {

namespace {

/// A kind of message, as far as its sender's rights depend on it.
struct Subject {
    MessageType type;
    Type receiver = 0; ///< The type of the addressed controller or component.
    uint8_t id = 0;    ///< In that receiver's own numbering.

    bool operator==(const Subject&) const = default;
};

constexpr Subject GameMessage(MessageType type) {
    return {type};
}

template <class ControllerClass>
constexpr Subject ToController(ControllerMessageType id) {
    return {kMessageController, ControllerClass::kType, id};
}

constexpr Subject ToComponent(ComponentType component, ComponentMessageId id) {
    return {kMessageComponent, static_cast<Type>(component), id};
}

constexpr Subject ToHolder(WeaponHolder2Component::MessageId id) {
    return ToComponent(WeaponHolder2Component::kType, id);
}

constexpr Subject ToWeapon(WeaponComponent::MessageId id) {
    return {kMessageComponentDefinition, static_cast<Type>(WeaponComponent::kType), id};
}

/// Who may send a message besides the server.
enum class Senders {
    kServer,        ///< Nobody else.
    kAnybody,       ///< Even without a connection.
    kServerAddress, ///< The joined server's address, without a connection.
    kAnyPlayer,
    kOwner,   ///< The player of the entity that a controller's or a component's message is addressed to.
    kShooter, ///< The player in whose name a weapon's ray was shot.
};

/// How far a client's message may go when it is sent to all.
enum class Reach { kServer, kAllMachines };

struct Rule {
    /// The other machines take what the server passes on as the server's word, so it passes on only a message that
    /// names the player it speaks for, and only from that player.
    consteval Rule(Senders from, Reach to = Reach::kServer) : senders(from), reach(to) {
        if (reach == Reach::kAllMachines && senders != Senders::kOwner && senders != Senders::kShooter) {
            throw "only a message that is checked against the player it names may be passed on";
        }
    }

    Senders senders;
    Reach reach;
};

/// The messages to a controller, a component or a definition: whatever is not listed is taken from the server alone.
/// docs/protocol.md repeats this table and `RuleOf`.
constexpr std::pair<Subject, Rule> kAddressedRules[] = {
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitVoid), {Senders::kShooter, Reach::kAllMachines}},
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitGeometry), {Senders::kShooter, Reach::kAllMachines}},
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitPlayer), {Senders::kShooter, Reach::kAllMachines}},
    {ToController<ComponentController>(kControllerMessageDisableEntity), {Senders::kOwner, Reach::kAllMachines}},
    {ToController<ComponentController>(kControllerMessageEnableEntity), {Senders::kOwner, Reach::kAllMachines}},
    {ToController<PlayerCharacter2DController>(kCharacterMessageKill), {Senders::kOwner, Reach::kAllMachines}},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageWeapon), {Senders::kOwner, Reach::kAllMachines}},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageRequestSelect), {Senders::kOwner}},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageRequestDrop), {Senders::kOwner}},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageStartAttack), {Senders::kOwner}},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageStopAttack), {Senders::kOwner}},
};

Rule AddressedRule(const Subject& subject) {
    const auto* row = std::ranges::find(kAddressedRules, subject, &std::pair<Subject, Rule>::first);
    return row != std::end(kAddressedRules) ? row->second : Rule{Senders::kServer};
}

/// Who may send a game message of the type; for 253 and 255, by what they address.
Rule RuleOf(GameMessageType type, const Subject& subject) {
    switch (type) {
    case kMessageTimerPing:
        return {Senders::kAnybody};
    case kMessageTimerPong:
        return {Senders::kServerAddress};
    case kMessageTimerPingPong:
    case kMessageClientSpawn:
    case kMessageModClient:
    case kMessageClientBeginAttack2D:
    case kMessageClientEndAttack2D:
    case kMessageClientBeginAttack3D:
    case kMessageClientEndAttack3D:
    case kMessageClientOrientation2D:
        return {Senders::kAnyPlayer};
    case kMessageServerKeepAlive:
    case kMessageQueryReply:
    case kMessageReserved22:
    case kMessageReserved23:
    case kMessageGameInfo:
    case kMessageMod:
    case kMessageModServer:
    case kMessageReserved37:
    case kMessageCreateComponent:
        return {Senders::kServer};
    case kMessageComponentDefinition:
    case kMessageComponent:
        return AddressedRule(subject);
    }
    return {Senders::kServer};
}

Subject SubjectOf(const Message& message) {
    if (message.GetMessageType() == kMessageController) {
        const auto& addressed = static_cast<const ControllerMessage&>(message);
        const Controller* controller = FindAddressedController(addressed.GetControllerIndex());
        return {kMessageController, controller ? controller->GetControllerType() : 0,
                addressed.GetControllerMessageType()};
    }
    if (message.GetMessageType() == kMessageComponent) {
        const auto& addressed = static_cast<const ComponentMessage&>(message);
        return ToComponent(addressed.GetComponentType(), addressed.GetId());
    }
    if (message.GetMessageType() == kMessageComponentDefinition) {
        const auto& addressed = static_cast<const ComponentDefinitionMessage&>(message);
        return {kMessageComponentDefinition, static_cast<Type>(addressed.GetComponentType()), addressed.GetId()};
    }
    return GameMessage(message.GetMessageType());
}

/// The entity of an entity's or a character's controller.
const ComponentEntity* FindEntity(Controller* controller) {
    if (const auto* entity = controller ? controller->As<ComponentController>() : nullptr) {
        return entity->GetEntity();
    }
    const auto* character = controller ? controller->As<PlayerCharacter2DController>() : nullptr;
    return character ? character->GetEntity() : nullptr;
}

/// The entity that a component's or a controller's message is addressed to. Any other message has none, and so no
/// owner, whatever its rule says.
const ComponentEntity* FindAddressee(const Message& message) {
    if (message.GetMessageType() == kMessageComponent) {
        return ComponentEntity::FromControllerIndex(static_cast<const ComponentMessage&>(message).GetControllerIndex());
    }
    if (message.GetMessageType() == kMessageController) {
        return FindEntity(FindAddressedController(static_cast<const ControllerMessage&>(message).GetControllerIndex()));
    }
    return nullptr;
}

bool OwnsAddressee(const Player& sender, const Message& message) {
    const ComponentEntity* entity = FindAddressee(message);
    return entity && entity->GetPlayer() == &sender;
}

/// A weapon's shot, the one message that names a shooter; null for any other, whatever its rule says.
const WeaponRayMessage* AsWeaponRay(const Message& message) {
    if (message.GetMessageType() != kMessageComponentDefinition) {
        return nullptr;
    }
    // A weapon reads its definition's messages into rays alone.
    const auto& definition = static_cast<const ComponentDefinitionMessage&>(message);
    return definition.GetComponentType() == WeaponComponent::kType ? static_cast<const WeaponRayMessage*>(&definition)
                                                                   : nullptr;
}

bool IsShooter(const Player& sender, const Message& message) {
    const WeaponRayMessage* ray = AsWeaponRay(message);
    return ray && ray->shooter == sender.GetPlayerKey();
}

bool IsJoinedServer(const NetworkAddress& address) {
    const ServerEntry* server = TheNetworkManager ? TheNetworkManager->GetConnectedServer() : nullptr;
    return server && server->GetNetworkAddress() == address;
}

bool Includes(Senders senders, const Player* sender, const NetworkAddress& address, const Message& message) {
    switch (senders) {
    case Senders::kServer:
        return false;
    case Senders::kAnybody:
        return true;
    case Senders::kServerAddress:
        return !sender && IsJoinedServer(address);
    case Senders::kAnyPlayer:
        return sender != nullptr;
    case Senders::kOwner:
        return sender && OwnsAddressee(*sender, message);
    case Senders::kShooter:
        return sender && IsShooter(*sender, message);
    }
    return false;
}

MessageVerdict Judge(const Rule& rule, const Player* sender, const NetworkAddress& address, const Message& message) {
    if (!Includes(rule.senders, sender, address, message)) {
        return MessageVerdict::kRefuse;
    }
    return rule.reach == Reach::kAllMachines ? MessageVerdict::kAcceptAndRelay : MessageVerdict::kAccept;
}

String DescribeComponentMessage(const Subject& subject) {
    return "component " + std::to_string(subject.receiver) + "'s message " + std::to_string(subject.id);
}

/// The message's kind, in the numbers of its type, and the controller that it is addressed to.
String Describe(const Message& message) {
    const Subject subject = SubjectOf(message);
    switch (subject.type) {
    case kMessageController:
        return "controller message " + std::to_string(subject.id) + " to controller " +
               std::to_string(static_cast<const ControllerMessage&>(message).GetControllerIndex());
    case kMessageComponent:
        return DescribeComponentMessage(subject) + " to controller " +
               std::to_string(static_cast<const ComponentMessage&>(message).GetControllerIndex());
    case kMessageComponentDefinition:
        return DescribeComponentMessage(subject);
    default:
        return "message " + std::to_string(subject.type);
    }
}

} // namespace

MessageVerdict JudgeSender(const Player* sender, const NetworkAddress& address, const Message& message) {
    if (sender && (sender->GetPlayerKey() == kPlayerServer || sender == TheMessageMgr->GetLocalPlayer())) {
        return MessageVerdict::kAccept;
    }
    const Subject subject = SubjectOf(message);
    if (subject.type == kMessageController) {
        return Judge(AddressedRule(subject), sender, address, message);
    }
    if (!IsGameMessageType(subject.type)) {
        return MessageVerdict::kRefuse;
    }
    return Judge(RuleOf(static_cast<GameMessageType>(subject.type), subject), sender, address, message);
}

void ReportRefusal(const Player& sender, const Message& message) {
    ReceiptError("Refused ^ from player ^.") << Describe(message) << sender.GetPlayerKey();
}

} // namespace C4
