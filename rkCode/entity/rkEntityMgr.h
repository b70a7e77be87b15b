#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/controller/Registration.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/weapon/rkWeaponType.h"

#include <optional>

namespace C4 {

class AnimationList;
class WeaponMountWindow;

/// Knows every definition and entity of one run of the scripts. The script manager owns it, and it outlives the script
/// machine.
class EntityMgr : public Singleton<EntityMgr> {
public:
    EntityMgr();
    ~EntityMgr();

    /// `Component::Initialize` and `Component::Cleanup`.
    void Start();
    void Stop();

    /// By hash, without those whose hash collided.
    Map<uint32_t, EntityDefinition>& GetDefinitions() { return definitions_; }
    /// Those not yet destroyed, oldest first.
    List<ComponentEntity>& GetEntities() { return entities_; }

    /// The running number for the name of a script-created entity.
    int NextEntityNumber() { return ++entityCounter_; }
    void ResetEntityCounter() { entityCounter_ = 0; }

    /// Leaves the player's entities without a player.
    void ReleasePlayer(const Player& player);

    /// Keeps a prototype that a script has made until a definition takes it.
    Component* KeepPrototype(std::unique_ptr<Component> prototype);
    /// Null when something else owns it already.
    std::unique_ptr<Component> TakePrototype(const Component& prototype);

    /// A list that lasts until `Stop`.
    AnimationList* NewAnimationList(std::string_view name);

    /// By id. A type leaves when it dies.
    const WeaponTypeMap& GetWeaponTypes() const { return weaponTypes_; }
    /// Gives the type the next id.
    void AddWeaponType(WeaponType& type);

    /// Keeps the window until `Stop`.
    void KeepMountWindow(std::unique_ptr<WeaponMountWindow> window);

    // For the end of an entity.
    void NoteDestruction(const ComponentController& controller);
    void FireRemoveEntity(std::string_view name) const { removeEntity_.Fire(name); }

private:
    void SendPlacedRemovals(const Player& player) const;

    Map<uint32_t, EntityDefinition> definitions_;
    List<ComponentEntity> entities_;
    int entityCounter_ = 0;
    WeaponTypeMap weaponTypes_;
    WeaponId nextWeaponId_ = 0;
    std::unique_ptr<WeaponMountWindow> mountWindow_;
    Array<std::unique_ptr<Component>> loosePrototypes_;
    Array<std::unique_ptr<AnimationList>> animationLists_;
    std::optional<ControllerRegistration> controllerRegistration_;
    ScriptCallback removeEntity_;

    /// A joining player loads every placed entity with the world, and has to be told which ones are gone.
    Link<World> removalWorld_;
    Array<int> removedPlacedIndices_;
    StateSender removalSender_;
};

extern EntityMgr* TheEntityMgr;

/// Destroys every entity whose model is in `world`. Call it before the world goes.
void RemoveWorldEntities(const World* world);

} // namespace C4
