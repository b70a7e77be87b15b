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
    kAnybody,       ///< Even without a connection.
    kServerAddress, ///< The joined server's address, without a connection.
    kAnyPlayer,
    kOwner,   ///< The player of the entity that a controller's or a component's message is addressed to.
    kShooter, ///< The player in whose name a weapon's ray was shot.
};

/// How far a client's message may go when it is sent to all.
enum class Reach { kServer, kAllMachines };

struct Rule {
    Subject subject;
    Senders senders;
    Reach reach = Reach::kServer;
};

/// Whatever is not listed is taken from the server alone. docs/protocol.md repeats this table.
constexpr Rule kRules[] = {
    {GameMessage(kMessageTimerPing), Senders::kAnybody},
    {GameMessage(kMessageTimerPong), Senders::kServerAddress},
    {GameMessage(kMessageTimerPingPong), Senders::kAnyPlayer},
    {GameMessage(kMessageClientSpawn), Senders::kAnyPlayer},
    {GameMessage(kMessageModClient), Senders::kAnyPlayer},
    {GameMessage(kMessageClientBeginAttack2D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientEndAttack2D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientBeginAttack3D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientEndAttack3D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientOrientation2D), Senders::kAnyPlayer},
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitVoid), Senders::kShooter, Reach::kAllMachines},
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitGeometry), Senders::kShooter, Reach::kAllMachines},
    {ToWeapon(WeaponComponent::kWeaponMessageRayHitPlayer), Senders::kShooter, Reach::kAllMachines},
    {ToController<ComponentController>(kControllerMessageDisableEntity), Senders::kOwner, Reach::kAllMachines},
    {ToController<ComponentController>(kControllerMessageEnableEntity), Senders::kOwner, Reach::kAllMachines},
    {ToController<PlayerCharacter2DController>(kCharacterMessageKill), Senders::kOwner, Reach::kAllMachines},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageWeapon), Senders::kOwner, Reach::kAllMachines},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageRequestSelect), Senders::kOwner},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageRequestDrop), Senders::kOwner},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageStartAttack), Senders::kOwner},
    {ToHolder(WeaponHolder2Component::kWeaponHolderMessageStopAttack), Senders::kOwner},
};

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

/// Only for the messages of the rules that name an owner: a component's, an entity's or a character's.
const ComponentEntity* FindAddressee(const Message& message) {
    if (message.GetMessageType() == kMessageComponent) {
        return ComponentEntity::FromControllerIndex(static_cast<const ComponentMessage&>(message).GetControllerIndex());
    }
    return FindEntity(FindAddressedController(static_cast<const ControllerMessage&>(message).GetControllerIndex()));
}

bool OwnsAddressee(const Player& sender, const Message& message) {
    const ComponentEntity* entity = FindAddressee(message);
    return entity && entity->GetPlayer() == &sender;
}

bool IsShooter(const Player& sender, const Message& message) {
    return static_cast<const WeaponRayMessage&>(message).shooter == sender.GetPlayerKey();
}

bool IsJoinedServer(const NetworkAddress& address) {
    const ServerEntry* server = TheNetworkManager ? TheNetworkManager->GetConnectedServer() : nullptr;
    return server && server->GetNetworkAddress() == address;
}

bool Includes(Senders senders, const Player* sender, const NetworkAddress& address, const Message& message) {
    switch (senders) {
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
    const Rule* rule = std::ranges::find(kRules, SubjectOf(message), &Rule::subject);
    if (rule == std::end(kRules) || !Includes(rule->senders, sender, address, message)) {
        return MessageVerdict::kRefuse;
    }
    return rule->reach == Reach::kAllMachines ? MessageVerdict::kAcceptAndRelay : MessageVerdict::kAccept;
}

void ReportRefusal(const Player& sender, const Message& message) {
    ReceiptError("Refused ^ from player ^.") << Describe(message) << sender.GetPlayerKey();
}

} // namespace C4
