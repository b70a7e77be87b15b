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
        .Method<&EffectNode::Playing>("Playing")
        .Method<&EffectNode::Play>("Play")
        .Method<&EffectNode::Stop>("Stop");

    SQClassDef<EffectMgr>("EffManager")
        .Constructor<std::string_view>()
        .Method<&EffectMgr::CreateEffect>("CreateEffect")
        .Method<&EffectMgr::AddWorldEffect>("AddWorldEffect")
        .Method<&EffectMgr::AddEffect>("AddEffect")
        .Method<&EffectMgr::AddEffectAtNode>("AddEffectAtNode")
        .Method<&EffectMgr::LoadEffect>("LoadEffect");
}

void RegisterEffectComponentScriptClass() {
    DefineComponentClass<EffectComponent>("Effect")
        .Method<&EffectComponent::AddEffect>("AddEffect")
        .Method<&EffectComponent::AddNewEffect>("AddNewEffect")
        .Method<&EffectComponent::AddNewEffectAtNode>("AddNewEffectAtNode")
        .Method<&EffectComponent::GetEffect>("GetEffect")
        .Constant("INVALID_INDEX", EffectComponent::kInvalidIndex);
}

} // namespace C4
