#pragma once

#include "platform/engine/base/Math.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// A sphere or a box on the entity's model that tells the server's script who enters it.
class TriggerComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kTrigger;

    /// `shape` is `Trigger::kSphere` or `Trigger::kBox`; with any other there is no volume.
    TriggerComponent(Type shape, const Vector3D& size, const Transform4D& transform, ComponentEntity* owner = nullptr);

    void EnableTrigger() const;
    void DisableTrigger() const;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Activate(Node* trigger, Node* initiator) override;

private:
    void BuildVolume();

    Type shape_;
    Vector3D size_;
    Transform4D transform_;
    Link<Node> volume_; ///< On the server only.
    ScriptCallback triggerEvent_;
};

void RegisterTriggerScriptClass();

} // namespace C4
