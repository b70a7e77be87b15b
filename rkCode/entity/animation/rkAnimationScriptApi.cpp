#include "rkCode/entity/animation/rkAnimationScriptApi.h"

#include "rkCode/entity/animation/rkCharacterAnimationComponent.h"
#include "rkCode/entity/animation/rkFrameAnimationComponent.h"
#include "rkCode/entity/rkComponentBinding.h"

namespace C4 {

namespace {

template <class T, class... Params>
SQClassDef<T, AnimationComponent> DefineAnimatorClass(const char* name) {
    return SQClassDef<T, AnimationComponent>(name)
        .Static("New", &NewPrototype<T, AnimationList*, Params...>)
        .Static("Cast", &AnimationComponent::Cast<T>)
        .Method("StopAnimation", &T::StopAnimation);
}

} // namespace

void RegisterAnimationScriptClasses() {
    SQClassDef<AnimationList>("AnimationList")
        .Static("New", [](std::string_view name) { return TheEntityMgr->NewAnimationList(name); })
        .Method("ReserveMemory", &AnimationList::ReserveMemory)
        .Method("Add", &AnimationList::RegisterAnimation);

    SQClassDef<AnimationComponent, Component>("Animator")
        .Method("GetAnimatorType", &AnimationComponent::GetAnimatorType)
        .Method("ForceAnimation", &AnimationComponent::ForceAnimation);

    DefineAnimatorClass<FrameAnimationComponent>("FrameAnimator")
        .Method("PlayAnimation", &FrameAnimationComponent::PlayAnimation);

    DefineAnimatorClass<BlendAnimationComponent, int>("BlendAnimator")
        .Method("PlayAnimation", &BlendAnimationComponent::PlayAnimation)
        .Method("IsPlaying", &BlendAnimationComponent::IsPlaying);

    DefineAnimatorClass<CharacterAnimationComponent, int, std::string_view, int>("CharacterAnimator")
        .Method("PlayBodyAnimation", &CharacterAnimationComponent::PlayBodyAnimation)
        .Method("PlayLegAnimation", &CharacterAnimationComponent::PlayLegAnimation)
        .Method("GetBodyAnimator", &CharacterAnimationComponent::GetBodyAnimator)
        .Method("GetLegAnimator", &CharacterAnimationComponent::GetLegAnimator)
        .Method("SetSpineTwist", &CharacterAnimationComponent::SetSpineTwist);
}

} // namespace C4
