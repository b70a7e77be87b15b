#pragma once

#include "rkCode/entity/effect/rkEffectNode.h"
#include "rkCode/entity/rkComponent.h"

#include <optional>

namespace C4 {

/// The effects that belong to an entity. Their nodes are part of its model, and outlast the component.
class EffectComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kEffect;
    static constexpr int kInvalidIndex = -1;

    EffectComponent() : Component(kType) {}
    EffectComponent(const EffectComponent& prototype, ComponentEntity& owner);

    // For prototypes. Each returns the index for `GetEffect`; on a clone, `kInvalidIndex`.

    /// An effect node that the model has under that name. It is stopped at first.
    int AddEffect(std::string_view name);
    /// A new node of the effect `name`, at the model's origin.
    int AddNewEffect(std::string_view name, bool autoStart) { return AddNewEffectAtNode(name, autoStart, {}); }
    /// The same under the model's node `nodeName`, if there is one.
    int AddNewEffectAtNode(std::string_view name, bool autoStart, std::string_view nodeName);

    /// Nothing for an index that the prototype did not give out, and on the prototype itself.
    std::optional<EffectNode> GetEffect(int index) const;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    /// Keeps the effects in sight while the model is disabled.
    void Move() override;
    bool IgnoresRemove() const override { return true; }

private:
    struct EffectEntry {
        String name;
        bool create;
        bool autoStart;
        String nodeName;
    };

    int AddEntry(std::string_view name, bool create, bool autoStart, std::string_view nodeName);
    eff::EffectNode* CreateNode(const EffectEntry& entry) const;
    eff::EffectNode* FindNode(const EffectEntry& entry) const;

    Array<EffectEntry> entries_;
    Array<Link<eff::EffectNode>> nodes_; ///< One for each of the prototype's entries.
};

} // namespace C4
