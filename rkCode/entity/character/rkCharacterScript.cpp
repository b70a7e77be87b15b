#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkPositionData.h"

namespace C4 {

namespace {

using Character = PlayerCharacter2DController;

/// A script method that calls a member of the component's controller. A prototype has none, and gives zero.
template <auto kMember, class... Params>
constexpr auto kForward = [](const PlayerCharacter2DComponent& component, Params... params) {
    Character* character = component.GetCharacter();
    using Result = decltype((character->*kMember)(params...));
    return character ? (character->*kMember)(params...) : Result();
};

void SetExternalForce(const PlayerCharacter2DComponent& component, const PositionData* shot, float strength) {
    if (Character* character = component.GetCharacter(); character && shot) {
        character->Push(shot->impact - shot->start, strength);
    }
}

} // namespace

void RegisterCharacterScriptClass() {
    DefineComponentClass<PlayerCharacter2DComponent, float, float>("PlayerCharacter2D")
        .Method<kForward<&Character::Kill, int32_t>>("Kill")
        .Method<kForward<&Character::Dead>>("Dead")
        .Method<kForward<&Character::DisableCharacter>>("DisableCharacter")
        .Method<kForward<&Character::BeginLocalMovement, uint32_t>>("BeginLocalMovement")
        .Method<kForward<&Character::EndLocalMovement, uint32_t>>("EndLocalMovement")
        .Method<kForward<&Character::GetLocalLookDirection>>("GetLocalLookDirection")
        .Method<kForward<&Character::GetLocalLookAltitude>>("GetLocalLookAltitude")
        .Method<kForward<&Character::GetLocalMoveDirection>>("GetLocalMoveDirection")
        .Method<kForward<&Character::GetLookDirection>>("GetLookDirection")
        .Method<kForward<&Character::GetLookAltitude>>("GetLookAltitude")
        .Method<kForward<&Character::GetMoveDirection>>("GetMoveDirection")
        .Method<kForward<&Character::OnGround>>("OnGround")
        .Method<kForward<&Character::SetWeaponEntity, ComponentEntity*>>("SetWeaponEntity")
        .Method<kForward<&Character::GetGuiIntersectionX>>("GetGuiIntersectionX")
        .Method<kForward<&Character::GetGuiIntersectionY>>("GetGuiIntersectionY")
        .Method<kForward<&Character::SetMousePosition, int, int>>("SetMousePosition")
        .Method<&SetExternalForce>("SetExternalForce")
        .Method<kForward<&Character::SetLookDirection, LookDirection>>("SetLookDirection")
        .Method<kForward<&Character::SetLookAltitude, float>>("SetLookAltitude")
        .Method<kForward<&Character::SetMovementDirection, uint32_t>>("SetMovementDirection")
        .Method<kForward<&Character::GetVelocity>>("GetVelocity")
        .Constant("MOVE_LEFT", Movement::kLeft)
        .Constant("MOVE_RIGHT", Movement::kRight)
        .Constant("LOOK_LEFT", LookDirection::kLeft)
        .Constant("LOOK_RIGHT", LookDirection::kRight)
        .Constant("MOVE_FLY", Movement::kFly)
        .Constant("MOVE_UP", Movement::kUp);
}

} // namespace C4
