#include "rkCode/entity/rkComponentScriptApi.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/NetworkMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/animation/rkAnimationScriptApi.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/component/rkAttachableComponent.h"
#include "rkCode/entity/component/rkCollectableComponent.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/component/rkPathMoverComponent.h"
#include "rkCode/entity/component/rkRotatorComponent.h"
#include "rkCode/entity/component/rkTriggerComponent.h"
#include "rkCode/entity/component/rkWindComponent.h"
#include "rkCode/entity/definition/rkDefinition.h"
#include "rkCode/entity/effect/rkEffectScriptApi.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/entity/weapon/rkWeaponMountWindow.h"
#include "rkCode/entity/weapon/rkWeaponScriptApi.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkNetwork.h"

namespace C4 {

namespace {

/// A script's number as a type; one that no component has, if it is out of range.
ComponentType ToComponentType(uint32_t number) {
    return static_cast<ComponentType>(std::min<size_t>(number, kComponentTypeCount));
}

void RegisterPlayerClass() {
    SQClassDef<Player>("Player")
        .Method<&Player::GetPlayerKey>("GetPlayerId")
        .Method<&Player::GetPlayerName>("GetPlayerName")
        .Method("GetPlayerPing", [](Player& player) { return TheNetworkMgr->GetPing(player.GetNetworkAddress()); })
        .Method("LocalPlayer", [](Player& player) { return &player == TheMessageMgr->GetLocalPlayer(); })
        .Method<&Player::Next>("GetNextPlayer")
        .Method("GetPlayerEntity",
                [](Player& player) { return ScriptInstanceOf(GamePlayer::From(&player)->GetEntity()); })
        .Method("Bot", [](Player& player) { return MessageMgr::IsBot(&player); });
}

void RegisterComponentClass() {
    SQClassDef<Component>("Component")
        .Static("Info", [](std::string_view text) { LogComponentInfo{text}.Finish(); })
        .Static("Warning", [](std::string_view text) { LogComponentWarning{text}.Finish(); })
        .Static("Error",
                [](std::string_view text) {
                    constexpr ReportPlace kScriptError{430, "C4::Component::Error", kComponentSource};
                    LogComponentError{text, kScriptError}.Finish();
                })
        .Method<&Component::Remove>("Remove")
        .Method<&Component::SetLocalOnly>("SetLocalOnly")
        .Method<&Component::SetServerOnly>("SetServerOnly");

    BindGlobalConstant("kAnimator", ComponentType::kAnimator);
    BindGlobalConstant("kPlayerCharacter2D", ComponentType::kPlayerCharacter2D);
    BindGlobalConstant("kPlayerCharacter3D", ComponentType::kPlayerCharacter3D);
    BindGlobalConstant("kWeaponHolder2", ComponentType::kWeaponHolder2);
    BindGlobalConstant("kAttachable", ComponentType::kAttachable);
    BindGlobalConstant("kProjectile", ComponentType::kProjectile);
    BindGlobalConstant("kEffect", ComponentType::kEffect);
    BindGlobalConstant("kCollectable", ComponentType::kCollectable);
    BindGlobalConstant("kHitbox", ComponentType::kHitbox);
    BindGlobalConstant("kRotator", ComponentType::kRotator);
    BindGlobalConstant("kTrigger", ComponentType::kTrigger);
    BindGlobalConstant("kPath", ComponentType::kPath);
}

std::unique_ptr<EntityDefinition> ConstructDefinition(const ScriptArguments& args) {
    if (args.GetCount() != 2 && args.GetCount() != 3) {
        return nullptr;
    }
    return std::make_unique<EntityDefinition>(args.GetString(0), args.GetString(1), args.GetString(2));
}

void RegisterEntityDefinitionClass() {
    SQClassDef<EntityDefinition>("EntityDefinition")
        .Constructor(&ConstructDefinition)
        .Static<&SetScriptObjectRoot>("SetObjectRoot")
        .Static<&GetScriptObjectName>("GetObjectName")
        .Method<&EntityDefinition::RegisterComponent>("AddComponent")
        .Method<&EntityDefinition::SetReplicate>("SetReplicate")
        .Method<&EntityDefinition::GetHash>("GetTypeId")
        .Method("GetComponent",
                [](EntityDefinition& self, uint32_t type) { return self.GetComponent(ToComponentType(type)); })
        .Method("IsServer", [](EntityDefinition&) { return TheMessageMgr->IsServer(); })
        .Method("Dedicated", [](EntityDefinition&) { return IsDedicatedServer(); });
}

void SetGeometryVisibility(ComponentEntity& entity, std::string_view nodeName, bool visible) {
    Node* node = entity.FindNode(nodeName);
    if (Geometry* geometry = node ? node->As<Geometry>() : nullptr) {
        Flags<GeometryFlag> flags = geometry->GetGeometryFlags();
        flags.Set({GeometryFlag::kHidden, GeometryFlag::kShadowInhibit}, !visible);
        geometry->SetGeometryFlags(flags);
    }
}

template <ControllerMessageType kCommand>
void Broadcast(ComponentEntity& entity) {
    if (ComponentController* controller = entity.GetController()) {
        controller->Broadcast(kCommand);
    }
}

SquirrelObject Spawn(const EntityDefinition* definition, const ComponentEntity* at) {
    const ComponentEntity* entity = SpawnEntityAt(definition, at);
    if (entity) {
        entity->GetController()->MarkSpawned();
        LogComponentInfo("Entity ^ spawned, Index ^.")
            << entity->GetObjectName() << entity->GetController()->GetControllerIndex();
    }
    return ScriptInstanceOf(entity);
}

bool GetNodePosition(ComponentEntity& entity, std::string_view nodeName, Vector3D* position) {
    const Node* node = entity.FindNode(nodeName);
    if (!node || !position) {
        return false;
    }
    *position = node->GetWorldPosition();
    return true;
}

void RegisterEntityClass() {
    SQClassDef<ComponentEntity>("Entity")
        .Constructor<std::string_view, PlayerKey>()
        .Static<&SetScriptObjectRoot>("SetObjectRoot")
        .Method("FindComponent",
                [](ComponentEntity& self, uint32_t type) { return self.FindComponent(ToComponentType(type)); })
        .Method("RemoveComponent",
                [](ComponentEntity& self, uint32_t type) { self.RemoveComponent(ToComponentType(type)); })
        .Method<&ComponentEntity::GetObjectName>("GetName")
        .Method<&ComponentEntity::GetActiveIndex>("GetActiveIndex")
        .Method<&SetGeometryVisibility>("SetGeometryVisibility")
        .Method<&Broadcast<kControllerMessageEnableEntity>>("EnableEntity")
        .Method<&Broadcast<kControllerMessageDisableEntity>>("DisableEntity")
        .Method<&ComponentEntity::MarkRemoved>("RemoveEntity")
        .Method("GetDeltaTime", [](ComponentEntity&) { return TheTimeMgr->GetDeltaTime(); })
        .Static<&Spawn>("Spawn")
        .Method<&ComponentEntity::IsLocal>("Local")
        .Method("GetEntityDefinition", [](ComponentEntity& self) { return ScriptInstanceOf(self.GetDefinition()); })
        .Method<&ComponentEntity::GetPlayer>("GetEntityPlayer")
        .Method<&ComponentEntity::GetEntityPlayerId>("GetEntityPlayerId")
        .Method<&ComponentEntity::GetPosition>("GetPosition")
        .Method<&GetNodePosition>("GetNodePosition");
}

} // namespace

void RegisterComponentScriptApi() {
    LogComponentError::SetMask(kMaskWithConsole);
    LogComponentInfo::SetMask(kMaskSilent);

    RegisterDefinitionScriptClass();
    RegisterPlayerClass();
    RegisterComponentClass();
    RegisterEntityDefinitionClass();
    RegisterEntityClass();
    RegisterAnimationScriptClasses();
    RegisterPathMoverScriptClass();
    RegisterCharacterScriptClass();
    RegisterHitboxScriptClass();
    RegisterWeaponScriptClasses();
    RegisterAttachableScriptClass();
    RegisterEffectComponentScriptClass();
    RegisterRotatorScriptClass();
    RegisterTriggerScriptClass();
    RegisterWindScriptClass();
    RegisterCollectableScriptClass();

    WeaponMountWindow::Open();
}

} // namespace C4
