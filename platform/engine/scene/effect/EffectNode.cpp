#include "platform/engine/scene/effect/EffectNode.h"

#include "platform/engine/scene/effect/EffectMgr.h"
#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4::eff {

void EffectNode::SetEffectName(std::string_view name) {
    effectName_ = name;
    if (system_) {
        system_->Destroy();
    }
    if (GetWorld()) {
        EnterWorld();
        Preprocess();
    }
}

void EffectNode::LoopCount(int count) {
    if (system_) {
        system_->LoopCount(count);
    }
}

void EffectNode::Start(bool restart) {
    if (system_) {
        system_->Start(restart);
    }
}

void EffectNode::Stop(bool immediately) {
    if (system_) {
        system_->Stop(immediately);
    }
}

void EffectNode::VisitFields(FieldVisitor& fields) {
    Node::VisitFields(fields);
    fields.Field("effect", effectName_);
}

std::unique_ptr<Node> EffectNode::Replicate() const {
    return std::unique_ptr<Node>(new EffectNode(*this));
}

void EffectNode::EnterWorld() {
    if (system_ || effectName_.empty()) {
        return;
    }
    if (const std::optional<EffectId> id = TheEffectMgr->CacheEffect(effectName_)) {
        system_ = AppendSubnode(TheEffectMgr->GetEffect(*id, false));
    }
}

std::unique_ptr<Node> EffectPlugin::ConstructNode() {
    return std::make_unique<EffectNode>();
}

} // namespace C4::eff
