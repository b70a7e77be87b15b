#include "rkCode/entity/rkEntityMgr.h"

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/animation/rkAnimationList.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/weapon/rkWeaponMountWindow.h"

#include <algorithm>

namespace C4 {

EntityMgr* TheEntityMgr = nullptr;

EntityMgr::EntityMgr()
    : Singleton(TheEntityMgr), removalSender_([this](const Player* player) { SendPlacedRemovals(*player); }) {
    TheMessageMgr->InstallStateSender(&removalSender_);
}

EntityMgr::~EntityMgr() = default;

void EntityMgr::Start() {
    controllerRegistration_.emplace(
        ComponentController::kType, "Component Controller", [] { return std::make_unique<ComponentController>(); },
        &Controller::ValidNode);
    removeEntity_ = ScriptCallback(ScriptVM::GetRootTable(), "RemoveEntity");
    for (EntityDefinition& definition : definitions_) {
        definition.CountControllerIndices();
        definition.ScriptInit();
    }
}

void EntityMgr::Stop() {
    removeEntity_.Reset();
    mountWindow_.reset();
    for (const ComponentEntity& entity : entities_) { // Of a world that outlasts the scripts.
        if (ComponentController* controller = entity.GetController()) {
            controller->ReleaseEntity();
        }
    }
    constexpr ReportPlace kUndeleted{399, "C4::Component::Cleanup", kComponentSource};
    for (const EntityDefinition& definition : definitions_) {
        LogComponentError("Undeleted Entity: ^", kUndeleted) << definition.GetObjectName();
    }
    loosePrototypes_.clear();
    animationLists_.clear();
    controllerRegistration_.reset();
}

void EntityMgr::ReleasePlayer(const Player& player) {
    for (ComponentEntity& entity : entities_) {
        if (entity.GetPlayer() == &player) {
            entity.SetPlayerKey(kPlayerNone);
        }
    }
}

Component* EntityMgr::KeepPrototype(std::unique_ptr<Component> prototype) {
    return loosePrototypes_.emplace_back(std::move(prototype)).get();
}

std::unique_ptr<Component> EntityMgr::TakePrototype(const Component& prototype) {
    const auto found = std::ranges::find(loosePrototypes_, &prototype, &std::unique_ptr<Component>::get);
    if (found == loosePrototypes_.end()) {
        return nullptr;
    }
    std::unique_ptr<Component> taken = std::move(*found);
    loosePrototypes_.erase(found);
    return taken;
}

AnimationList* EntityMgr::NewAnimationList(std::string_view name) {
    return animationLists_.emplace_back(std::make_unique<AnimationList>(name)).get();
}

void EntityMgr::AddWeaponType(WeaponType& type) {
    type.id = nextWeaponId_++;
    weaponTypes_.Insert(type.id, &type);
}

void EntityMgr::KeepMountWindow(std::unique_ptr<WeaponMountWindow> window) {
    mountWindow_ = std::move(window);
}

void EntityMgr::NoteDestruction(const ComponentController& controller) {
    World* world = TheWorldMgr->GetWorld();
    const int index = controller.GetControllerIndex();
    if (!controller.IsPlaced() || !world || world->GetController(index) != &controller) {
        return;
    }
    if (removalWorld_ != world) {
        removalWorld_ = world;
        removedPlacedIndices_.clear();
    }
    removedPlacedIndices_.push_back(index);
}

void EntityMgr::SendPlacedRemovals(const Player& player) const {
    if (removalWorld_ == TheWorldMgr->GetWorld()) {
        for (const int index : removedPlacedIndices_) {
            player.SendMessage(ControllerMessage(kControllerMessageRemoveEntity, index));
        }
    }
}

void RemoveWorldEntities(const World* world) {
    if (!TheEntityMgr) {
        return;
    }
    // The scripts' "RemoveEntity" may spawn more; those go with their world.
    Array<Link<ComponentEntity>> doomed;
    for (ComponentEntity& entity : TheEntityMgr->GetEntities()) {
        if (const Model* model = entity.GetModel(); model && model->GetWorld() == world) {
            doomed.emplace_back(&entity);
        }
    }
    for (ComponentEntity* entity : doomed) {
        ComponentEntity::Destroy(entity);
    }
}

} // namespace C4
