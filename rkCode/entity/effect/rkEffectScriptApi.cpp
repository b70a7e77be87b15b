#include "rkCode/entity/effect/rkEffectScriptApi.h"

#include "rkCode/entity/effect/rkEffectComponent.h"
#include "rkCode/entity/effect/rkEffectMgr.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkPositionData.h"

namespace C4 {

void RegisterEffectScriptApi() {
    SQClassDef<PositionData>("PositionData")
        .Method("GetImpactPosition", [](const PositionData& self) { return self.impact; })
        .Method("GetStartPosition", [](const PositionData& self) { return self.start; });

    SQClassDef<EffectNode>("EffectNode")
        .Method("Playing", &EffectNode::Playing)
        .Method("Play", &EffectNode::Play)
        .Method("Stop", &EffectNode::Stop);

    SQClassDef<EffectMgr>("EffManager")
        .Constructor<std::string_view>()
        .Method("CreateEffect", &EffectMgr::CreateEffect)
        .Method("AddWorldEffect", &EffectMgr::AddWorldEffect)
        .Method("AddEffect", &EffectMgr::AddEffect)
        .Method("AddEffectAtNode", &EffectMgr::AddEffectAtNode)
        .Method("LoadEffect", &EffectMgr::LoadEffect);
}

void RegisterEffectComponentScriptClass() {
    DefineComponentClass<EffectComponent>("Effect")
        .Method("AddEffect", &EffectComponent::AddEffect)
        .Method("AddNewEffect", &EffectComponent::AddNewEffect)
        .Method("AddNewEffectAtNode", &EffectComponent::AddNewEffectAtNode)
        .Method("GetEffect", &EffectComponent::GetEffect)
        .Constant("INVALID_INDEX", EffectComponent::kInvalidIndex);
}

} // namespace C4
