#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/scene/effect/EffectDefinition.h"
#include "platform/engine/scene/node/NodeRegistration.h"

#include <deque>
#include <map>

namespace C4 {
class Variable;
}

namespace C4::eff {

class EffectMgr;
class EffectSystemNode;
extern EffectMgr* TheEffectMgr;

using EffectId = uint32_t;

/// Loads effects, the resources NAME.json, and makes instances of them. It outlives every world.
class EffectMgr : public Singleton<EffectMgr> {
public:
    static constexpr int kLowQuality = 0;
    static constexpr int kHighQuality = 2;

    EffectMgr();

    /// The same id for the same name, counting from 0. Nothing when the file is missing or broken, which is reported.
    std::optional<EffectId> CacheEffect(std::string_view name);
    /// A new instance, which plays once it is preprocessed; null for an unknown id. With `autoRemove` it destroys
    /// itself when it has played.
    std::unique_ptr<EffectSystemNode> GetEffect(EffectId id, bool autoRemove) const;

    /// The engine variable "VortelEffectQuality". Any number is kept; it acts as the nearest of the three levels.
    int GetQuality() const;
    void SetQuality(int quality);
    /// The share of their particles that effects send out at this quality.
    float GetDensity() const;

private:
    Variable* quality_;
    NodeRegistration registration_;
    std::deque<EffectDefinition> definitions_; ///< Particles point into them.
    std::map<String, EffectId, std::less<>> ids_;
};

} // namespace C4::eff
