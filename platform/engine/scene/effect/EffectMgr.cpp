#include "platform/engine/scene/effect/EffectMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/scene/effect/EffectNode.h"

#include <algorithm>

namespace C4::eff {

EffectMgr* TheEffectMgr = nullptr;

EffectMgr::EffectMgr()
    : Singleton(TheEffectMgr),
      quality_(TheEngine->InitVariable("VortelEffectQuality", Text::IntegerToString(kHighQuality))),
      registration_("effect", &EffectPlugin::ConstructNode) {}

std::optional<EffectId> EffectMgr::CacheEffect(std::string_view name) {
    if (const auto known = ids_.find(name); known != ids_.end()) {
        return known->second;
    }
    String error = "there is no such file";
    const std::optional<ByteArray> file = TheResourceMgr->GetResource(name, "json");
    std::optional<EffectDefinition> definition = file ? EffectDefinition::Parse(AsText(*file), error) : std::nullopt;
    if (!definition) {
        ReportProblem("Cannot load the effect " + String(name) + ".json: " + error + ".");
        return std::nullopt;
    }
    for (Emitter& emitter : definition->emitters) {
        if (!TheEngine->IsDedicated() && !emitter.textureName.empty()) {
            emitter.texture = Texture::GetOrSubstitute(emitter.textureName);
        }
    }
    definitions_.push_back(std::move(*definition));
    return ids_.emplace(name, static_cast<EffectId>(definitions_.size() - 1)).first->second;
}

std::unique_ptr<EffectSystemNode> EffectMgr::GetEffect(EffectId id, bool autoRemove) const {
    return id < definitions_.size() ? std::make_unique<EffectSystemNode>(definitions_[id], autoRemove) : nullptr;
}

int EffectMgr::GetQuality() const {
    return quality_->GetIntegerValue();
}

void EffectMgr::SetQuality(int quality) {
    quality_->SetIntegerValue(quality);
}

float EffectMgr::GetDensity() const {
    return static_cast<float>(std::clamp(GetQuality(), kLowQuality, kHighQuality) + 1) / (kHighQuality + 1);
}

} // namespace C4::eff
