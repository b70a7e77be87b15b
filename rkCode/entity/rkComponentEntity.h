#pragma once

#include "platform/engine/base/container/List.h"
#include "platform/engine/network/Player.h"
#include "platform/engine/scene/node/Model.h"
#include "rkCode/entity/rkComponent.h"
#include "rkCode/entity/rkEntityScope.h"
#include "rkCode/script/rkScriptObject.h"

#include <array>

namespace C4 {

/// A thing in the game: a model, its components and, as a rule, a script instance, which then owns it. A plain entity
/// has no name and no script, and belongs to its controller.
///
/// An entity is adopted by one controller, once. A script can hold one before that and after its destruction; it then
/// has no controller, model or components.
class ComponentEntity : public ListElement<ComponentEntity>, public ScriptObject {
public:
    ComponentEntity(std::string_view name, PlayerKey playerKey);
    ~ComponentEntity() override;

    /// The entity whose model `node` is; null for any other node, and for none.
    static ComponentEntity* FromNode(const Node* node);
    /// The entity of the current world whose controller has the index, or null.
    static ComponentEntity* FromControllerIndex(int index);

    /// Removes the entity from this machine: its components, then its script's hold on it (through the root function
    /// "RemoveEntity"), then its model. Does nothing to null, or to an entity that is not in a world.
    static void Destroy(ComponentEntity* entity);

    ComponentController* GetController() const { return controller_; }
    Model* GetModel() const;
    EntityDefinition* GetDefinition() const;
    /// The first node of the model that has the name, or null.
    Node* FindNode(std::string_view name) const;
    /// The model's place in the world as of the entity's last frame.
    const Point3D& GetPosition() const { return position_; }
    /// Makes the model ride on `carrier`, a node of the same world that moves it and is destroyed with the entity.
    void MountOn(Node& carrier);

    Player* GetPlayer() const { return player_; }
    /// The key of the entity's player; `kPlayerNone` when there is no such player, or no longer.
    PlayerKey GetEntityPlayerId() const;
    void SetPlayerKey(PlayerKey key);
    /// Whether it belongs to this machine's player.
    bool IsLocal() const;

    /// The running number in the name of a script-created entity; otherwise -1.
    int GetActiveIndex() const { return activeIndex_; }

    /// A second component of a type is refused.
    void AddComponent(std::unique_ptr<Component> component);
    Component* FindComponent(ComponentType type) const;
    template <class T>
    T* FindComponent() const {
        return static_cast<T*>(FindComponent(T::kType));
    }
    /// `Component::PrepareRemoval`, then `DropComponent`.
    void RemoveComponent(ComponentType type);
    /// Takes the component and its helper nodes out at once. It is freed when the outermost `EntityScope` ends.
    void DropComponent(ComponentType type);
    /// In the order of the types. `visit` may remove any of them.
    void ForEachComponent(const auto& visit) const {
        const EntityScope scope;
        for (const auto& component : components_) {
            if (component) {
                visit(*component);
            }
        }
    }
    void MoveComponents();

    /// Asks for the entity to be destroyed on every machine. Only the server's asking counts.
    void MarkRemoved() { removed_ = true; }
    bool IsMarkedRemoved() const { return removed_; }

    // For the definition and the controller.

    void BindAsScriptEntity(int activeIndex);
    bool WasAdopted() const { return stage_ != Stage::kNew; }
    void Adopt(ComponentController& controller);
    /// The controller lets go. Calls no script and touches no node.
    void Abandon();
    /// The entity's own event when a script created it, else its definition's.
    void FireInit();
    void FireTick();

private:
    void BindEvents() override;
    void UnbindEvents() override;

    enum class Stage { kNew, kAdopted, kDestroyed };

    void RetireComponent(std::unique_ptr<Component>& component);
    void DestroyNestedEntities() const;

    Stage stage_ = Stage::kNew;
    bool removed_ = false;
    bool scriptCreated_ = false;
    int activeIndex_ = -1;
    Point3D position_{0.0f};
    ComponentController* controller_ = nullptr; ///< Calls `Abandon` when it dies.
    Link<Node> carrier_;
    Link<Player> player_;
    ScriptCallback tick_;
    std::array<std::unique_ptr<Component>, kComponentTypeCount> components_;
};

} // namespace C4
