#pragma once

#include "platform/engine/base/container/Map.h"
#include "platform/engine/network/Player.h"
#include "rkCode/entity/rkComponent.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

class ModelRegistration;

/// A type of entity: a model, the prototypes of its components and the events of its script, whose instance owns it.
class EntityDefinition : public MapElement<uint32_t, EntityDefinition>, public ScriptObject {
public:
    /// Registers the model file `resourceName` under the hash of both names. World files can place the type as
    /// `modelName`. When the hash is taken, that is reported and the definition never has an entity.
    EntityDefinition(std::string_view name, std::string_view resourceName, std::string_view modelName = {});
    ~EntityDefinition() override;

    static uint32_t Hash(std::string_view name, std::string_view resourceName);
    static EntityDefinition* Find(uint32_t hash);
    static void UnbindAll();

    /// Also the engine's model type. 0 after a collision.
    uint32_t GetHash() const { return hash_; }
    bool IsRegistered() const { return registration_ != nullptr; }
    /// A new copy of the model; null when its file does not load or the hash collided.
    std::unique_ptr<Model> ConstructModel() const;

    /// Takes over a prototype that a script has made. A second one of a type is refused.
    void RegisterComponent(Component* prototype);
    /// In the order of adding, which is that of cloning.
    const Array<std::unique_ptr<Component>>& GetPrototypes() const { return prototypes_; }
    Component* GetComponent(ComponentType type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::kType));
    }

    /// Whether joining players are told of this type's entities, however they were spawned.
    bool IsReplicated() const { return replicated_; }
    void SetReplicate(bool replicate) { replicated_ = replicate; }

    /// One for the entity's own controller and, after `CountControllerIndices`, those of its components.
    int GetControllerIndexCount() const { return controllerIndexCount_; }
    void CountControllerIndices();

    /// Has the script's "CreateEntity" make an entity, and binds it. Returns the instance that owns it; null when the
    /// script made none.
    SquirrelObject CreateScriptEntity(PlayerKey playerKey);
    /// The events of entities that have no script of their own.
    void FireInit(const ComponentEntity& entity) const;
    void FireTick(const ComponentEntity& entity) const;

private:
    void BindEvents() override;
    void UnbindEvents() override;

    void ReportCollision(uint32_t hash, const ModelRegistration& holder) const;

    uint32_t hash_ = 0;
    std::unique_ptr<ModelRegistration> registration_;
    Array<std::unique_ptr<Component>> prototypes_;
    bool replicated_ = false;
    int controllerIndexCount_ = 1;
    ScriptCallback createEntity_;
    ScriptCallback init_;
    ScriptCallback tick_;
};

} // namespace C4
