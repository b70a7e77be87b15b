#pragma once

#include "platform/engine/scene/effect/EffectNode.h"

namespace C4 {

/// A script's handle on one of the engine's effect nodes. It owns nothing, and without a node it does nothing.
class EffectNode {
public:
    /// The handle leads to `node`, which may be null, for as long as both that and `keeper` live.
    EffectNode(eff::EffectNode* node, const LinkTarget& keeper) : node_(node), keeper_(&keeper) {}

    /// Starts over. A count of 0 or less is for ever.
    void Play(int loopCount) const;
    void Stop() const;
    bool Playing() const;

private:
    eff::EffectNode* GetNode() const { return keeper_ ? node_.Get() : nullptr; }

    Link<eff::EffectNode> node_;
    Link<const LinkTarget> keeper_;
};

} // namespace C4
