#pragma once

#include "platform/engine/scene/effect/EffectMgr.h"
#include "rkCode/entity/effect/rkEffectNode.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

class ComponentEntity;
struct PositionData;

/// Places effects for scripts, on this machine only. The nodes belong to their world, and each handle to its script
/// instance, so there is nothing to keep here.
class EffectMgr : public ScriptObject {
public:
    /// Scripts see -1.
    static constexpr eff::EffectId kNoEffect = ~eff::EffectId{0};

    explicit EffectMgr(std::string_view name) : ScriptObject(name) {}

    /// The id for the three functions below, which ignore an unknown one. `kNoEffect`, with a report, on failure.
    eff::EffectId LoadEffect(std::string_view name) const;

    // These play an effect that removes itself at its end. They do nothing for a null argument.

    void AddEffect(eff::EffectId id, const ComponentEntity* entity) const;
    void AddEffectAtNode(eff::EffectId id, const ComponentEntity* entity, std::string_view nodeName) const;
    /// At the impact, with its z axis and its beams reaching back to the start.
    void CreateEffect(eff::EffectId id, const PositionData* position) const;

    /// An effect that stays in the current world. Nothing, with a report, without a world or such an effect.
    std::optional<EffectNode> AddWorldEffect(std::string_view name, const Transform4D* transform) const;
};

} // namespace C4
