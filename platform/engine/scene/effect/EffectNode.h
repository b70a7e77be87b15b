#pragma once

#include "platform/engine/scene/effect/EffectSystemNode.h"

namespace C4::eff {

/// An effect by name, as worlds and models store it: `{"effect": "Effect/Steam"}`. When it is preprocessed it loads
/// the effect and starts an instance below itself. Without an instance its operations do nothing.
class EffectNode : public Node {
public:
    static constexpr Type kNodeType = FourCC("VRTL");

    explicit EffectNode(std::string_view effectName = {}) : Node(kNodeType), effectName_(effectName) {}

    const String& GetEffectName() const { return effectName_; }
    /// In a world, an instance of the new effect takes the place of the old one.
    void SetEffectName(std::string_view name);
    /// Null before preprocessing, without a name, and when the effect does not load.
    EffectSystemNode* GetEffectSystemNode() const { return system_; }

    /// As those of `EffectSystemNode`.
    void LoopCount(int count);
    void Start(bool restart);
    void Stop(bool immediately);
    bool Playing() const { return system_ && system_->Playing(); }

    void VisitFields(FieldVisitor& fields) override;

private:
    EffectNode(const EffectNode& other) : Node(other), effectName_(other.effectName_) {}

    std::unique_ptr<Node> Replicate() const override;
    void EnterWorld() override;

    String effectName_;
    Link<EffectSystemNode> system_;
};

/// What the effect system offers to editors.
struct EffectPlugin {
    /// An `EffectNode` that names no effect yet.
    static std::unique_ptr<Node> ConstructNode();
};

} // namespace C4::eff
