#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/network/Player.h"
#include "rkCode/entity/rkComponentType.h"
#include "rkCode/script/rkScriptCallback.h"

#include <memory>

namespace C4 {

class ComponentController;
class ComponentDefinitionMessage;
class ComponentEntity;
class ComponentMessage;
class EntityDefinition;
class Model;
class Node;

/// The source name in the located reports of the entity core.
constexpr std::string_view kComponentSource = "rkComponent";

/// Longer names of nodes, effects and animations are cut.
constexpr size_t kMaxComponentNameLength = 63;

/// One piece of an entity's behaviour. A script makes a prototype, which has no owner, and adds it to a definition;
/// each entity of that definition gets a clone. A subclass names its type in a constant `kType`.
///
/// Any script event, and any message to this machine, may remove the component or destroy its entity. Both stay in
/// memory until the outermost `EntityScope` ends, and the virtual operations all run inside one. So code may go on
/// after an event, but it asks `IsLive` before it uses the model or the controller again. A script method that goes on
/// after an event opens a scope of its own.
class Component : public LinkTarget {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    /// Starts the component system once the scripts have made their definitions, and ends it.
    static void Initialize();
    static void Cleanup();

    ComponentType GetComponentType() const { return type_; }

    /// This component as a `T`; null when it is of another type.
    template <class T>
    T* As() {
        return type_ == T::kType ? static_cast<T*>(this) : nullptr;
    }

    /// Null for a prototype.
    ComponentEntity* GetOwner() const { return owner_; }
    /// Whether the component is part of an entity that is in a world. If not, the next two give null.
    bool IsLive() const;
    Model* GetModel() const;
    ComponentController* GetController() const;
    /// What addresses the entity in messages; negative when only this machine has it.
    int GetControllerIndex() const;

    /// The owner's player; null and `kPlayerNone` without one.
    Player* GetPlayer() const;
    PlayerKey GetPlayerKey() const;
    bool IsOwnedByLocalPlayer() const;
    /// False on a client.
    bool IsOwnedByBot() const;

    /// Has the component removed before its next `Move`, unless its type says that it `IgnoresRemove`.
    void Remove() { removalRequested_ = true; }

    // For prototypes.

    /// Only the local player's entities get a clone.
    void SetLocalOnly(bool localOnly) { localOnly_ = localOnly; }
    /// Only the server's entities get a clone.
    void SetServerOnly(bool serverOnly) { serverOnly_ = serverOnly; }
    /// Whether `entity` gets a clone on this machine.
    bool AppliesTo(const ComponentEntity& entity) const;
    /// Of the definition that the prototype was added to.
    uint32_t GetDefinitionHash() const { return definitionHash_; }

    /// The component for a new entity, whose model is in its world already; null for none.
    virtual std::unique_ptr<Component> Clone(ComponentEntity& owner) const = 0;
    /// How many times `Clone` calls `ComponentController::NextControllerIndex`.
    virtual int GetControllerIndexCount() const { return 0; }
    /// Look up and let go of events of the definition's script.
    virtual void BindEvents(const EntityDefinition& /*definition*/) {}
    virtual void UnbindEvents() {}
    /// An empty message to read into; null for an unknown id.
    virtual std::unique_ptr<ComponentDefinitionMessage> ConstructDefinitionMessage(ComponentMessageId id) const;
    virtual void ReceiveDefinitionMessage(const ComponentDefinitionMessage& /*message*/) {}

    // For clones.

    /// Once a frame, after the entity's "Tick". Whatever it does, a removal that `Remove` asked for comes first.
    virtual void Move() {}
    /// True for the types that scripts have always seen take no notice of `Remove`. A new type has no reason to.
    virtual bool IgnoresRemove() const { return false; }
    /// `initiator`, which may be null, has entered a trigger that leads to the entity.
    virtual void Activate(Node* /*trigger*/, Node* /*initiator*/) {}
    /// The entity is about to be destroyed, or a script to call "RemoveComponent". The component is still live.
    virtual void PrepareRemoval() {}
    /// An empty message to read into; null for an unknown id.
    virtual std::unique_ptr<ComponentMessage> ConstructMessage(ComponentMessageId id) const;
    virtual void ReceiveMessage(const ComponentMessage& /*message*/) {}
    /// Tells a joining player how the component differs from a new one. Runs on the server.
    virtual void SendInitialStateMessages(Player* /*player*/) const {}

    /// Like the message manager's, to this machine too. An entity that only this machine has gets its own messages
    /// directly, and nothing is sent.
    void SendMessageAll(const ComponentMessage& message);
    void SendMessage(PlayerKey key, const ComponentMessage& message);

protected:
    explicit Component(ComponentType type, ComponentEntity* owner = nullptr);

    /// The function `name` of the owner's script. `report` asks for an info report when there is none.
    ScriptCallback FindOwnerEvent(std::string_view name, bool report = true) const;

    /// Brings a helper node to life under `super`, a node of the model. It is not saved, copied or animated, and it
    /// goes when the component is removed.
    template <class T>
    T* AddHelperNode(Node& super, std::unique_ptr<T> node) {
        return static_cast<T*>(AttachHelperNode(super, std::move(node)));
    }

private:
    friend class ComponentEntity;
    friend class EntityDefinition;

    bool IsRemovalDue() const { return removalRequested_ && !IgnoresRemove(); }
    Node* AttachHelperNode(Node& super, std::unique_ptr<Node> node);
    void DestroyHelperNodes();
    /// From here on, nothing leads to the component.
    void Retire();

    ComponentType type_;
    bool localOnly_ = false;
    bool serverOnly_ = false;
    bool removalRequested_ = false;
    bool retired_ = false;
    uint32_t definitionHash_ = 0;
    ComponentEntity* owner_; ///< Outlives its components.
    Array<Link<Node>> helperNodes_;
};

} // namespace C4
