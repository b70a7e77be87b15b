#include "rkCode/entity/effect/rkEffectNode.h"

namespace C4 {

void EffectNode::Play(int loopCount) const {
    if (eff::EffectNode* node = GetNode()) {
        node->LoopCount(loopCount);
        node->Start(true);
    }
}

void EffectNode::Stop() const {
    if (eff::EffectNode* node = GetNode()) {
        node->Stop(false);
    }
}

bool EffectNode::Playing() const {
    const eff::EffectNode* node = GetNode();
    return node && node->Playing();
}

} // namespace C4
