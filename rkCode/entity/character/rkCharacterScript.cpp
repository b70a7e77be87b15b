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
        .Method("Kill", kForward<&Character::Kill, int32_t>)
        .Method("Dead", kForward<&Character::Dead>)
        .Method("DisableCharacter", kForward<&Character::DisableCharacter>)
        .Method("BeginLocalMovement", kForward<&Character::BeginLocalMovement, uint32_t>)
        .Method("EndLocalMovement", kForward<&Character::EndLocalMovement, uint32_t>)
        .Method("GetLocalLookDirection", kForward<&Character::GetLocalLookDirection>)
        .Method("GetLocalLookAltitude", kForward<&Character::GetLocalLookAltitude>)
        .Method("GetLocalMoveDirection", kForward<&Character::GetLocalMoveDirection>)
        .Method("GetLookDirection", kForward<&Character::GetLookDirection>)
        .Method("GetLookAltitude", kForward<&Character::GetLookAltitude>)
        .Method("GetMoveDirection", kForward<&Character::GetMoveDirection>)
        .Method("OnGround", kForward<&Character::OnGround>)
        .Method("SetWeaponEntity", kForward<&Character::SetWeaponEntity, ComponentEntity*>)
        .Method("GetGuiIntersectionX", kForward<&Character::GetGuiIntersectionX>)
        .Method("GetGuiIntersectionY", kForward<&Character::GetGuiIntersectionY>)
        .Method("SetMousePosition", kForward<&Character::SetMousePosition, int, int>)
        .Method("SetExternalForce", &SetExternalForce)
        .Method("SetLookDirection", kForward<&Character::SetLookDirection, LookDirection>)
        .Method("SetLookAltitude", kForward<&Character::SetLookAltitude, float>)
        .Method("SetMovementDirection", kForward<&Character::SetMovementDirection, uint32_t>)
        .Method("GetVelocity", kForward<&Character::GetVelocity>)
        .Constant("MOVE_LEFT", Movement::kLeft)
        .Constant("MOVE_RIGHT", Movement::kRight)
        .Constant("LOOK_LEFT", LookDirection::kLeft)
        .Constant("LOOK_RIGHT", LookDirection::kRight)
        .Constant("MOVE_FLY", Movement::kFly)
        .Constant("MOVE_UP", Movement::kUp);
}

} // namespace C4
