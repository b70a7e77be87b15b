#include "rkCode/net/rkMessageRules.h"

#include "platform/engine/network/EngineMessages.h"
#include "rkCode/entity/character/rkCharacterController.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/component/rkCollectableComponent.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/weapon/rkWeaponHolderComponent.h"
#include "rkCode/net/rkGamePlayer.h"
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

/// Who may send a message besides the server.
enum class Senders {
    kAnybody,       ///< Even without a connection.
    kServerAddress, ///< The joined server's address, without a connection.
    kAnyPlayer,
    kOwner, ///< The player of the entity that a component's message is addressed to.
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
    {GameMessage(kMessageClientSpawn), Senders::kAnyPlayer},
    {GameMessage(kMessageModClient), Senders::kAnyPlayer},
    {GameMessage(kMessageClientBeginAttack2D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientEndAttack2D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientBeginAttack3D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientEndAttack3D), Senders::kAnyPlayer},
    {GameMessage(kMessageClientOrientation2D), Senders::kAnyPlayer},
    {GameMessage(kMessageComponentDefinition), Senders::kAnyPlayer, Reach::kAllMachines},
    {ToController<ComponentController>(kControllerMessageDisableEntity), Senders::kAnyPlayer, Reach::kAllMachines},
    {ToController<ComponentController>(kControllerMessageEnableEntity), Senders::kAnyPlayer, Reach::kAllMachines},
    {ToController<PlayerCharacter2DController>(kCharacterMessageKill), Senders::kAnyPlayer, Reach::kAllMachines},
    {ToComponent(ComponentType::kCollectable, CollectableComponent::kMessageDisabled), Senders::kAnyPlayer,
     Reach::kAllMachines},
    {ToComponent(ComponentType::kCollectable, CollectableComponent::kMessageEnabled), Senders::kAnyPlayer,
     Reach::kAllMachines},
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
    return GameMessage(message.GetMessageType());
}

bool OwnsAddressee(const Player& sender, const ComponentMessage& message) {
    const ComponentEntity* entity = ComponentEntity::FromControllerIndex(message.GetControllerIndex());
    return entity && entity->GetPlayer() == &sender;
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
        return sender && OwnsAddressee(*sender, static_cast<const ComponentMessage&>(message));
    }
    return false;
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

} // namespace C4
