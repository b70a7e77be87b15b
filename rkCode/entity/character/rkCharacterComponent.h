#pragma once

#include "rkCode/entity/character/rkCharacterController.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// Makes an entity a side-view character. A clone mounts the entity's model on a model of its own, which a
/// `PlayerCharacter2DController` moves; that one belongs to the world and is destroyed with the entity.
class PlayerCharacter2DComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kPlayerCharacter2D;

    PlayerCharacter2DComponent(float width, float height, ComponentEntity* owner = nullptr);

    /// Null for a prototype.
    PlayerCharacter2DController* GetCharacter() const { return character_; }

    /// The server's side of a client's input.
    void ApplyClientUpdate(float lookAltitude, uint8_t lookDirection, uint8_t movementFlags) const;
    void FireKillEvent(int32_t value) const { killEvent_.Fire(value); }

    /// Null for an entity that was not spawned, which has no index to give the controller.
    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    int GetControllerIndexCount() const override { return 1; }
    void PrepareRemoval() override;
    void SendInitialStateMessages(Player* player) const override;

private:
    void BuildCharacter(int controllerIndex);
    void HandToPlayer() const;

    CharacterSize size_;
    Link<PlayerCharacter2DController> character_;
    ScriptCallback killEvent_;
};

/// Defines the script class "PlayerCharacter2D".
void RegisterCharacterScriptClass();

} // namespace C4
