#pragma once

#include "platform/engine/scene/node/Node.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// Hangs whole entities on named nodes of its entity's model. Nothing is sent: an attached entity exists only on the
/// machine whose script attached it.
class AttachableComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kAttachable;
    static constexpr int kInvalidIndex = -1;

    AttachableComponent() : Component(kType) {}
    AttachableComponent(const AttachableComponent& prototype, ComponentEntity& owner);

    /// Prototype: adds an attach point and returns its index. `kInvalidIndex` from a clone.
    int AddAttach(std::string_view nodeName);

    /// Replaces what hangs at the point with a new entity, whose "Init" has run when this returns. If its model has a
    /// node "m", that node comes to lie on the point. Null when the point or the model is missing.
    ComponentEntity* AttachEntity(int index, const EntityDefinition* definition, const Transform4D* transform);
    ComponentEntity* GetAttachedEntity(int index) const;
    /// The entity leaves the world at once, and is destroyed at the next `Move`.
    void DetachEntity(int index);
    void DetachAll();

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }
    void PrepareRemoval() override;

private:
    struct Slot {
        Link<Node> holder; ///< Below the attach point's node; null when the model has no such node.
        Link<Node> model;
    };

    bool HasSlot(int index) const { return index >= 0 && static_cast<size_t>(index) < slots_.size(); }

    Array<String> pointNames_;
    Array<Slot> slots_;
    Array<std::unique_ptr<Node>> detachedModels_;
};

void RegisterAttachableScriptClass();

} // namespace C4
