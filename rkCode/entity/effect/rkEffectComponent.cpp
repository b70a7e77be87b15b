#include "rkCode/entity/effect/rkEffectComponent.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/scene/node/Model.h"

namespace C4 {

EffectComponent::EffectComponent(const EffectComponent& prototype, ComponentEntity& owner) : Component(kType, &owner) {
    for (const EffectEntry& entry : prototype.entries_) {
        eff::EffectNode* node = entry.create ? CreateNode(entry) : FindNode(entry);
        if (node && !entry.autoStart) {
            node->Stop(false);
        }
        nodes_.emplace_back(node);
    }
}

std::unique_ptr<Component> EffectComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<EffectComponent>(*this, owner);
}

eff::EffectNode* EffectComponent::CreateNode(const EffectEntry& entry) const {
    Model& model = *GetModel();
    auto fresh = std::make_unique<eff::EffectNode>(entry.name);
    fresh->SetNodeFlags(kRuntimeNodeFlags);

    // The last subnode has to stay last: on a weapon it is the muzzle.
    Node* super = model.FindNode(entry.nodeName);
    eff::EffectNode* node = super ? super->AppendSubnode(std::move(fresh))
                                  : model.InsertSubnodeBefore(std::move(fresh), model.GetLastSubnode());
    node->Preprocess();
    return node;
}

eff::EffectNode* EffectComponent::FindNode(const EffectEntry& entry) const {
    Node* node = GetModel()->FindNode(entry.name);
    return node ? node->As<eff::EffectNode>() : nullptr;
}

int EffectComponent::AddEffect(std::string_view name) {
    return AddEntry(name, false, false, {});
}

int EffectComponent::AddNewEffectAtNode(std::string_view name, bool autoStart, std::string_view nodeName) {
    return AddEntry(name, true, autoStart, nodeName);
}

int EffectComponent::AddEntry(std::string_view name, bool create, bool autoStart, std::string_view nodeName) {
    if (GetOwner()) {
        return kInvalidIndex;
    }
    entries_.push_back({Text::CopyText(name, kMaxComponentNameLength), create, autoStart,
                        Text::CopyText(nodeName, kMaxComponentNameLength)});
    return static_cast<int>(entries_.size()) - 1;
}

std::optional<EffectNode> EffectComponent::GetEffect(int index) const {
    if (index < 0 || index >= std::ssize(nodes_)) {
        return std::nullopt;
    }
    return EffectNode(nodes_[static_cast<size_t>(index)], *this);
}

void EffectComponent::Move() {
    if (GetModel()->IsEnabled()) {
        return;
    }
    for (const Link<eff::EffectNode>& node : nodes_) {
        if (node && !node->IsEnabled()) {
            node->Enable();
        }
    }
}

} // namespace C4
