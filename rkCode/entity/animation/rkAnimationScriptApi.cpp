#include "rkCode/entity/animation/rkAnimationScriptApi.h"

#include "rkCode/entity/animation/rkCharacterAnimationComponent.h"
#include "rkCode/entity/animation/rkFrameAnimationComponent.h"
#include "rkCode/entity/rkComponentBinding.h"

namespace C4 {

namespace {

template <class T, class... Params>
SQClassDef<T, AnimationComponent> DefineAnimatorClass(const char* name) {
    return SQClassDef<T, AnimationComponent>(name)
        .template Static<&NewPrototype<T, AnimationList*, Params...>>("New")
        .template Static<&AnimationComponent::Cast<T>>("Cast")
        .template Method<&T::StopAnimation>("StopAnimation");
}

} // namespace

void RegisterAnimationScriptClasses() {
    SQClassDef<AnimationList>("AnimationList")
        .Static("New", [](std::string_view name) { return TheEntityMgr->NewAnimationList(name); })
        .Method<&AnimationList::ReserveMemory>("ReserveMemory")
        .Method<&AnimationList::RegisterAnimation>("Add");

    SQClassDef<AnimationComponent, Component>("Animator")
        .Method<&AnimationComponent::GetAnimatorType>("GetAnimatorType")
        .Method<&AnimationComponent::ForceAnimation>("ForceAnimation");

    DefineAnimatorClass<FrameAnimationComponent>("FrameAnimator")
        .Method<&FrameAnimationComponent::PlayAnimation>("PlayAnimation");

    DefineAnimatorClass<BlendAnimationComponent, int>("BlendAnimator")
        .Method<&BlendAnimationComponent::PlayAnimation>("PlayAnimation")
        .Method<&BlendAnimationComponent::IsPlaying>("IsPlaying");

    DefineAnimatorClass<CharacterAnimationComponent, int, std::string_view, int>("CharacterAnimator")
        .Method<&CharacterAnimationComponent::PlayBodyAnimation>("PlayBodyAnimation")
        .Method<&CharacterAnimationComponent::PlayLegAnimation>("PlayLegAnimation")
        .Method<&CharacterAnimationComponent::GetBodyAnimator>("GetBodyAnimator")
        .Method<&CharacterAnimationComponent::GetLegAnimator>("GetLegAnimator")
        .Method<&CharacterAnimationComponent::SetSpineTwist>("SetSpineTwist");
}

} // namespace C4
